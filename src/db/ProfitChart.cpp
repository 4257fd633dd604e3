/*
 * Builds the points of a player's profit chart from the blank-separated series text in
 * `newgraphprofit`. ProfitChart takes the name and the Games counter from the same row of
 * `spelardata`, and the counter limits how many points ProfitSeriesValues parses. The tables are
 * only read.
 */
#include "db/ProfitChart.h"

#include "base/Numbers.h"
#include "db/PlayerDatabase.h"

#include <algorithm>

namespace veltrano::db {

std::vector<double> ProfitSeriesValues(std::string_view series, int maxPoints) {
    std::vector<double> values;
    // Point 0 starts after the first blank; the text before it belongs to no point.
    std::size_t start = series.find(' ');
    // The blank that closes one point opens the next, so " 0 5 -3 " gives 0, 5 and -3. Text after
    // the last blank has no closing blank and is left out.
    while (start != std::string_view::npos && static_cast<int>(values.size()) < maxPoints) {
        const std::size_t end = series.find(' ', start + 1);
        if (end == std::string_view::npos)
            break;
        const auto value = base::TryParseNumber(series.substr(start + 1, end - start - 1));
        if (!value)
            break;
        values.push_back(*value);
        start = end;
    }
    return values;
}

ProfitChartView ProfitChart(const DataTables& tables, int row) {
    ProfitChartView view;
    if (row < 1 || row >= tables.spelardata.RowCount())
        return view;
    view.name = tables.spelardata.Cell(ColName, row);
    const double games = base::TryParseNumber(tables.spelardata.Cell(ColGames, row)).value_or(0);
    const double rounded = base::RoundHalfEven(games);
    if (rounded < 0)
        return view;
    // More points than the series text could hold is never asked for.
    const std::string& series = tables.newgraphprofit.Cell(0, row);
    const double most = static_cast<double>(series.size());
    // Taking the smaller value before the cast keeps a huge counter within int range. The extra
    // one is for point 0, so 2 games ask for 3 points.
    const int count = static_cast<int>(std::min(rounded, most)) + 1;
    const std::vector<double> values = ProfitSeriesValues(series, count);
    view.profit.reserve(values.size());
    view.zero.reserve(values.size());
    for (std::size_t k = 0; k < values.size(); ++k) {
        view.profit.push_back({static_cast<double>(k), values[k]});
        view.zero.push_back({static_cast<double>(k), 0});
    }
    return view;
}

} // namespace veltrano::db
