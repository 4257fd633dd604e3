// Full Tilt Poker hand histories (written by the client in UTF-16 LE). A hand reads:
//   Full Tilt Poker Game #N: Table Name (6 max) - $5/$10 - Limit Hold'em - 19:19:55 ET - 2010/..
//   Seat 1: Name ($100)                    (", is sitting out" may follow)
//   Name posts the small blind of $2.50    ("the big blind of", "a dead small blind of", "$5")
//   The button is in seat #4
//   *** HOLE CARDS ***   Dealt to Hero [Ah Kd]
//   Name folds | checks | calls $5 | bets $5 | raises to $10   (", and is all in" may follow)
//   *** FLOP *** [3d 9h 8s]   *** TURN *** [3d 9h 8s] [Kc]   *** RIVER *** [..] [2h]
//   Uncalled bet of $10 returned to Name
//   *** SHOW DOWN ***   Name shows [Kd Tc] a straight, King high   Name mucks
//   Name wins the pot ($77) with ...     ("the main pot", "the side pot", "the side pot #2",
//                                         "ties for the pot")
//   *** SUMMARY ***   Total pot $80 | Rake $3   Board: [..]   Seat 5: Name collected ($77)
// "raises to" names the player's total on the street. From 2013 the game stands before the
// stakes ("Table Toss (6 max) - FL Hold'em - $0.05/$0.10 - ..."). In fixed limit the stakes are
// the limit's bets. Tournaments name the tournament before the table ("$10 Sit & Go (268569961),
// Table 1 - 15/30 - Limit Hold'em - ..."); play money has no currency sign.

#include "handhistory/HistoryText.h"
#include "handhistory/Readers.h"

#include <map>

namespace veltrano::handhistory::fulltilt {

namespace {

constexpr std::string_view AllInTail = ", and is all in";

// The text split at every " - ".
std::vector<std::string_view> Fields(std::string_view text) {
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t dash = text.find(" - ");
        fields.push_back(text.substr(0, dash));
        if (dash == std::string_view::npos)
            return fields;
        text.remove_prefix(dash + 3);
    }
}

struct Stakes {
    Money low = 0;
    Money high = 0;
    std::string currency;
};

// "$5/$10", "10/20", "€0.01/€0.02", with an optional " Ante $0.10" after it.
std::optional<Stakes> ParseStakes(std::string_view field) {
    field = Trim(field);
    field = field.substr(0, field.find(" Ante "));
    const std::size_t slash = field.find('/');
    if (slash == std::string_view::npos)
        return std::nullopt;
    const auto low = ParseMoney(field.substr(0, slash));
    const auto high = ParseMoney(field.substr(slash + 1));
    if (!low || !high)
        return std::nullopt;
    Stakes stakes{*low, *high, CurrencyOfSign(field)};
    // Files of Windows-1252 write the euro and the pound in one byte.
    if (field.starts_with("\x80"))
        stakes.currency = "EUR";
    else if (field.starts_with("\xA3"))
        stakes.currency = "GBP";
    return stakes;
}

// The game a header field names: "Limit Hold'em", "FL Hold'em", "No Limit Hold'em",
// "$15 Cap No Limit Hold'em", "CAP NL Hold'em", "Pot Limit Omaha Hi", ...
Game GameOf(std::string_view text) {
    constexpr std::string_view Holdem = " Hold'em";
    if (!text.ends_with(Holdem))
        return Game::Other;
    const std::string_view limit = text.substr(0, text.size() - Holdem.size());
    if (limit.ends_with("No Limit") || limit == "NL" || limit.ends_with(" NL"))
        return Game::HoldemNoLimit;
    if (limit.ends_with("Pot Limit") || limit == "PL" || limit.ends_with(" PL"))
        return Game::HoldemPotLimit;
    if (limit == "Limit" || limit == "FL")
        return Game::HoldemLimit;
    return Game::Other;
}

// A game name other than fixed-limit Hold'em.
bool IsOtherGameName(std::string_view text) {
    if (GameOf(text) != Game::Other)
        return GameOf(text) != Game::HoldemLimit;
    for (std::string_view word :
         {"Hold'em", "Omaha", "Stud", "Razz", "Draw", "Badugi", "Irish", "Courchevel"}) {
        if (text.find(word) != std::string_view::npos)
            return true;
    }
    return false;
}

class HandReader : HandReaderBase {
public:
    HandReader(std::string_view text, int firstLine, std::span<const std::string_view> lines)
        : HandReaderBase(Site::FullTilt, text, firstLine, lines) {}

