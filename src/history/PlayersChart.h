#pragma once

#include "db/LineList.h"
#include "db/ProfitChart.h"
#include "db/TextGrid.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace veltrano::db {
struct DataTables;
}

namespace veltrano::history {

// Entries of one table's block: the marker and ten player slots.
inline constexpr int TableBlockSize = 11;
inline constexpr int ChartSlots = 10;

// The data of the players chart: for every table a block of 11 entries starting at index b, the
// same in the three lists and in the columns of `graphplot`. Entry b of `graphplayers` is
// "bord:" + table name; entries b+1 to b+10 are the slots (a player's name, or empty).
// `Activeplayergames` holds a slot's start row in `graphplot`, `graphprofit` the slot player's
// running result at this table; `graphplot` has one row per counted hand at any table and in
// column b+k slot k's running total after that hand. Nothing of it is saved.
struct PlayersChart {
    db::LineList graphplayers{""};
    db::LineList Activeplayergames{""};
    db::LineList graphprofit{""};
    db::TextGrid graphplot{1, 1, 0, 0};
    std::string chart4Title = "Veltrano - Full Graph"; // first title line of the full graph
    int redrawBlock = -1;          // the block the chart window is asked to draw
    std::uint64_t redrawCount = 0; // grows with every redraw request
};

// The first entry of the table's block, creating the block at the end when the table has none.
// Either way the chart's title names the table and a redraw of the block is requested.
int FindTableBlock(PlayersChart& chart, std::string_view tableName);

// The block's upkeep at the end of a counted hand: frees the slots of players not in
// `activeplayers`, seats newcomers in the lowest free slots (a player finding no free slot is
// not charted), adds the hand's result from `tempspelardata` to the running totals, adds one
// row to `graphplot` and fills the block's empty cells with the running totals. Requests a
// redraw. Throws ConversionError when a running total is not a number.
void UpdateTableBlock(PlayersChart& chart, db::DataTables& tables, int block);

// "Reset Chart": `graphplot` keeps only its start row, with "0" in columns 0 to 9. The blocks'
// slots and running totals stay; every seated slot starts again at the start row, which holds
// its running total, so that each line goes on from the next counted hand.
void ResetChartRows(PlayersChart& chart);

// What the players chart draws of one block: the slots' names and the eleven series.
struct PlayersChartView {
    std::array<std::string, ChartSlots> names; // slot k + 1's name, empty for a free slot
    // series[k] is slot k + 1's line; series[ChartSlots] the zero line, one point of 0 at every x
    // some slot draws. A slot draws the rows of `graphplot` from its start row on whose cell in
    // its column is a number; x counts rows from the first row drawn by any slot.
    std::array<std::vector<db::ChartPoint>, ChartSlots + 1> series;
    bool operator==(const PlayersChartView&) const = default;
};

// Fills `view` for the block starting at `block` (-1 or a block outside `graphplot` gives
// no names and no points), keeping the series' memory for the next redraw. A slot whose start
// row is empty or not a whole number draws nothing; a cell that is not a number is skipped.
void BuildPlayersChartView(const PlayersChart& chart, int block, PlayersChartView& view);

} // namespace veltrano::history
