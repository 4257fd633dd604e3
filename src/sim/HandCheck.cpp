/*
 * Works out the figures of one hand per player in two ways and compares sets of such figures.
 * CountByTheRules replays the hand's events as the dealer-text reader would take them, carrying
 * the street, the order in which players were named and, for Paradise, a model of owed money from
 * event to event. CountAsPlayed takes players, net results and showdown wins from the hand record
 * itself. Both add to the table passed in, so figures pile up over hands. FiguresOfRow brings a
 * database row into the same struct, so that Difference and DifferingColumns can work on either
 * source.
 */
#include "sim/HandCheck.h"

#include "base/Numbers.h"
#include "db/PlayerDatabase.h"
#include "db/TextGrid.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace veltrano::sim {

namespace {

// The player actions that count as a hand in the figures; posts, shown cards and wins fall to the
// default and do not.
bool IsDecision(EventKind kind) {
    switch (kind) {
    case EventKind::Fold:
    case EventKind::Check:
    case EventKind::Call:
    case EventKind::Bet:
    case EventKind::Raise:
    case EventKind::AllIn:
        return true;
    default:
        return false;
    }
}

// Past the river the street is StreetCount or more, which has no slot in streetHands; the decision
// then counts only in the total.
void CountDecision(PlayerFigures& player, int street) {
    ++player.hands;
    if (street < StreetCount)
        ++player.streetHands[static_cast<std::size_t>(street)];
}

// The owed money of Paradise's fixed-limit reader: everyone owes the big blind when the hand
// starts; a bet or raise adds a bet unit to what everyone owes, also to players not seen yet;
// a street marker clears what the players seen so far owe.
class OwedModel {
public:
    explicit OwedModel(Chips bigBlind) : m_unseen(bigBlind) {}
    // A first look-up gives the player what unseen players owe and makes him known to ClearSeen;
    // later look-ups leave his debt alone. The reference stays valid while other names are added,
    // because map entries do not move.
    Chips& Of(const std::string& name) { return m_owed.try_emplace(name, m_unseen).first->second; }
    void RaiseEveryone(Chips unit) {
        for (auto& entry : m_owed)
            entry.second += unit;
        m_unseen += unit;
    }
    // m_unseen is left as it is, so a player first named after the flop still starts with the
    // pre-flop debt: with a big blind of 2 and one raise before the flop that is 4.
    void ClearSeen() {
        for (auto& entry : m_owed)
            entry.second = 0;
    }

private:
    std::map<std::string, Chips> m_owed;
    Chips m_unseen;
};

} // namespace