    ReadResult Read() {
        if (m_lines.empty())
            return Damaged(0, "no hand");
        if (!ReadHeader(m_lines[0]))
            return std::move(m_result);
        std::size_t i = 1;
        for (; i < m_lines.size() && m_lines[i].starts_with("Seat "); ++i) {
            if (!ReadSeat(m_lines[i], i))
                return std::move(m_result);
        }
        if (m_result.hand.seats.empty())
            return Damaged(std::min(i, m_lines.size() - 1), "no seats");
        std::size_t summary = 0;
        for (; i < m_lines.size() && !m_stopped; ++i) {
            if (m_lines[i].starts_with("*** SUMMARY ***")) {
                summary = i++;
                break;
            }
            ReadBodyLine(m_lines[i], i);
        }
        std::size_t totalLine = 0;
        for (; i < m_lines.size() && !m_stopped; ++i) {
            if (m_lines[i].starts_with("Total pot "))
                totalLine = i;
            ReadSummaryLine(m_lines[i], i);
        }
        if (m_stopped)
            return std::move(m_result);
        if (summary == 0)
            return Damaged(m_lines.size() - 1, "the hand ends before its summary");
        if (totalLine == 0)
            return Damaged(m_lines.size() - 1, "the summary states no total pot");
        AddSummaryWinnings();
        HandHistory& hand = m_result.hand;
        if (hand.bigBlind == 0)
            hand.bigBlind = hand.smallBet;
        if (hand.smallBlind == 0)
            hand.smallBlind = hand.smallBet / 2;
        if (const auto fault = CheckSums(hand))
            return Damaged(totalLine, *fault);
        return std::move(m_result);
    }

private:
    bool ReadHeader(std::string_view line) {
        HandHistory& hand = m_result.hand;
        line = Trim(line);
        const std::size_t hash = line.find(" Game #");
        if (!IsFullTiltHandStart(line) || hash == std::string_view::npos) {
            Fail(0, "not a Full Tilt hand");
            return false;
        }
        hand.number = std::string(LeadingDigits(line.substr(hash + 7)));
        std::string_view rest = line.substr(hash + 7 + hand.number.size());
        if (!rest.starts_with(": ")) {
            Fail(0, "no table after the hand number");
            return false;
        }
        rest.remove_prefix(2);

        // The stakes field, then the game beside it: after it in the old order, before it from
        // 2013 on. The time ("19:19:55 ET") follows both.
        const std::vector<std::string_view> fields = Fields(rest);
        std::size_t stakesAt = 0;
        std::optional<Stakes> stakes;
        for (std::size_t k = 1; k < fields.size() && !stakes; ++k) {
            if ((stakes = ParseStakes(fields[k])))
                stakesAt = k;
        }
        if (!stakes) {
            // Another game may write its stakes otherwise; it is skipped all the same.
            for (std::size_t k = 1; k < fields.size(); ++k) {
                const std::string_view game = Trim(fields[k]);
                if (game.find(':') == std::string_view::npos && IsOtherGameName(game)) {
                    Skip(std::string(game));
                    return false;
                }
            }
            Fail(0, "no stakes in the hand's first line");
            return false;
        }
        std::size_t gameAt = stakesAt + 1;
        if (gameAt >= fields.size() || fields[gameAt].find(':') != std::string_view::npos) {
            if (stakesAt < 2) {
                Fail(0, "no game in the hand's first line");
                return false;
            }
            gameAt = stakesAt - 1;
        }
        hand.gameText = std::string(Trim(fields[gameAt]));
        hand.game = GameOf(hand.gameText);
        if (hand.game != Game::HoldemLimit) {
            Skip(hand.gameText.empty() ? std::string("unknown game") : hand.gameText);
            return false;
        }
        if (line.find("(partial)") != std::string_view::npos) {
            Skip("a partial hand");
            return false;
        }

        // Everything before the game and stakes names the table (and the tournament).
        const std::size_t tableEnd = std::min(stakesAt, gameAt);
        std::string_view table = rest.substr(0, fields[tableEnd].data() - rest.data());
        if (table.ends_with(" - "))
            table.remove_suffix(3);
        ReadTable(table);

        hand.smallBet = stakes->low;
        hand.bigBet = stakes->high;
        hand.currency = stakes->currency;
        hand.playMoney = hand.currency.empty() && !hand.tournament;
        if (hand.tournament && table.find("Play Money") != std::string_view::npos)
            hand.playMoney = true;
        return true;
    }

