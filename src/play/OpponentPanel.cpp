/*
 * Turns the stored counters of the seated players into the rates of the statistics grid and into
 * figures for the advisor. FillOpponentStatistics walks `currentplayers` twice: the first pass
 * fills the grid through RatesOf, counts the players behind the user and sums flop percentages for
 * the slider; the second, from the flop on, adds up the implied money. Both depend on row 1 of
 * `spelardata` being the user. The second pass multiplies by the live hand's amount to call, so
 * that figure has to be current before the call.
 */
#include "play/OpponentPanel.h"

#include "base/Numbers.h"
#include "db/PlayerDatabase.h"
#include "db/PlayerStatistics.h"
#include "profiles/PreflopProfile.h"
#include "ui/Settings.h"

#include <algorithm>
#include <string>

namespace veltrano::play {

namespace {

// part of whole in whole percent, an exact half to the even neighbour.
double Percent(double part, double whole) {
    return base::RoundRatio(part, whole, 100);
}

// -1 marks a rate without a denominator and becomes an empty cell, so it can't be mistaken for a
// real 0%.
std::string PercentText(double rate) {
    return rate == -1 ? std::string() : base::FormatNumber(rate) + "%";
}

// Looseness slider positions from the table's average flop percentage.
constexpr int LoosestAutoPosition = 55;
constexpr int TightestAutoPosition = 20;

} // namespace

OpponentRates RatesOf(db::DataTables& tables, int row) {
    const auto number = [&](int column) { return db::GetPlayerNumber(tables, column, row); };
    const double games = number(db::ColGames);
    const double pfFolds = number(db::ColPfFolds);
    const double fFolds = number(db::ColFFolds);
    const double tFolds = number(db::ColTFolds);
    const double rFolds = number(db::ColRFolds);

    OpponentRates rates;
    rates.toFlop = Percent(games - pfFolds, games);
    // When nobody is left to count, the rate keeps its initial -1 and no division by zero takes
    // place.
    if (const double seen = games - pfFolds; seen > 0)
        rates.toTurn = Percent(seen - fFolds, seen);
    if (const double seen = games - pfFolds - fFolds; seen > 0)
        rates.toRiver = Percent(seen - tFolds, seen);
    if (const double seen = games - pfFolds - fFolds - tFolds; seen > 0)
        rates.toShowdown = Percent(seen - rFolds, seen);
    // Raises are measured against the street's own hands counter, not against the survivors worked
    // out above.
    const auto raiseRate = [&](int raisesColumn, int handsColumn) {
        const double raises = number(raisesColumn);
        const double hands = number(handsColumn);
        return hands > 0 ? Percent(raises, hands) : -1.0;
    };
    rates.pfRaise = raiseRate(db::ColPfRaises, db::ColPfHands);
    rates.flopRaise = raiseRate(db::ColFRaises, db::ColFHands);
    rates.turnRaise = raiseRate(db::ColTRaises, db::ColTHands);
    rates.riverRaise = raiseRate(db::ColRRaises, db::ColRHands);
    // The scale of 10 gives tenths: a profit of 30 over 20 games becomes 15. There is no guard
    // here, so the caller must ensure at least one game.
    rates.winQuota = base::RoundRatio(number(db::ColProfit), games, 10);
    return rates;
}

void FillOpponentStatistics(PlayContext& context, int street) {
    db::DataTables& tables = context.tables;
    const ui::SettingsValues& settings = context.settings;
    OpponentGrid& grid = context.play.opponents;
    AdvisorState& advisor = context.play.advisor;
    const db::LineList& players = tables.currentplayers;
    // A hand-edited settings file may hold a count below 1; a player then still needs a game
    // before his rates (which divide by his games) are computed.
    const int nogamestodefine = std::max(1, settings.nogamestodefine);

    // Clearing every row first removes the figures of players who have left the table and of cells
    // that this run skips.
    for (auto& row : grid.cells)
        row.fill({});
    // The range check also protects the array indexes, because NoHand is 4 and the caption arrays
    // end at 3.
    if (street >= Preflop && street <= River) {
        grid.toCaption = ToCaptions[static_cast<std::size_t>(street)];
        grid.raiseCaption = RaiseCaptions[static_cast<std::size_t>(street)];
    }

    // Stays 0 when the user is not found among the players.
    advisor.playersBehind = 0;
    int tableCount = 0;
    double tableSum = 0;
    for (std::size_t i = 0; i < players.size(); ++i) {
        // Players beyond the tenth go into rows the window does not show.
        std::array<std::string, OpponentColumns> ignored;
        auto& cells = i < OpponentRows ? grid.cells[i] : ignored;
        cells[0] = players[i];
        const int row = db::FindPlayerRow(tables, players[i]);
        // A player without a table row shows just his name.
        if (row < 1)
            continue;
        // Row 1 is the user: at index 2 of 6 players he has 6 - 2 - 1 = 3 behind him.
        if (row == 1)
            advisor.playersBehind = static_cast<int>(players.size() - i - 1);
        const double games = db::GetPlayerNumber(tables, db::ColGames, row);
        cells[5] = base::FormatNumber(games);
        // The game count is already written, so a player with too few games shows how many he has
        // but no rates.
        if (games < nogamestodefine)
            continue;
        const OpponentRates rates = RatesOf(tables, row);
        // A second minimum, `avgflop`, applies to the table average, and the user's own looseness
        // is left out of it.
        if (games >= settings.avgflop && row != 1) {
            ++tableCount;
            tableSum += rates.toFlop;
        }
        if (street >= Preflop && street <= River) {
            const std::array<double, 4> to = {rates.toFlop, rates.toTurn, rates.toRiver,
                                              rates.toShowdown};
            const std::array<double, 4> raise = {rates.pfRaise, rates.flopRaise, rates.turnRaise,
                                                 rates.riverRaise};
            cells[2] = PercentText(to[static_cast<std::size_t>(street)]);
            cells[3] = PercentText(raise[static_cast<std::size_t>(street)]);
        }
        // The -1 of an unknown raise rate is passed as 0 so that the marker doesn't enter the
        // style thresholds as a rate.
        cells[4] = db::PlayingStyle(rates.pfRaise == -1 ? 0 : rates.pfRaise, rates.toFlop,
                                    settings.pfrThreshold, settings.flopThreshold);
        cells[1] = base::FormatNumber(rates.winQuota);
    }

    profiles::PreflopProfile& preflop = context.preflop;
    if (tableCount > 0 && street == Preflop && preflop.flopcheck) {
        // Doubling the count halves the average: opponents at 60 and 80 sum to 140, and 140 / 4
        // gives position 35, which needs no clamping.
        int position = static_cast<int>(base::RoundRatio(tableSum, 2.0 * tableCount));
        if (position > 50)
            position = LoosestAutoPosition;
        if (position < TightestAutoPosition)
            position = TightestAutoPosition;
        preflop.trackBar15 = position;
    }

    // Money the players after the user are expected to put in: the amount to call times each
    // one's chance of not folding on this street.
    advisor.impliedMoney = 0;
    // Pre-flop and without a hand the implied money stays at the 0 just set.
    if (street < Flop || street > River)
        return;
    const std::string& alias = tables.spelardata.Cell(db::ColName, 1);
    bool userPassed = false;
    for (const std::string& name : players) {
        // Everyone up to and including the user is skipped; if his name is not in the list,
        // nothing is added.
        if (!userPassed) {
            userPassed = name == alias;
            continue;
        }
        const int row = db::FindPlayerRow(tables, name);
        if (row < 1)
            continue;
        const auto number = [&](int column) { return db::GetPlayerNumber(tables, column, row); };
        const double games = number(db::ColGames);
        if (games < settings.nogamestodefine)
            continue;
        double seen = games - number(db::ColPfFolds);
        int foldColumn = db::ColFFolds;
        // The river passes through both this block and the next, so `seen` loses the folds of
        // every earlier street. On the turn, 20 games with 12 pre-flop and 3 flop folds leave 5
        // seen; with 1 turn fold and 10 to call, the player adds 10 * (1 - 1/5) = 8.
        if (street >= Turn) {
            seen -= number(db::ColFFolds);
            foldColumn = db::ColTFolds;
        }
        if (street == River) {
            seen -= number(db::ColTFolds);
            foldColumn = db::ColRFolds;
        }
        // Nothing is known of a player who never reached this street: he adds nothing.
        if (seen > 0)
            advisor.impliedMoney +=
                context.play.live.amountToCall * (1 - number(foldColumn) / seen);
    }
}

} // namespace veltrano::play