// Needs the events in the order they happened, since each one is judged by the street, debts and
// names gathered before it. Games and showdown wins are added after the loop, once per player
// however often he was named.
void CountByTheRules(const HandRecord& hand, const CountingRules& rules, FigureTable& figures) {
    const bool paradise = rules.room == capture::RoomFamily::Paradise;
    const Chips bigBlind = rules.bigBlind;
    // An amount in a line without "$" is read only with the play-money setting on. Paradise's
    // written-in amounts never carry "$" but count at a table whose title has one; its win
    // lines carry "$" at a cash table.
    auto read = [&](Chips amount, bool lineHasDollar) -> double {
        return lineHasDollar || rules.playmoney != 0 ? static_cast<double>(amount) : 0.0;
    };
    const bool written = rules.dollarLines;
    const bool moneyLinesDollar = rules.dollarLines && !paradise;

    // A vector and not a set, because the tournament refund at the flop needs to know who was
    // named last.
    std::vector<std::string> named; // the reader's `activeplayers`, in naming order
    std::set<std::string> showdownWinners;
    OwedModel owed(bigBlind);
    int street = 0;
    // Each event that names a player goes through here, which fixes his place in the naming order
    // at his first mention; acting again does not move him. At Paradise it also opens his debt, so
    // that the next street marker clears it.
    auto name = [&](const std::string& player) -> PlayerFigures& {
        if (std::ranges::find(named, player) == named.end())
            named.push_back(player);
        if (paradise)
            owed.Of(player);
        return figures[player];
    };
    // The fixed-limit bet size: with a big blind of 2 it is 2 before and on the flop, and 4 from
    // the turn on.
    auto unit = [&] { return street <= 1 ? bigBlind : 2 * bigBlind; };
    auto newStreet = [&](int s) {
        street = s;
        if (paradise)
            owed.ClearSeen();
    };
    // Paradise's reader: the line gets the amount appended, the amount is read back.
    auto paradiseBet = [&](const std::string& player, Chips amount) {
        // Everyone's debt goes up first and the bettor's is cleared after that; the other way
        // round he would owe the unit he has just bet.
        owed.RaiseEveryone(unit());
        owed.Of(player) = 0;
        return read(amount, written);
    };

    for (const TableEvent& event : hand.events) {
        switch (event.kind) {
        case EventKind::Flop:
            if (rules.tournament) {
                // The blinds of a tournament hand go back at the flop to the last two named.
                const std::size_t count = named.size();
                // With a big blind of 20 and the naming order A, B, C, D, D gets 20 back and C
                // gets 10. This has to come before later streets name more players.
                if (count >= 1)
                    figures[named[count - 1]].profit += static_cast<double>(bigBlind);
                if (count >= 2)
                    figures[named[count - 2]].profit += static_cast<double>(bigBlind) / 2;
            }
            newStreet(1);
            break;
        case EventKind::Turn:
            newStreet(2);
            break;
        case EventKind::River:
            newStreet(3);
            break;
        case EventKind::Shows:
            // One past the river: decisions no longer count for a street, and a win from here on
            // is a showdown win.
            street = 4;
            break;
        case EventKind::SmallBlind:
        case EventKind::BigBlind: {
            PlayerFigures& player = name(event.name);
            if (paradise) {
                // The event's own amount is not used at Paradise. With a big blind of 2 the small
                // blind pays 1 and still owes 1, while the big blind pays 2 and owes nothing.
                const Chips blind = event.kind == EventKind::SmallBlind ? bigBlind / 2 : bigBlind;
                owed.Of(event.name) -= blind;
                player.profit -= read(blind, written);
            } else {
                player.profit -= read(event.amount, moneyLinesDollar);
            }
            break;
        }
        case EventKind::Fold: {
            PlayerFigures& player = name(event.name);
            CountDecision(player, street);
            if (street < StreetCount)
                ++player.folds[static_cast<std::size_t>(street)];
            break;
        }
        case EventKind::Check:
            CountDecision(name(event.name), street);
            break;
        case EventKind::Call: {
            PlayerFigures& player = name(event.name);
            CountDecision(player, street);
            if (paradise) {
                // A call pays whatever the model says is owed, not the event's amount: the small
                // blind from above pays 1, or 3 after one raise of 2.
                Chips& due = owed.Of(event.name);
                player.profit -= read(due, written);
                due = 0;
            } else {
                player.profit -= read(event.amount, moneyLinesDollar);
            }
            break;
        }
        case EventKind::Bet:
        case EventKind::Raise: {
            PlayerFigures& player = name(event.name);
            CountDecision(player, street);
            if (street < StreetCount)
                ++player.raises[static_cast<std::size_t>(street)];
            if (paradise) {
                // A copy, taken before paradiseBet raises all debts, so the new unit is not
                // counted twice. An unseen player raising at a big blind of 2 pays 2 owed plus 2,
                // so 4; a bet starts from nothing owed.
                const Chips due = event.kind == EventKind::Raise ? owed.Of(event.name) : 0;
                player.profit -= paradiseBet(event.name, due + unit());
            } else {
                player.profit -= read(event.amount, moneyLinesDollar);
            }
            break;
        }
        case EventKind::AllIn: {
            PlayerFigures& player = name(event.name);
            CountDecision(player, street);
            // The event's raisesBet is not asked here, unlike in CountAsPlayed, so an all-in that
            // merely calls counts as a raise too.
            if (street < StreetCount)
                ++player.raises[static_cast<std::size_t>(street)];
            if (!paradise) {
                player.profit -= read(event.amount, moneyLinesDollar);
                break;
            }
            // Paradise's reader writes in what the player owes, or a bet unit when he owes
            // nothing, and reads it back.
            if (Chips& due = owed.Of(event.name); due > 0) {
                player.profit -= read(due, written);
                due = 0;
            } else {
                player.profit -= paradiseBet(event.name, unit());
            }
            break;
        }
        case EventKind::Wins: {
            PlayerFigures& player = name(event.name);
            // The pot number plays no part, so an uncalled bet that comes back as a win event is
            // added to the profit as well.
            player.profit += read(event.amount, rules.dollarLines);
            if (street == 4)
                showdownWinners.insert(event.name);
            break;
        }
        default:
            break;
        }
    }
    for (const std::string& player : named) {
        PlayerFigures& figure = figures[player];
        ++figure.games;
        if (showdownWinners.contains(player))
            ++figure.showdownWins;
    }
}