    // "Table Dickey", "Table Toss (New to the Game, 6 max)", or for a tournament
    // "$10 Sit & Go (Turbo) (268569961), Table 1".
    void ReadTable(std::string_view text) {
        HandHistory& hand = m_result.hand;
        std::size_t tableAt = text.rfind(", Table ");
        if (tableAt == std::string_view::npos)
            tableAt = text.rfind(", Match ");
        if (tableAt != std::string_view::npos && text.substr(0, tableAt).ends_with(")")) {
            const std::string_view name = text.substr(0, tableAt - 1);
            const std::size_t open = name.rfind('(');
            const std::string_view id =
                open == std::string_view::npos ? std::string_view{} : name.substr(open + 1);
            if (!id.empty() && LeadingDigits(id).size() == id.size()) {
                hand.tournament = true;
                hand.tournamentId = std::string(id);
                hand.table = hand.tournamentId + " " + std::string(Trim(text.substr(tableAt + 8)));
                return;
            }
        }
        if (text.starts_with("Table "))
            text.remove_prefix(6);
        if (text.ends_with(")")) {
            const std::size_t open = text.rfind(" (");
            if (open != std::string_view::npos)
                text = text.substr(0, open);
        }
        hand.table = std::string(Trim(text));
    }

    // "Seat 3: Name ($170.50)", "Seat 1: Name ($2,000), is sitting out", "Seat 1: Name (1,500)".
    bool ReadSeat(std::string_view line, std::size_t index) {
        const std::string_view number = LeadingDigits(line.substr(5));
        if (number.empty() || number.size() > 3 || line.substr(5 + number.size(), 2) != ": ") {
            Fail(index, "seat line not understood");
            return false;
        }
        std::string_view rest = Trim(line.substr(7 + number.size()));
        Seat seat;
        seat.seat = *SmallNumber(number);
        constexpr std::string_view SittingOut = ", is sitting out";
        if (rest.ends_with(SittingOut)) {
            seat.sittingOut = true;
            rest.remove_suffix(SittingOut.size());
        }
        const std::size_t open = rest.rfind(" (");
        if (!rest.ends_with(")") || open == std::string_view::npos || open == 0) {
            Fail(index, "seat line not understood");
            return false;
        }
        const std::string_view stackText = rest.substr(open + 2, rest.size() - open - 3);
        const auto stack = ParseMoney(stackText);
        if (!stack) {
            Fail(index, "'" + std::string(stackText) + "' is not an amount");
            return false;
        }
        seat.name = std::string(rest.substr(0, open));
        seat.stack = *stack;
        m_result.hand.seats.push_back(std::move(seat));
        return true;
    }

    void Add(ActionKind kind, std::string_view player, Money amount, std::size_t index,
             bool allIn = false) {
        AddAction(kind, m_showdown ? Street::Showdown : m_street, player, amount, index).allIn =
            allIn;
    }

    std::optional<Money> Amount(std::string_view text, std::size_t index) {
        text = Trim(text);
        const auto amount = ParseMoney(text);
        if (!amount)
            Fail(index, "'" + std::string(text) + "' is not an amount");
        return amount;
    }

    // Every bracketed card group of the text, in order; false (and the hand damaged) when a
    // group holds something that is not a card.
    bool CardsIn(std::string_view text, std::size_t index, std::vector<std::string>& cards) {
        std::size_t at = 0;
        while ((at = text.find('[', at)) != std::string_view::npos) {
            const std::size_t close = text.find(']', at);
            if (close == std::string_view::npos) {
                Fail(index, "cards not understood");
                return false;
            }
            const std::string_view inside = text.substr(at + 1, close - at - 1);
            for (const std::string_view word : Words(inside)) {
                const auto card = CardOf(word);
                if (!card) {
                    Fail(index, "'" + std::string(word) + "' is not a card");
                    return false;
                }
                cards.push_back(*card);
            }
            at = close + 1;
        }
        return true;
    }

