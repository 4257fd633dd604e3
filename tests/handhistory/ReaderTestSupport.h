#pragma once

// What the tests of the hand-history readers share: the fixture files, rewriting a hand's text,
// cutting a file's text into hands, looking up what a read hand holds, and the checks every
// reader must pass.

#include "handhistory/HandHistory.h"
#include "handhistory/HistoryText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <map>
#include <ostream>
#include <random>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace veltrano::handhistory {

// The bytes of tests/data/handhistory/<site>/<name>, as the file holds them; a test failure
// when there is no such file.
inline std::string FixtureBytes(std::string_view site, std::string_view name) {
    const std::string path = std::string(VELTRANO_TEST_DATA "/handhistory/") + std::string(site) +
                             "/" + std::string(name);
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file.good()) << path;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// A fixture decoded as the history files are (DecodeHistoryText).
inline std::string FixtureText(std::string_view site, std::string_view name) {
    return DecodeHistoryText(FixtureBytes(site, name));
}

// The text with its first `from` replaced by `to`; a test failure when it has none.
inline std::string Replace(std::string text, std::string_view from, std::string_view to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// The text with every `from` (not empty) replaced by `to`, left to right.
inline std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// One hand's text cut from a file's, each line ending in "\n", and the file's line number of
// its first line.
struct HandOfFile {
    std::string text;
    int firstLine = 0;
};

// The hands of a file's text, cut at every line that `isHandStart` takes for a hand's first;
// lines before the first hand belong to none.
inline std::vector<HandOfFile> SplitHands(std::string_view text,
                                          bool (*isHandStart)(std::string_view)) {
    std::vector<HandOfFile> hands;
    int number = 0;
    for (const std::string_view line : SplitLines(text)) {
        ++number;
        if (isHandStart(line))
            hands.push_back(HandOfFile{"", number});
        if (!hands.empty()) {
            hands.back().text += line;
            hands.back().text += '\n';
        }
    }
    return hands;
}

// One player's money in a hand: what the posts, calls, bets and raises put in, what came back
// uncalled, and what was collected.
struct Ledger {
    Money putIn = 0;
    Money returned = 0;
    Money won = 0;
};

// The ledger of every player with an action that moves money.
inline std::map<std::string, Ledger> LedgersOf(const HandHistory& hand) {
    std::map<std::string, Ledger> ledgers;
    for (const Action& action : hand.actions) {
        if (PutsMoneyIn(action.kind))
            ledgers[action.player].putIn += action.amount;
        else if (action.kind == ActionKind::Returned)
            ledgers[action.player].returned += action.amount;
        else if (action.kind == ActionKind::Collects)
            ledgers[action.player].won += action.amount;
    }
    return ledgers;
}

// Per player who put money in or had some back: what the posts, calls, bets and raises put in,
// less what came back.
inline std::map<std::string, Money> PutIn(const HandHistory& hand) {
    std::map<std::string, Money> in;
    for (const auto& [player, ledger] : LedgersOf(hand)) {
        if (ledger.putIn != 0 || ledger.returned != 0)
            in[player] = ledger.putIn - ledger.returned;
    }
    return in;
}

// One pot collected: by whom, which pot (0 the main pot, n side pot n), how much, on which street.
struct Win {
    std::string player;
    int pot;
    Money amount;
    Street street;
    bool operator==(const Win&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Win& win) {
    return out << win.player << " pot " << win.pot << " " << win.amount << " street "
               << static_cast<int>(win.street);
}

// The actions of one kind, in the order of the hand.
inline std::vector<const Action*> ActionsOf(const HandHistory& hand, ActionKind kind) {
    std::vector<const Action*> found;
    for (const Action& action : hand.actions) {
        if (action.kind == kind)
            found.push_back(&action);
    }
    return found;
}

// The player's action of that kind after `nth` earlier ones; null when there is none.
inline const Action* FindAction(const HandHistory& hand, ActionKind kind, std::string_view player,
                                int nth = 0) {
    for (const Action& action : hand.actions) {
        if (action.kind == kind && action.player == player && nth-- == 0)
            return &action;
    }
    return nullptr;
}

// The seat of the player of that name; null when nobody of that name is seated.
inline const Seat* SeatNamed(const HandHistory& hand, std::string_view name) {
    for (const Seat& seat : hand.seats) {
        if (seat.name == name)
            return &seat;
    }
    return nullptr;
}

// The pots collected, in the order of the hand.
inline std::vector<Win> Wins(const HandHistory& hand) {
    std::vector<Win> wins;
    for (const Action* action : ActionsOf(hand, ActionKind::Collects))
        wins.push_back({action->player, action->pot, action->amount, action->street});
    return wins;
}

struct HandStartCase {
    std::string_view line;
    bool start;
};

// Checks a format's hand-start test against lines that do and do not start a hand.
inline void ExpectHandStarts(bool (*isHandStart)(std::string_view),
                             std::initializer_list<HandStartCase> cases) {
    for (const HandStartCase& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(isHandStart(c.line), c.start);
    }
}

// A hand's text with its first `from` replaced by `to`, which damages it: the reader names the
// file's line `line` and gives a reason holding `reason`.
struct FaultCase {
    std::string what;
    std::string from;
    std::string to;
    int line;
    std::string reason;
};

// Checks that each case's rewrite of the text, read with its first line at `firstLine`, is
// damaged where and why the case says.
inline void ExpectFaultsFound(HandReadFunction read, const std::string& text, int firstLine,
                              std::span<const FaultCase> cases) {
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ReadResult result = read(Replace(text, c.from, c.to), firstLine, {});
        EXPECT_EQ(result.status, ReadStatus::Damaged);
        EXPECT_EQ(result.line, c.line);
        EXPECT_NE(result.reason.find(c.reason), std::string::npos) << result.reason;
    }
}

// Checks that the text cut just before each of `ends` (each found in it) is a damaged hand
// whose fault is its last line.
inline void ExpectCutHandsDamagedAtTheirLastLine(HandReadFunction read, const std::string& text,
                                                 std::initializer_list<std::string_view> ends) {
    const int firstLine = 11;
    for (const std::string_view end : ends) {
        SCOPED_TRACE(end);
        const std::size_t at = text.find(end);
        EXPECT_NE(at, std::string::npos);
        const std::string cut = text.substr(0, at);
        const int lines = static_cast<int>(std::count(cut.begin(), cut.end(), '\n'));
        const ReadResult result = read(cut + "\n\n", firstLine, {});
        EXPECT_EQ(result.status, ReadStatus::Damaged);
        EXPECT_EQ(result.line, firstLine + lines - 1);
    }
}

// Garbles a few bytes of a hand, 2,000 times over: whatever the reader makes of it, a counted
// hand adds up and a damaged one names a line.
inline void ExpectGarbledHandsKeepTheContract(const std::string& text, HandReadFunction read,
                                              std::mt19937& random) {
    for (int round = 0; round < 2000; ++round) {
        std::string garbled = text;
        const int changes = 1 + static_cast<int>(random() % 4);
        for (int k = 0; k < changes; ++k)
            garbled[random() % garbled.size()] = static_cast<char>(random() % 256);
        const ReadResult result = read(garbled, 1, {});
        if (result.status == ReadStatus::Counted) {
            EXPECT_FALSE(CheckSums(result.hand)) << garbled;
        } else if (result.status == ReadStatus::Damaged) {
            EXPECT_GE(result.line, 1);
        }
    }
}

} // namespace veltrano::handhistory
