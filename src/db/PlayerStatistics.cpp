/*
 * Turns one player's raw counters into a sheet of labelled figures. ShowStatistics finds the
 * player's row, writes name, games and profit straight from it, then copies the counters into a
 * local array and works out the percentages from that copy. PlayingStyle classifies two of those
 * percentages against the thresholds in the settings. Reading goes through GetPlayerNumber, which
 * can write to the player table, so showing a player may change it.
 */
#include "db/PlayerStatistics.h"

#include "base/Numbers.h"
#include "db/PlayerDatabase.h"

#include <algorithm>

namespace veltrano::db {

namespace {

// part of whole in whole percent, an exact half to the even neighbour.
std::string Percent(double part, double whole) {
    return base::FormatNumber(base::RoundRatio(part, whole, 100)) + "%";
}

// The row numbers passed in fix the sheet's layout. They run from 0 to 21, so a new figure needs
// StatisticsRows raised too: SetCell ignores a row outside the grid.
void Put(TextGrid& sheet, int row, std::string label, std::string value) {
    sheet.SetCell(0, row, std::move(label));
    sheet.SetCell(1, row, std::move(value));
}

} // namespace

TextGrid MakeStatisticsSheet() {
    return TextGrid(2, StatisticsRows, 0, 0);
}

// The four tests overlap on the thresholds and the last match wins, so a value exactly on a
// threshold counts as tight or aggressive. With thresholds 4 and 50, p = 4 and f = 50 pass all
// four tests and end as code 4, "Tight/Aggressive". Reordering the tests would change these
// borderline results.
std::string PlayingStyle(double p, double f, int pfrThreshold, int flopThreshold) {
    int code = 0;
    if (f >= flopThreshold && p <= pfrThreshold)
        code = 1;
    if (f >= flopThreshold && p >= pfrThreshold)
        code = 2;
    if (f <= flopThreshold && p <= pfrThreshold)
        code = 3;
    if (f <= flopThreshold && p >= pfrThreshold)
        code = 4;
    switch (code) {
    case 1:
        return "Loose/Passive";
    case 2:
        return "Loose/Aggressive";
    case 3:
        return "Tight/Passive";
    case 4:
        return "Tight/Aggressive";
    default:
        return "Unknown";
    }
}

void ShowStatistics(DataTables& tables, const StatisticsSettings& settings, std::string_view name,
                    TextGrid& sheet) {
    // Clearing first leaves blank every line that an early return below does not reach.
    sheet.ClearCells();
    const int row = FindPlayerRow(tables, name);
    if (row < 1) {
        sheet.SetCell(0, 0, "User not found");
        return;
    }
    const TextGrid& data = tables.spelardata;
    Put(sheet, 0, "Name", data.Cell(ColName, row));
    const std::string& gamesCell = data.Cell(ColGames, row);
    Put(sheet, 1, "#Games", gamesCell.empty() ? "0" : gamesCell);

    auto get = [&](int column) { return GetPlayerNumber(tables, column, row); };
    const double games = get(ColGames);
    if (games >= 1) {
        const double profit = get(ColProfit);
        // The profit was read as a number just before, so an empty cell already holds "0" here and
        // shows as "$0".
        Put(sheet, 2, "Profit", "$" + data.Cell(ColProfit, row));
        // Scaling by 100 before rounding and dividing afterwards keeps two decimals: a profit of
        // 10 over 3 games gives 333, then 3.33.
        Put(sheet, 3, "Profit/Game",
            "$" + base::FormatNumber(base::RoundRatio(profit, games, 100) / 100) + "/Game");
    }
    // A hand-edited settings file may hold 0 or less: the figures below divide by the games,
    // so they need at least one.
    if (games < std::max(settings.nogamestodefine, 1))
        return;

    // Every input is read, so that each of the player's empty counters becomes "0".
    double value[PlayerColumnCount] = {};
    for (int column :
         {ColProfit,   ColGames,    ColPfFolds, ColPfRaises, ColFFolds,  ColFRaises, ColTFolds,
          ColTRaises,  ColRFolds,   ColRRaises, ColFCanr,    ColTCanr,   ColRCanr,   ColFCanrWin,
          ColTCanrWin, ColRCanrWin, ColWins,    ColFCh1Pos,  ColTCh1Pos, ColRCh1Pos, ColFCrWin,
          ColTCrWin,   ColRCrWin,   ColPfHands, ColFHands,   ColTHands,  ColRHands})
        value[column] = get(column);

    const double profit = value[ColProfit];
    const double wins = value[ColWins];
    const double pfFolds = value[ColPfFolds];
    const double fFolds = value[ColFFolds];
    const double tFolds = value[ColTFolds];
    const double rFolds = value[ColRFolds];
    // Games that ended in no fold. With 20 games and 8, 4, 2 and 1 folds on the four streets, 5
    // showdowns remain.
    const double showdowns = games - (pfFolds + fFolds + tFolds + rFolds);

    auto ratio = [&](int part, int whole) {
        return value[whole] > 0 ? base::RoundRatio(value[part], value[whole], 100) : 0.0;
    };
    // Unlike `ratio`, which gives 0 without a sample, this leaves the value blank, so "no such
    // hands yet" differs from "0%".
    auto optional = [&](int part, int whole) {
        return value[whole] >= 1 ? Percent(value[part], value[whole]) : std::string();
    };

    // The share of games not folded before the flop: 20 games with 8 such folds give 60. It is
    // kept as a number because PlayingStyle needs it as well as the sheet.
    const double flop = base::RoundRatio(games - pfFolds, games, 100);
    const double pfRaise = ratio(ColPfRaises, ColPfHands);

    Put(sheet, 4, "Win", Percent(wins, games));
    Put(sheet, 5, "Showdowns Won", showdowns > 0 ? Percent(wins, showdowns) : "0%");
    Put(sheet, 6, "WinQuote", base::FormatNumber(base::RoundRatio(profit, games, 10)));
    Put(sheet, 7, "Style",
        PlayingStyle(pfRaise, flop, settings.pfrThreshold, settings.flopThreshold));
    Put(sheet, 8, "Flop", base::FormatNumber(flop) + "%");
    // Each later street also takes off the folds of the street before it: 20 games with 8 pre-flop
    // and 4 flop folds leave 8, so 40%.
    Put(sheet, 9, "Turn", Percent(games - (pfFolds + fFolds), games));
    Put(sheet, 10, "River", Percent(games - (pfFolds + fFolds + tFolds), games));
    Put(sheet, 11, "Showdown", Percent(showdowns, games));
    Put(sheet, 12, "PF-Raise", base::FormatNumber(pfRaise) + "%");
    Put(sheet, 13, "Flop-Raise", base::FormatNumber(ratio(ColFRaises, ColFHands)) + "%");
    Put(sheet, 14, "Turn-Raise", base::FormatNumber(ratio(ColTRaises, ColTHands)) + "%");
    Put(sheet, 15, "River-Raise", base::FormatNumber(ratio(ColRRaises, ColRHands)) + "%");
    Put(sheet, 16, "Flop-SlowPlay", optional(ColFCanrWin, ColFCanr));
    Put(sheet, 17, "Turn-SlowPlay", optional(ColTCanrWin, ColTCanr));
    Put(sheet, 18, "River-SlowPlay", optional(ColRCanrWin, ColRCanr));
    Put(sheet, 19, "Flop-CheckRaise", optional(ColFCrWin, ColFCh1Pos));
    Put(sheet, 20, "Turn-CheckRaise", optional(ColTCrWin, ColTCh1Pos));
    Put(sheet, 21, "River-CheckRaise", optional(ColRCrWin, ColRCh1Pos));
}

} // namespace veltrano::db