    void NewStreet(Street street) {
        m_street = street;
        m_streetIn.clear();
    }

    void ReadBodyLine(std::string_view line, std::size_t index) {
        HandHistory& hand = m_result.hand;
        if (Trim(line).empty())
            return;
        if (line.starts_with("*** ")) {
            Street street = m_street;
            if (line.starts_with("*** HOLE CARDS ***"))
                street = Street::Preflop;
            else if (line.starts_with("*** FLOP ***"))
                street = Street::Flop;
            else if (line.starts_with("*** TURN ***"))
                street = Street::Turn;
            else if (line.starts_with("*** RIVER ***"))
                street = Street::River;
            else if (line.starts_with("*** SHOW DOWN ***"))
                m_showdown = true;
            else
                return Fail(index, "street not understood");
            if (street != m_street)
                NewStreet(street);
            if (street != Street::Preflop && !line.starts_with("*** SHOW DOWN ***")) {
                std::vector<std::string> board;
                if (CardsIn(line, index, board))
                    hand.board = std::move(board);
            }
            return;
        }
        for (std::string_view what :
             {std::string_view("Uncalled bet of "), std::string_view("Ante of ")}) {
            if (!line.starts_with(what))
                continue;
            const std::size_t to = line.find(" returned to ");
            if (to == std::string_view::npos)
                return Fail(index, "returned bet not understood");
            const std::string_view name = line.substr(to + 13);
            if (SeatOf(name) == nullptr)
                return Fail(index, "'" + std::string(name) + "' is not seated");
            if (const auto amount = Amount(line.substr(what.size(), to - what.size()), index))
                Add(ActionKind::Returned, name, *amount, index);
            return;
        }
        if (line.starts_with("The button is in seat #")) {
            const std::string_view digits = LeadingDigits(line.substr(23));
            if (!digits.empty())
                hand.button = std::stoi(std::string(digits.substr(0, 4)));
            return;
        }
        if (line.starts_with("Dealt to "))
            return;
        if (line.starts_with("Hand #") && line.find(" has been cancel") != std::string_view::npos)
            return Skip("a canceled hand");
        if (const std::string_view name = SeatNameAtStart(line, hand.seats, " ");
            !name.empty() && ReadAction(name, line.substr(name.size() + 1), index))
            return;
        // A money line of somebody who is not seated cannot be counted; chat ("Name: ...") and
        // notices (time-outs, joins, disconnects) name no action.
        for (std::string_view verb :
             {" posts ", " antes ", " calls ", " bets ", " raises to ", " shows [", " wins the ",
              " ties for the ", " folds", " checks"}) {
            const std::size_t at = line.find(verb);
            if (at == std::string_view::npos || at == 0)
                continue;
            const std::string_view who = line.substr(0, at);
            if (who.find(": ") != std::string_view::npos)
                continue;
            if ((verb == " folds" || verb == " checks") && at + verb.size() != line.size())
                continue;
            return Fail(index, "'" + std::string(who) + "' is not seated");
        }
    }

