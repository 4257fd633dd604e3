// PokerStars hand histories. A hand reads:
//   PokerStars Hand #N:  Hold'em Limit ($2/$4 USD) - 2026/12/14 10:00:00 ET
//   Table 'Name' 6-max Seat #3 is the button
//   Seat 1: Name ($80 in chips)            (" is sitting out" may follow)
//   Name: posts small blind $1             ("big blind", "small & big blinds", "the ante")
//   *** HOLE CARDS ***   Dealt to Hero [Ah Kd]
//   Name: folds | checks | calls $2 | bets $2 | raises $2 to $4   (" and is all-in" may follow)
//   *** FLOP *** [2c 7d Jh]   *** TURN *** [..] [Qs]   *** RIVER *** [..] [3d]
//   Uncalled bet ($2) returned to Name
//   *** SHOW DOWN ***   Name: shows [Ah Kd] (a pair of Aces)   Name: mucks hand
//   Name collected $14 from pot          ("from main pot", "from side pot", "from side pot-2")
//   *** SUMMARY ***   Total pot $14 | Rake $1   Board [2c 7d Jh Qs 3d]   Seat 1: ...
// Tournaments: "PokerStars Hand #N: Tournament #T, $1+$0.10 USD Hold'em Limit - Level I (10/20)";
// play money writes its stakes and stacks without a sign.

#include "handhistory/HistoryText.h"
#include "handhistory/Readers.h"

#include <algorithm>
#include <map>
#include <optional>

namespace veltrano::handhistory::pokerstars {

namespace {

constexpr std::string_view AllInTail = " and is all-in";

// The money token at the start of text (up to a blank, ")" or "]").
std::string_view MoneyToken(std::string_view text) {
    std::size_t end = 0;
    while (end < text.size() && text[end] != ' ' && text[end] != ')' && text[end] != ']' &&
           text[end] != '|')
        ++end;
    return text.substr(0, end);
}

// Appends the words of the first "[Ah Kd]" in text, taken as cards; nothing when there is none.
void AppendCardsIn(std::string_view text, std::vector<std::string>& cards) {
    const std::size_t open = text.find('[');
    const std::size_t close = text.find(']', open == std::string_view::npos ? 0 : open);
    if (open == std::string_view::npos || close == std::string_view::npos)
        return;
    std::string_view inside = text.substr(open + 1, close - open - 1);
    while (!inside.empty()) {
        inside = Trim(inside);
        const std::size_t blank = inside.find(' ');
        if (!inside.empty())
            cards.emplace_back(inside.substr(0, blank));
        if (blank == std::string_view::npos)
            break;
        inside.remove_prefix(blank + 1);
    }
}

// The cards of the first "[...]" in text; `expected` of them make room.
std::vector<std::string> CardsIn(std::string_view text, std::size_t expected) {
    std::vector<std::string> cards;
    cards.reserve(expected);
    AppendCardsIn(text, cards);
    return cards;
}

// The board cards of a street line: every bracketed group, in order.
void ReadBoard(std::string_view line, std::vector<std::string>& board) {
    board.clear();
    board.reserve(5);
    for (std::size_t at = line.find('['); at != std::string_view::npos; at = line.find('[', at + 1))
        AppendCardsIn(line.substr(at), board);
}

class HandReader : HandReaderBase {
public:
    HandReader(std::string_view text, int firstLine, std::span<const std::string_view> lines)
        : HandReaderBase(Site::PokerStars, text, firstLine, lines) {}

