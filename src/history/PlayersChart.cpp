/*
 * Keeps a running-profit chart for each table and turns one table's part of it into drawable
 * series. All tables share one grid, and the block index found by table name is what the update
 * and view calls take. After a counted hand, the block's slots are matched to the active players,
 * the hand's results go into the running totals and one grid row is appended; building a view only
 * reads that state. Totals, start rows and grid cells are stored as text, so they are parsed
 * wherever they are used as numbers.
 */
#include "history/PlayersChart.h"

#include "base/Numbers.h"
#include "db/PlayerDatabase.h"

#include <algorithm>

namespace veltrano::history {

namespace {

// The chart window writes "0" into row 0 of its first ten columns when it is created; those
// cells show once the columns exist.
constexpr int CreatedZeroColumns = 10;

// Grows the list when the index lies past its end: asking for entry 15 of a 12-entry list makes it
// 16 long. Mere reading grows it too, so the view builder, which holds a const chart, has its own
// lookup.
std::string& Entry(db::LineList& list, int index) {
    if (static_cast<int>(list.size()) <= index)
        list.resize(static_cast<std::size_t>(index) + 1);
    return list[static_cast<std::size_t>(index)];
}

bool IsActive(const db::DataTables& tables, std::string_view name) {
    return std::ranges::find(tables.activeplayers, name) != tables.activeplayers.end();
}

// A second request for the same block leaves `redrawBlock` unchanged; only the counter shows that
// there is something new to draw.
void RequestRedraw(PlayersChart& chart, int block) {
    chart.redrawBlock = block;
    ++chart.redrawCount;
}

} // namespace

int FindTableBlock(PlayersChart& chart, std::string_view tableName) {
    const std::string marker = "bord:" + std::string(tableName);
    const int columns = chart.graphplot.ColumnCount();
    int block = -1;
    // Scans backwards, so the highest matching entry wins, and stays within the shorter of grid
    // and list, so a marker that is found also has a column.
    for (int i = std::min(columns, static_cast<int>(chart.graphplayers.size())) - 1; i >= 0; --i) {
        if (chart.graphplayers[static_cast<std::size_t>(i)] == marker) {
            block = i;
            break;
        }
    }
    if (block < 0) {
        // The first index past the grid becomes the marker: with 12 columns the new block is 12,
        // its slots are 13 to 22 and the grid grows to 23 columns.
        block = columns;
        for (db::LineList* list :
             {&chart.graphplayers, &chart.Activeplayergames, &chart.graphprofit}) {
            list->resize(list->size() + TableBlockSize);
            // A list may be shorter than the grid, in which case adding eleven entries would not
            // reach the block's last slot.
            Entry(*list, block + TableBlockSize - 1);
        }
        chart.graphplayers[static_cast<std::size_t>(block)] = marker;
        chart.graphplot.SetColumnCount(columns + TableBlockSize);
        for (int c = columns; c < std::min(columns + TableBlockSize, CreatedZeroColumns); ++c)
            chart.graphplot.SetCell(c, 0, "0");
    }
    chart.chart4Title = "Veltrano - Full graph for " + std::string(tableName);
    RequestRedraw(chart, block);
    return block;
}

void UpdateTableBlock(PlayersChart& chart, db::DataTables& tables, int block) {
    auto slotName = [&](int k) -> std::string& { return Entry(chart.graphplayers, block + k); };
    auto slotProfit = [&](int k) -> std::string& { return Entry(chart.graphprofit, block + k); };

    // Leavers are cleared before anyone is seated, so a newcomer can take a slot freed in the same
    // hand.
    for (int k = 1; k <= ChartSlots; ++k) {
        if (!IsActive(tables, slotName(k)))
            slotName(k).clear();
    }
    // Must run between clearing and seating: it replaces a leaver's total, or the empty text of a
    // new block, with the 0 a newcomer starts from.
    for (int k = 1; k <= ChartSlots; ++k) {
        if (slotName(k).empty())
            slotProfit(k) = "0";
    }

    for (const std::string& name : tables.activeplayers) {
        bool seated = false;
        for (int k = 1; k <= ChartSlots && !seated; ++k)
            seated = slotName(k) == name;
        if (seated)
            continue;
        for (int k = 1; k <= ChartSlots; ++k) {
            if (!slotName(k).empty())
                continue;
            slotName(k) = name;
            // The start row is the last one before this hand's row is appended: with 5 rows the
            // player starts at row 4 with 0, and his first result lands in row 5.
            Entry(chart.Activeplayergames, block + k) =
                std::to_string(chart.graphplot.RowCount() - 1);
            // The whole column is overwritten because the fill further down touches only empty
            // cells and would leave the previous player's figures standing.
            for (int r = 0; r < chart.graphplot.RowCount(); ++r)
                chart.graphplot.SetCell(block + k, r, "0");
            break;
        }
    }

    for (int k = 1; k <= ChartSlots; ++k) {
        if (slotName(k).empty() || slotProfit(k).empty())
            continue;
        const int row = db::FindHandRow(tables, slotName(k));
        // Without a data row of 1 or higher the hand adds 0, so the player's line runs flat.
        const double result = row >= 1 ? db::GetHandNumber(tables, db::ColProfit, row) : 0;
        slotProfit(k) = base::FormatNumber(base::ParseNumber(slotProfit(k)) + result);
    }

    db::TextGrid& plot = chart.graphplot;
    plot.SetRowCount(plot.RowCount() + 1);
    for (int k = 1; k <= ChartSlots; ++k) {
        // Updates of other blocks add rows without filling this block's cells, so the gap is
        // closed here. If rows 6 and 7 came from other tables and this hand adds row 8, all three
        // get the total after this hand.
        for (int r = 0; r < plot.RowCount(); ++r) {
            if (plot.Cell(block + k, r).empty())
                plot.SetCell(block + k, r, slotProfit(k));
        }
    }
    RequestRedraw(chart, block);
}

void ResetChartRows(PlayersChart& chart) {
    db::TextGrid& plot = chart.graphplot;
    const int columns = std::min(plot.ColumnCount(), CreatedZeroColumns);
    plot.SetRowCount(1);
    for (int c = 0; c < columns; ++c)
        plot.SetCell(c, 0, "0");
    // Every seated player's line starts again at the start row, from where he stands, so that
    // it is drawn from the next counted hand on whenever he joined.
    const int entries = std::min(plot.ColumnCount(), static_cast<int>(chart.graphplayers.size()));
    for (int block = 0; block + ChartSlots < entries; block += TableBlockSize) {
        for (int k = 1; k <= ChartSlots; ++k) {
            if (Entry(chart.graphplayers, block + k).empty())
                continue;
            // The old start row must go along with the dropped rows: a slot still starting at row
            // 40 would draw nothing until the grid had grown past that row again.
            Entry(chart.Activeplayergames, block + k) = "0";
            const std::string& total = Entry(chart.graphprofit, block + k);
            plot.SetCell(block + k, 0, total.empty() ? "0" : total);
        }
    }
}

void BuildPlayersChartView(const PlayersChart& chart, int block, PlayersChartView& view) {
    for (std::string& name : view.names)
        name.clear();
    for (std::vector<db::ChartPoint>& points : view.series)
        points.clear();
    const db::TextGrid& plot = chart.graphplot;
    if (block < 0 || block + ChartSlots >= plot.ColumnCount())
        return;

    auto entry = [block](const db::LineList& list, int k) -> std::string_view {
        const auto index = static_cast<std::size_t>(block + k);
        return index < list.size() ? std::string_view(list[index]) : std::string_view();
    };

    const int rows = plot.RowCount();
    std::vector<char> drawn(static_cast<std::size_t>(rows), 0);
    int first = rows;
    for (int k = 1; k <= ChartSlots; ++k) {
        // The name is set before the start row is checked, so a player without a usable start row
        // is still listed, but has no line.
        view.names[static_cast<std::size_t>(k - 1)] = entry(chart.graphplayers, k);
        const std::string_view startText = entry(chart.Activeplayergames, k);
        if (startText.empty())
            continue;
        // A negative start row is drawn from row 0; one at or past the row count leaves the loop
        // below nothing to do.
        const auto start = base::TryParseWholeNumber(startText);
        if (!start)
            continue;
        std::vector<db::ChartPoint>& points = view.series[static_cast<std::size_t>(k - 1)];
        // Walking one column at a time reads the grid in the order it is stored.
        for (int q = static_cast<int>(std::clamp<long long>(*start, 0, rows)); q < rows; ++q) {
            const std::string& cell = plot.Cell(block + k, q);
            if (cell.empty())
                continue;
            const auto value = base::TryParseNumber(cell);
            if (!value)
                continue;
            points.push_back({static_cast<double>(q), *value});
            drawn[static_cast<std::size_t>(q)] = 1;
            first = std::min(first, q);
        }
    }

    // Shifts all lines by the same amount, so they stay aligned. With 10 rows and slots starting
    // at rows 4 and 7, x runs from 0 to 5 and the second line begins at x = 3. If nothing was
    // drawn, `first` equals `rows` and the zero line stays empty too.
    const auto shift = static_cast<double>(first);
    for (int k = 0; k < ChartSlots; ++k) {
        for (db::ChartPoint& point : view.series[static_cast<std::size_t>(k)])
            point.x -= shift;
    }
    std::vector<db::ChartPoint>& zero = view.series[ChartSlots];
    for (int q = first; q < rows; ++q) {
        if (drawn[static_cast<std::size_t>(q)])
            zero.push_back({static_cast<double>(q) - shift, 0});
    }
}

} // namespace veltrano::history