    // One line of a seated player; false when it is a notice and no action.
    bool ReadAction(std::string_view name, std::string_view rest, std::size_t index) {
        HandHistory& hand = m_result.hand;
        const bool allIn = rest.ends_with(AllInTail);
        if (allIn)
            rest.remove_suffix(AllInTail.size());
        Money& streetIn = m_streetIn[std::string(name)];
        auto money = [&](std::string_view words, ActionKind kind) -> std::optional<Money> {
            const auto amount = Amount(rest.substr(words.size()), index);
            if (amount)
                Add(kind, name, *amount, index, allIn);
            return amount;
        };
        if (rest.starts_with("posts ")) {
            struct Post {
                std::string_view words;
                ActionKind kind;
                bool live;
            };
            for (const Post& post :
                 {Post{"posts the small blind of ", ActionKind::SmallBlind, true},
                  Post{"posts the big blind of ", ActionKind::BigBlind, true},
                  Post{"posts a dead small blind of ", ActionKind::DeadBlind, false},
                  Post{"posts a dead big blind of ", ActionKind::DeadBlind, false},
                  Post{"posts ", ActionKind::DeadBlind, true}}) {
                if (!rest.starts_with(post.words))
                    continue;
                ActionKind kind = post.kind;
                // A second big blind is one posted out of turn by a player coming in.
                if (kind == ActionKind::BigBlind && m_bigBlindPosted)
                    kind = ActionKind::DeadBlind;
                const auto amount = money(post.words, kind);
                if (!amount)
                    return true;
                if (post.kind == ActionKind::SmallBlind && hand.smallBlind == 0)
                    hand.smallBlind = *amount;
                if (post.kind == ActionKind::BigBlind && !m_bigBlindPosted) {
                    hand.bigBlind = *amount;
                    m_bigBlindPosted = true;
                }
                if (post.live)
                    streetIn += *amount;
                return true;
            }
        }
        if (rest.starts_with("antes ")) {
            money("antes ", ActionKind::Ante);
            return true;
        }
        if (rest == "folds" || rest.starts_with("folds [")) {
            Add(ActionKind::Fold, name, 0, index);
            return true;
        }
        if (rest == "checks") {
            Add(ActionKind::Check, name, 0, index);
            return true;
        }
        if (rest.starts_with("calls ")) {
            if (const auto amount = money("calls ", ActionKind::Call))
                streetIn += *amount;
            return true;
        }
        if (rest.starts_with("bets ")) {
            if (const auto amount = money("bets ", ActionKind::Bet))
                streetIn += *amount;
            return true;
        }
        if (rest.starts_with("raises to ")) {
            const auto total = Amount(rest.substr(10), index);
            if (!total)
                return true;
            if (*total <= streetIn) {
                Fail(index, "a raise to no more than the player had in");
                return true;
            }
            Add(ActionKind::Raise, name, *total - streetIn, index, allIn);
            hand.actions.back().raiseTo = *total;
            streetIn = *total;
            return true;
        }
        if (rest.starts_with("shows ")) {
            // "shows two pair, ..." after an all-in run-out repeats a hand already shown.
            if (!rest.starts_with("shows ["))
                return true;
            std::vector<std::string> cards;
            const std::size_t close = rest.find(']');
            if (!CardsIn(rest.substr(0, close == std::string_view::npos ? 0 : close + 1), index,
                         cards))
                return true;
            if (close == std::string_view::npos) {
                Fail(index, "cards not understood");
                return true;
            }
            m_showdown = true;
            Add(ActionKind::Shows, name, 0, index);
            hand.actions.back().cards = std::move(cards);
            return true;
        }
        if (rest == "mucks") {
            // The winner of an uncontested pot "mucks" too; only a showdown muck is one.
            if (m_showdown)
                Add(ActionKind::Mucks, name, 0, index);
            return true;
        }
        if (rest.starts_with("wins ") || rest.starts_with("ties for ")) {
            ReadWin(name, rest.substr(rest.find(' ') + (rest.starts_with("wins ") ? 1 : 5)), index);
            return true;
        }
        if (rest == "stands up" || rest == "sits out" || rest == "is sitting out" ||
            rest.starts_with("leaves the table")) {
            Add(ActionKind::Leaves, name, 0, index);
            return true;
        }
        return false;
    }

    // After "wins " or "ties for ": "the pot ($77)", "the main pot ($50)", "the side pot ($5)",
    // "the side pot #2 ($5)" or "side pot #2 ($5)", each maybe followed by " with ...".
    void ReadWin(std::string_view name, std::string_view rest, std::size_t index) {
        if (rest.starts_with("the "))
            rest.remove_prefix(4);
        int pot = 0;
        if (rest.starts_with("pot (")) {
            rest.remove_prefix(4);
        } else if (rest.starts_with("main pot (")) {
            rest.remove_prefix(9);
        } else if (rest.starts_with("side pot (")) {
            pot = 1;
            rest.remove_prefix(9);
        } else if (rest.starts_with("side pot #")) {
            const std::string_view digits = LeadingDigits(rest.substr(10));
            if (digits.empty() || digits.size() > 2 ||
                !rest.substr(10 + digits.size()).starts_with(" ("))
                return Fail(index, "pot not understood");
            pot = *SmallNumber(digits);
            rest.remove_prefix(10 + digits.size() + 1);
        } else {
            return Fail(index, "pot not understood");
        }
        const std::size_t close = rest.find(')');
        if (close == std::string_view::npos)
            return Fail(index, "pot not understood");
        const auto amount = Amount(rest.substr(1, close - 1), index);
        if (!amount)
            return;
        Add(ActionKind::Collects, name, *amount, index);
        m_result.hand.actions.back().pot = pot;
        m_bodyCollects = true;
    }