    ReadResult Read() {
        if (m_lines.empty())
            return Damaged(0, "no hand");
        if (!ReadHeader(m_lines[0]))
            return std::move(m_result);
        if (m_lines.size() < 2)
            return Damaged(0, "no table line");
        if (!ReadTableLine(m_lines[1]))
            return Damaged(1, "no table line");
        std::size_t i = 2;
        for (; i < m_lines.size() && m_lines[i].starts_with("Seat "); ++i) {
            if (!ReadSeat(m_lines[i]))
                return Damaged(i, "seat line not understood");
        }
        if (m_result.hand.seats.empty())
            return Damaged(std::min(i, m_lines.size() - 1), "no seats");
        m_seatsByFirstByte.emplace(m_result.hand.seats);
        m_streetIn.reserve(m_result.hand.seats.size());
        bool summary = false;
        for (; i < m_lines.size() && !m_stopped; ++i) {
            const std::string_view line = m_lines[i];
            if (line.starts_with("*** SUMMARY ***")) {
                summary = true;
                ++i;
                break;
            }
            ReadBodyLine(line, i);
        }
        for (; i < m_lines.size() && !m_stopped; ++i)
            ReadSummaryLine(m_lines[i], i);
        if (m_stopped)
            return std::move(m_result);
        if (!summary)
            return Damaged(m_lines.size() - 1, "the hand ends before its summary");
        if (m_result.hand.bigBlind == 0)
            m_result.hand.bigBlind = m_result.hand.smallBet;
        if (m_result.hand.smallBlind == 0)
            m_result.hand.smallBlind = m_result.hand.smallBet / 2;
        TakeBackUnwrittenUncalledBet();
        if (const auto fault = CheckSums(m_result.hand))
            return Damaged(m_lines.size() - 1, *fault);
        return std::move(m_result);
    }

private:
    // Files of 2005 write no "Uncalled bet" line: the pot they state is what was called. What
    // was put in beyond it goes back to the player who put in most, when it is no more than
    // what he put in beyond everybody else.
    void TakeBackUnwrittenUncalledBet() {
        HandHistory& hand = m_result.hand;
        if (hand.totalPot == 0)
            return;
        Money putIn = 0;
        Money won = 0;
        for (const Action& action : hand.actions) {
            if (action.kind == ActionKind::Returned)
                return;
            if (action.kind == ActionKind::Collects)
                won += action.amount;
            if (PutsMoneyIn(action.kind))
                putIn += action.amount;
        }
        const Money excess = putIn - hand.totalPot;
        if (excess <= 0 || won + hand.rake != hand.totalPot)
            return;
        std::map<std::string, Money, std::less<>> byPlayer;
        std::map<std::string, std::size_t, std::less<>> lastMoney;
        for (std::size_t i = 0; i < hand.actions.size(); ++i) {
            const Action& action = hand.actions[i];
            if (!PutsMoneyIn(action.kind))
                continue;
            byPlayer[action.player] += action.amount;
            lastMoney[action.player] = i;
        }
        if (byPlayer.empty())
            return;
        auto top = byPlayer.begin();
        for (auto it = byPlayer.begin(); it != byPlayer.end(); ++it)
            top = it->second > top->second ? it : top;
        Money second = 0;
        for (auto it = byPlayer.begin(); it != byPlayer.end(); ++it)
            second = it != top ? std::max(second, it->second) : second;
        if (top->second - second < excess)
            return;
        const Action& last = hand.actions[lastMoney[top->first]];
        Action returned;
        returned.kind = ActionKind::Returned;
        returned.street = last.street;
        returned.player = top->first;
        returned.amount = excess;
        returned.line = last.line;
        const auto firstWin = std::ranges::find(hand.actions, ActionKind::Collects, &Action::kind);
        hand.actions.insert(firstWin, std::move(returned));
    }

    bool ReadHeader(std::string_view line) {
        HandHistory& hand = m_result.hand;
        const std::size_t hash = line.find('#');
        if (!line.starts_with("PokerStars") || hash == std::string_view::npos) {
            Fail(0, "not a PokerStars hand");
            return false;
        }
        hand.number = std::string(LeadingDigits(line.substr(hash + 1)));
        if (hand.number.empty()) {
            Fail(0, "no hand number");
            return false;
        }
        std::string_view rest = line.substr(hash + 1 + hand.number.size());
        if (rest.starts_with(":"))
            rest.remove_prefix(1);
        rest = Trim(rest);
        if (rest.starts_with("Tournament #")) {
            hand.tournament = true;
            hand.tournamentId = std::string(LeadingDigits(rest.substr(12)));
            const std::size_t comma = rest.find(", ");
            rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 2);
            // The buy-in ("$1+$0.10 USD", "1000+100", "Freeroll") stands before the game.
            for (;;) {
                rest = Trim(rest);
                const std::string_view word = rest.substr(0, rest.find(' '));
                const bool money = !word.empty() && (word.find_first_of("0123456789$") == 0 ||
                                                     word.find('+') != std::string_view::npos ||
                                                     word.starts_with("\xE2\x82\xAC") ||
                                                     word.starts_with("\xC2\xA3"));
                if (!(money || IsCurrencyCode(word) || word == "Freeroll") ||
                    word.size() == rest.size())
                    break;
                rest.remove_prefix(word.size());
            }
        }
        const std::size_t end = std::min(rest.find(" ("), rest.find(" - "));
        hand.gameText = std::string(Trim(rest.substr(0, end)));
        if (line.find("Hold'em No Limit") != std::string_view::npos) {
            hand.game = Game::HoldemNoLimit;
        } else if (line.find("Hold'em Pot Limit") != std::string_view::npos) {
            hand.game = Game::HoldemPotLimit;
        } else if (line.find("Hold'em Limit") != std::string_view::npos) {
            hand.game = Game::HoldemLimit;
        } else {
            hand.game = Game::Other;
        }
        if (hand.game != Game::HoldemLimit) {
            Skip(hand.gameText.empty() ? std::string("unknown game") : hand.gameText);
            return false;
        }
        return ReadStakes(line);
    }

