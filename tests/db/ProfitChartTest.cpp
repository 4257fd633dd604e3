#include "db/ProfitChart.h"

#include "db/PlayerDatabase.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace veltrano::db {

void PrintTo(const ChartPoint& point, std::ostream* out) {
    *out << "(" << point.x << ", " << point.y << ")";
}

namespace {

using Points = std::vector<ChartPoint>;

TEST(ProfitChart, ANewPlayerWithOneHand) {
    DataTables tables;
    WriteHeaders(tables);
    const int row = FindOrAddPlayerRow(tables, "Ann");
    ASSERT_EQ(row, 1) << "row 1 was still nameless";
    SetPlayerNumber(tables, ColProfit, row, -2);
    SetPlayerNumber(tables, ColGames, row, 1);
    AppendProfitPoint(tables, row);
    ASSERT_EQ(tables.newgraphprofit.Cell(0, row), " 0 -2 ");

    const ProfitChartView view = ProfitChart(tables, row);
    EXPECT_EQ(view.name, "Ann");
    EXPECT_EQ(view.profit, (Points{{0, 0}, {1, -2}}));
    EXPECT_EQ(view.zero, (Points{{0, 0}, {1, 0}}));
}

TEST(ProfitChart, PointsAsFarAsGamesAndSeriesReach) {
    struct Case {
        const char* series;
        const char* games;
        std::vector<double> values;
    };
    const std::vector<Case> cases = {
        {" 0 12.5 20 ", "2", {0, 12.5, 20}},
        {" 0 12.5 20 ", "7", {0, 12.5, 20}},    // the series is shorter than Games
        {" 0 12.5 20 -4 ", "2", {0, 12.5, 20}}, // Games ends the chart first
        {" 0 12.5 20 ", "1.5", {0, 12.5, 20}},  // 1.5 rounds to 2
        {" 0 12.5 20 ", "0.5", {0}},            // 0.5 rounds to 0
        {" 0 12.5 20 ", "", {0}},               // an empty counter is 0
        {" 0 12.5 20 ", "many", {0}},           // a counter that is not a number too
        {" 0 ", "0", {0}},                      // a reset player
        {" 0 1 x 3 ", "3", {0, 1}},             // a point that is not a number ends it
        {" 0  3 ", "2", {0}},                   // an empty point is not a number
        {" 0 5", "1", {0}},                     // point 1 lacks its closing blank
        {"0 7 8 ", "5", {7, 8}},                // without a leading blank
        {"", "3", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.series + "' Games=" + c.games);
        DataTables tables;
        tables.spelardata.SetCell(ColName, 1, "Hero");
        tables.spelardata.SetCell(ColGames, 1, c.games);
        tables.newgraphprofit.SetRowCount(2);
        tables.newgraphprofit.SetCell(0, 1, c.series);
        const ProfitChartView view = ProfitChart(tables, 1);
        Points profit;
        Points zero;
        for (std::size_t k = 0; k < c.values.size(); ++k) {
            profit.push_back({static_cast<double>(k), c.values[k]});
            zero.push_back({static_cast<double>(k), 0});
        }
        EXPECT_EQ(view.profit, profit);
        EXPECT_EQ(view.zero, zero);
    }
}

TEST(ProfitChart, RowsWithoutAPlayer) {
    DataTables tables;
    WriteHeaders(tables);
    tables.spelardata.SetCell(ColGames, 1, "3");
    // Row 1 has no series yet (the series table has only row 0).
    EXPECT_EQ(ProfitChart(tables, 1).profit, Points{});
    for (int row : {0, -1, 2}) {
        SCOPED_TRACE(row);
        const ProfitChartView view = ProfitChart(tables, row);
        EXPECT_EQ(view.name, "");
        EXPECT_EQ(view.profit, Points{});
    }
}

} // namespace
} // namespace veltrano::db