    void ReadSummaryLine(std::string_view line, std::size_t index) {
        HandHistory& hand = m_result.hand;
        if (line.starts_with("Total pot ")) {
            const std::size_t bar = line.find(" | ");
            const std::string_view total =
                line.substr(10, bar == std::string_view::npos ? bar : bar - 10);
            const auto amount = Amount(total.substr(0, total.find(' ')), index);
            if (!amount)
                return;
            hand.totalPot = *amount;
            const std::size_t rake = line.find("| Rake ");
            if (rake != std::string_view::npos) {
                if (const auto raked = Amount(line.substr(rake + 7), index))
                    hand.rake = *raked;
            }
            return;
        }
        if (line.starts_with("Board: ")) {
            std::vector<std::string> board;
            if (CardsIn(line, index, board))
                hand.board = std::move(board);
            return;
        }
        if (!line.starts_with("Seat "))
            return;
        const std::size_t colon = line.find(": ");
        if (colon == std::string_view::npos)
            return;
        const std::string_view rest = line.substr(colon + 2);
        const std::string_view name = SeatNameAtStart(rest, hand.seats, " ");
        if (name.empty())
            return;
        const std::string_view what = rest.substr(name.size() + 1);
        if (what.ends_with("is sitting out")) {
            for (Seat& seat : hand.seats) {
                if (seat.name == name)
                    seat.sittingOut = true;
            }
            return;
        }
        for (std::string_view won :
             {std::string_view("collected ("), std::string_view("and won (")}) {
            const std::size_t at = what.find(won);
            if (at == std::string_view::npos)
                continue;
            const std::string_view after = what.substr(at + won.size());
            const auto amount = Amount(after.substr(0, after.find(')')), index);
            if (amount)
                m_summaryWinnings.push_back({std::string(name), *amount, index});
            return;
        }
        // "mucked [6s Qs] - three of a kind": the cards of a hand mucked at the showdown.
        const std::size_t mucked = what.find("mucked [");
        if (mucked == std::string_view::npos)
            return;
        std::vector<std::string> cards;
        if (!CardsIn(what.substr(mucked, what.find(']', mucked) - mucked + 1), index, cards))
            return;
        for (Action& action : hand.actions) {
            if (action.kind == ActionKind::Mucks && action.player == name && action.cards.empty())
                action.cards = cards;
        }
    }

    // A hand whose body names no winner (the client sometimes leaves the line out) is won as
    // its summary says.
    void AddSummaryWinnings() {
        if (m_bodyCollects)
            return;
        for (const SummaryWin& win : m_summaryWinnings)
            Add(ActionKind::Collects, win.player, win.amount, win.index);
    }

    struct SummaryWin {
        std::string player;
        Money amount;
        std::size_t index;
    };

    Street m_street = Street::Preflop;
    bool m_showdown = false;
    bool m_bigBlindPosted = false;
    bool m_bodyCollects = false;
    std::map<std::string, Money, std::less<>> m_streetIn;
    std::vector<SummaryWin> m_summaryWinnings;
};

} // namespace

} // namespace veltrano::handhistory::fulltilt

namespace veltrano::handhistory {

bool IsFullTiltHandStart(std::string_view line) {
    line = Trim(line);
    std::string_view rest;
    if (line.starts_with("Full Tilt Poker Game #"))
        rest = line.substr(22);
    else if (line.starts_with("FullTiltPoker Game #"))
        rest = line.substr(20);
    else
        return false;
    return !rest.empty() && IsDigit(rest.front());
}

ReadResult ReadFullTiltHand(std::string_view text, int firstLine,
                            std::span<const std::string_view> lines) {
    return fulltilt::HandReader(text, firstLine, lines).Read();
}

} // namespace veltrano::handhistory