    // "($2/$4 USD)" or "Level I (10/20)": the bets of the limit, the currency, play money.
    bool ReadStakes(std::string_view line) {
        HandHistory& hand = m_result.hand;
        std::size_t open = line.find('(');
        while (open != std::string_view::npos) {
            const std::size_t close = line.find(')', open);
            const std::string_view inside =
                line.substr(open + 1, close == std::string_view::npos ? 0 : close - open - 1);
            const std::size_t slash = inside.find('/');
            if (slash != std::string_view::npos) {
                const std::string_view low = inside.substr(0, slash);
                std::string_view high = inside.substr(slash + 1);
                const std::size_t blank = high.find(' ');
                const std::string_view currency =
                    blank == std::string_view::npos ? std::string_view{} : high.substr(blank + 1);
                high = high.substr(0, blank);
                const auto small = ParseMoney(low);
                const auto big = ParseMoney(high);
                if (small && big) {
                    hand.smallBet = *small;
                    hand.bigBet = *big;
                    hand.currency = currency.empty() ? CurrencyOfSign(low) : std::string(currency);
                    hand.playMoney = !hand.tournament && hand.currency.empty();
                    return true;
                }
            }
            open = line.find('(', open + 1);
        }
        Fail(0, "no stakes in the hand's first line");
        return false;
    }

    bool ReadTableLine(std::string_view line) {
        HandHistory& hand = m_result.hand;
        if (!line.starts_with("Table '"))
            return false;
        const std::size_t seatMark = line.rfind(" Seat #");
        const std::size_t close = line.rfind('\'', seatMark);
        if (close == std::string_view::npos || close < 7)
            return false;
        hand.table = std::string(line.substr(7, close - 7));
        if (seatMark != std::string_view::npos) {
            const std::string_view digits = LeadingDigits(line.substr(seatMark + 7));
            if (!digits.empty())
                hand.button = *SmallNumber(digits.substr(0, 3));
        }
        if (line.find("(Play Money)") != std::string_view::npos)
            hand.playMoney = true;
        return true;
    }

    bool ReadSeat(std::string_view line) {
        // "Seat 3: Name ($80 in chips)" with the name free to hold blanks and brackets.
        const std::string_view number = LeadingDigits(line.substr(5));
        if (number.empty() || number.size() > 3 || line.substr(5 + number.size(), 2) != ": ")
            return false;
        const std::string_view rest = line.substr(7 + number.size());
        const std::size_t chips = rest.rfind(" in chips");
        if (chips == std::string_view::npos)
            return false;
        const std::size_t open = rest.rfind(" (", chips);
        if (open == std::string_view::npos || open == 0)
            return false;
        const auto stack = ParseMoney(rest.substr(open + 2, chips - open - 2));
        if (!stack)
            return false;
        Seat seat;
        seat.seat = *SmallNumber(number);
        seat.name = std::string(rest.substr(0, open));
        seat.stack = *stack;
        seat.sittingOut = rest.find("is sitting out", chips) != std::string_view::npos ||
                          rest.find("out of hand", chips) != std::string_view::npos;
        m_result.hand.seats.push_back(std::move(seat));
        return true;
    }

