#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace veltrano::db {

struct DataTables;

// One point of a chart: x the games counted, y the profit.
struct ChartPoint {
    double x = 0;
    double y = 0;
    bool operator==(const ChartPoint&) const = default;
};

// Point k of a profit series text: the text between its (k+1)-th and (k+2)-th blank, read as a
// number. Nothing when the series has no such point or the text there is not a number.
std::vector<double> ProfitSeriesValues(std::string_view series, int maxPoints);

// What the profit chart of one player shows.
struct ProfitChartView {
    std::string name;               // the player's name (column 1), empty for no player row
    std::vector<ChartPoint> profit; // (k, point k) for k from 0 to the rounded Games counter
    std::vector<ChartPoint> zero;   // (k, 0) at every x of the profit points
};

// The profit chart of the player in `spelardata` row `row`: the points k = 0 .. n of the row's
// profit series, n the Games counter rounded to a whole number (an empty or non-number counter
// counts as 0), as far as the series has them. A point that is not a number ends the series
// there. A row outside 1 .. last gives no name and no points.
ProfitChartView ProfitChart(const DataTables& tables, int row);

} // namespace veltrano::db
