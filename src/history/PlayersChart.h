#pragma once

#include "db/LineList.h"
#include "db/TextGrid.h"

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
// slots, start rows and running totals stay, so a slot whose start row lies beyond the rows is
// drawn again once the rows catch up.
void ResetChartRows(PlayersChart& chart);

} // namespace veltrano::history