    void Add(ActionKind kind, std::string_view player, Money amount, std::size_t index) {
        AddAction(kind, m_street, player, amount, index);
    }

    std::optional<Money> Amount(std::string_view text, std::size_t index) {
        const auto amount = ParseMoney(MoneyToken(text));
        if (!amount)
            Fail(index, "'" + std::string(MoneyToken(text)) + "' is not an amount");
        return amount;
    }

    void NewStreet(Street street) {
        m_street = street;
        m_streetIn.clear();
    }

    void ReadBodyLine(std::string_view line, std::size_t index) {
        HandHistory& hand = m_result.hand;
        if (line.starts_with("*** ")) {
            if (line.starts_with("*** FLOP ***"))
                NewStreet(Street::Flop);
            else if (line.starts_with("*** TURN ***"))
                NewStreet(Street::Turn);
            else if (line.starts_with("*** RIVER ***"))
                NewStreet(Street::River);
            else if (line.starts_with("*** SHOW DOWN ***"))
                m_street = Street::Showdown;
            else if (!line.starts_with("*** HOLE CARDS ***"))
                Fail(index, "street not understood");
            if (m_street != Street::Preflop && !line.starts_with("*** SHOW DOWN ***"))
                ReadBoard(line, hand.board);
            return;
        }
        if (line.starts_with("Uncalled bet (")) {
            const std::size_t close = line.find(") returned to ");
            if (close == std::string_view::npos)
                return Fail(index, "uncalled bet not understood");
            const std::string_view name = line.substr(close + 14);
            if (SeatOf(name) == nullptr)
                return Fail(index, "'" + std::string(name) + "' is not seated");
            if (const auto amount = Amount(line.substr(14), index))
                Add(ActionKind::Returned, name, *amount, index);
            return;
        }
        const SeatNamesAtStart seated(line, *m_seatsByFirstByte);
        if (const std::string_view name = seated.Followed(" collected "); !name.empty()) {
            const std::string_view rest = line.substr(name.size() + 11);
            const auto amount = Amount(rest, index);
            if (!amount)
                return;
            Add(ActionKind::Collects, name, *amount, index);
            const std::size_t side = rest.find("side pot");
            if (side != std::string_view::npos) {
                // "side pot" alone, or "side pot-2" where there are several.
                const std::string_view after = rest.substr(side + 8);
                const std::string_view digits =
                    after.starts_with("-") ? LeadingDigits(after.substr(1)) : std::string_view{};
                hand.actions.back().pot = digits.empty() ? 1 : *SmallNumber(digits.substr(0, 3));
            }
            return;
        }
        if (const std::string_view name = seated.Followed(": "); !name.empty()) {
            ReadAction(name, line.substr(name.size() + 2), index);
            return;
        }
        if (const std::string_view name = seated.Followed(" leaves the table"); !name.empty()) {
            Add(ActionKind::Leaves, name, 0, index);
            return;
        }
        // A money line of somebody who is not seated cannot be counted.
        for (std::string_view verb :
             {": posts ", ": calls ", ": bets ", ": raises ", ": folds", ": checks"}) {
            if (line.find(verb) != std::string_view::npos)
                return Fail(index,
                            "'" + std::string(line.substr(0, line.find(verb))) + "' is not seated");
        }
        // Anything else (chat, time-outs, joins, disconnects, "Dealt to") names no action.
    }