// Decisions come from the events, but games, profit and showdown wins come from the record's
// per-player lists, so a player who was dealt in and never acted still gets his game and his
// result.
void CountAsPlayed(const HandRecord& hand, FigureTable& figures) {
    int street = 0;
    for (const TableEvent& event : hand.events) {
        if (event.kind == EventKind::Flop || event.kind == EventKind::Turn ||
            event.kind == EventKind::River) {
            // Counting up relies on a hand having at most one flop, turn and river in that order;
            // street then stays within 0 to 3 and can index the figures below unchecked.
            ++street;
            continue;
        }
        if (!IsDecision(event.kind))
            continue;
        PlayerFigures& player = figures[event.name];
        CountDecision(player, street);
        const auto s = static_cast<std::size_t>(street);
        if (event.kind == EventKind::Fold)
            ++player.folds[s];
        // An all-in for no more than the bet to call is a call, so it counts as a decision but not
        // as a raise.
        if (event.kind == EventKind::Bet || event.kind == EventKind::Raise ||
            (event.kind == EventKind::AllIn && event.raisesBet))
            ++player.raises[s];
    }
    // The lists of the record run in parallel: index i means the same player in dealtIn,
    // wonAtShowdown and Net.
    for (std::size_t i = 0; i < hand.dealtIn.size(); ++i) {
        PlayerFigures& player = figures[hand.dealtIn[i]];
        ++player.games;
        player.profit += static_cast<double>(hand.Net(static_cast<int>(i)));
        if (hand.wonAtShowdown[i])
            ++player.showdownWins;
    }
}

// Text that cannot be read as a number gives 0 just like an empty cell, so a damaged cell shows up
// as a difference and not as an error.
PlayerFigures FiguresOfRow(const db::TextGrid& spelardata, int row) {
    auto number = [&](int column) {
        return base::TryParseNumber(spelardata.Cell(column, row)).value_or(0.0);
    };
    // Rounded and not cut off, so a count stored as 2.9999 still reads as 3.
    auto count = [&](int column) { return std::llround(number(column)); };
    PlayerFigures f;
    f.profit = number(db::ColProfit);
    f.games = count(db::ColGames);
    f.hands = count(db::ColHands);
    f.showdownWins = count(db::ColWins);
    f.folds = {count(db::ColPfFolds), count(db::ColFFolds), count(db::ColTFolds),
               count(db::ColRFolds)};
    f.raises = {count(db::ColPfRaises), count(db::ColFRaises), count(db::ColTRaises),
                count(db::ColRRaises)};
    f.streetHands = {count(db::ColPfHands), count(db::ColFHands), count(db::ColTHands),
                     count(db::ColRHands)};
    return f;
}

// Subtracting the figures taken before a hand from those after it leaves what that hand added; a
// count that went down comes out negative.
PlayerFigures Difference(const PlayerFigures& after, const PlayerFigures& before) {
    PlayerFigures d;
    d.profit = after.profit - before.profit;
    d.games = after.games - before.games;
    d.hands = after.hands - before.hands;
    d.showdownWins = after.showdownWins - before.showdownWins;
    for (std::size_t s = 0; s < StreetCount; ++s) {
        d.folds[s] = after.folds[s] - before.folds[s];
        d.raises[s] = after.raises[s] - before.raises[s];
        d.streetHands[s] = after.streetHands[s] - before.streetHands[s];
    }
    return d;
}

// An empty result means the two sets agree. The order is fixed: the totals first, then folds,
// raises and hands street by street.
std::vector<std::string> DifferingColumns(const PlayerFigures& expected,
                                          const PlayerFigures& actual) {
    // Indexed by street, 0 for pre-flop to 3 for the river, and joined with the endings below to
    // give the database's column titles, such as "T-Raises".
    static constexpr std::array<const char*, StreetCount> Streets = {"PF", "F", "T", "R"};
    std::vector<std::string> out;
    auto check = [&](const std::string& column, double want, double got) {
        // Profits are sums of whole amounts (halves at a tournament's flop): exact in doubles.
        if (want != got)
            out.push_back(column + " " + base::FormatNumber(got) + " (expected " +
                          base::FormatNumber(want) + ")");
    };
    check("Profit", expected.profit, actual.profit);
    check("Games", static_cast<double>(expected.games), static_cast<double>(actual.games));
    check("Hands", static_cast<double>(expected.hands), static_cast<double>(actual.hands));
    check("#Wins", static_cast<double>(expected.showdownWins),
          static_cast<double>(actual.showdownWins));
    for (std::size_t s = 0; s < StreetCount; ++s) {
        const std::string street = Streets[s];
        check(street + "-Folds", static_cast<double>(expected.folds[s]),
              static_cast<double>(actual.folds[s]));
        check(street + "-Raises", static_cast<double>(expected.raises[s]),
              static_cast<double>(actual.raises[s]));
        check(street + "-Hands", static_cast<double>(expected.streetHands[s]),
              static_cast<double>(actual.streetHands[s]));
    }
    return out;
}

} // namespace veltrano::sim