    void ReadAction(std::string_view name, std::string_view rest, std::size_t index) {
        const bool allIn = rest.find(AllInTail) != std::string_view::npos;
        Money& streetIn = StreetIn(name);
        auto put = [&](ActionKind kind, Money amount) {
            Add(kind, name, amount, index);
            m_result.hand.actions.back().allIn = allIn;
        };
        if (rest.starts_with("posts ")) {
            const std::string_view what = rest.substr(6);
            struct Post {
                std::string_view words;
                ActionKind kind;
            };
            for (const Post& post :
                 {Post{"small & big blinds ", ActionKind::DeadBlind},
                  Post{"small blind ", ActionKind::SmallBlind},
                  Post{"big blind ", ActionKind::BigBlind}, Post{"the ante ", ActionKind::Ante}}) {
                if (!what.starts_with(post.words))
                    continue;
                const auto amount = Amount(what.substr(post.words.size()), index);
                if (!amount)
                    return;
                put(post.kind, *amount);
                HandHistory& hand = m_result.hand;
                if (post.kind == ActionKind::SmallBlind && hand.smallBlind == 0)
                    hand.smallBlind = *amount;
                if (post.kind == ActionKind::BigBlind && hand.bigBlind == 0)
                    hand.bigBlind = *amount;
                // A dead small blind goes to the pot; only the big blind's part stands as a bet.
                if (post.kind == ActionKind::DeadBlind)
                    streetIn += hand.bigBlind != 0 ? std::min(*amount, hand.bigBlind) : *amount;
                else if (post.kind != ActionKind::Ante)
                    streetIn += *amount;
                return;
            }
            return Fail(index, "post not understood");
        }
        if (rest.starts_with("folds"))
            return put(ActionKind::Fold, 0);
        if (rest.starts_with("checks"))
            return put(ActionKind::Check, 0);
        if (rest.starts_with("calls ")) {
            if (const auto amount = Amount(rest.substr(6), index)) {
                put(ActionKind::Call, *amount);
                streetIn += *amount;
            }
            return;
        }
        if (rest.starts_with("bets ")) {
            if (const auto amount = Amount(rest.substr(5), index)) {
                put(ActionKind::Bet, *amount);
                streetIn += *amount;
            }
            return;
        }
        if (rest.starts_with("raises ")) {
            const std::size_t to = rest.find(" to ");
            if (to == std::string_view::npos)
                return Fail(index, "raise not understood");
            const auto total = Amount(rest.substr(to + 4), index);
            if (!total)
                return;
            if (*total < streetIn)
                return Fail(index, "a raise to less than the player had in");
            put(ActionKind::Raise, *total - streetIn);
            m_result.hand.actions.back().raiseTo = *total;
            streetIn = *total;
            return;
        }
        if (rest.starts_with("shows ")) {
            put(ActionKind::Shows, 0);
            m_result.hand.actions.back().cards = CardsIn(rest, 2);
            m_street = Street::Showdown;
            m_result.hand.actions.back().street = Street::Showdown;
            return;
        }
        if (rest.starts_with("mucks")) {
            put(ActionKind::Mucks, 0);
            m_result.hand.actions.back().cards = CardsIn(rest, 2);
            return;
        }
        if (rest.starts_with("sits out"))
            return put(ActionKind::Leaves, 0);
        // "doesn't show hand", "is sitting out", chat: nothing to count.
    }

    void ReadSummaryLine(std::string_view line, std::size_t index) {
        HandHistory& hand = m_result.hand;
        if (line.starts_with("Total pot ")) {
            const auto total = Amount(line.substr(10), index);
            if (!total)
                return;
            hand.totalPot = *total;
            const std::size_t rake = line.find("| Rake ");
            if (rake != std::string_view::npos) {
                if (const auto amount = Amount(line.substr(rake + 7), index))
                    hand.rake = *amount;
            }
            return;
        }
        if (line.starts_with("Board ["))
            hand.board = CardsIn(line, 5);
    }

    Street m_street = Street::Preflop;
    std::optional<SeatsByFirstByte> m_seatsByFirstByte; // once the seats are read
    // What each player has put in on this street, in the order of their first money.
    std::vector<std::pair<std::string_view, Money>> m_streetIn;

    Money& StreetIn(std::string_view name) {
        for (auto& [player, money] : m_streetIn) {
            if (player == name)
                return money;
        }
        return m_streetIn.emplace_back(name, 0).second;
    }
};

} // namespace

} // namespace veltrano::handhistory::pokerstars

namespace veltrano::handhistory {

bool IsPokerStarsHandStart(std::string_view line) {
    if (!line.starts_with("PokerStars "))
        return false;
    const std::size_t hash = line.find(" #");
    return hash != std::string_view::npos && hash + 2 < line.size() && IsDigit(line[hash + 2]) &&
           (line.find("Hand #") != std::string_view::npos ||
            line.find("Game #") != std::string_view::npos);
}

ReadResult ReadPokerStarsHand(std::string_view text, int firstLine,
                              std::span<const std::string_view> lines) {
    return pokerstars::HandReader(text, firstLine, lines).Read();
}

} // namespace veltrano::handhistory
