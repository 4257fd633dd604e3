#include "history/PlayersChart.h"

#include "db/PlayerDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace veltrano::db {
void PrintTo(const ChartPoint& point, std::ostream* out) {
    *out << "(" << point.x << ", " << point.y << ")";
}
} // namespace veltrano::db

namespace veltrano::history {
namespace {

using db::ChartPoint;
using Points = std::vector<ChartPoint>;

// A database whose players all sit in the hand table too, and hands counted into one chart.
struct ChartTables {
    db::DataTables tables;
    PlayersChart chart;

    explicit ChartTables(int players) {
        db::WriteHeaders(tables);
        tables.spelardata.SetCell(db::ColName, 1, "Hero");
        tables.tempspelardata.SetCell(db::ColName, 1, "Hero");
        for (int i = 1; i <= players; ++i) {
            db::FindOrAddPlayerRow(tables, Name(i));
            db::FindOrAddHandRow(tables, Name(i));
        }
    }
    static std::string Name(int i) { return "P" + std::to_string(i); }

    // One counted hand at `block` in which every player listed won `result`.
    void Hand(int block, const std::vector<int>& players, double result) {
        tables.activeplayers.clear();
        for (int i : players)
            tables.activeplayers.push_back(Name(i));
        for (int row = 1; row < tables.tempspelardata.RowCount(); ++row)
            db::SetHandNumber(tables, db::ColProfit, row, result);
        UpdateTableBlock(chart, tables, block);
    }

    PlayersChartView View(int block) const {
        PlayersChartView view;
        BuildPlayersChartView(chart, block, view);
        return view;
    }
};

Points Line(std::vector<std::pair<double, double>> points) {
    Points line;
    for (auto [x, y] : points)
        line.push_back({x, y});
    return line;
}

TEST(PlayersChartView, SlotsDrawFromTheirStartRow) {
    ChartTables t(11);
    const int block = FindTableBlock(t.chart, "T");
    // Eleven players: the eleventh finds no slot and is not charted.
    t.Hand(block, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 1);
    // P2 leaves: P11 takes the freed slot 2 with a line that starts at this hand.
    t.Hand(block, {1, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 2);

    const PlayersChartView view = t.View(block);
    EXPECT_EQ(view.names[0], "P1");
    EXPECT_EQ(view.names[1], "P11");
    EXPECT_EQ(view.names[9], "P10");
    EXPECT_EQ(view.series[0], Line({{0, 0}, {1, 1}, {2, 3}}));
    EXPECT_EQ(view.series[1], Line({{1, 0}, {2, 2}}));
    EXPECT_EQ(view.series[9], Line({{0, 0}, {1, 1}, {2, 3}}));
    EXPECT_EQ(view.series[10], Line({{0, 0}, {1, 0}, {2, 0}})) << "one zero point per x drawn";
}

TEST(PlayersChartView, TablesKeepTheirOwnSlots) {
    ChartTables t(4);
    const int first = FindTableBlock(t.chart, "A");
    t.Hand(first, {1, 2}, -2);
    t.Hand(first, {1, 2}, 5);
    const int second = FindTableBlock(t.chart, "B");
    t.Hand(second, {3, 4}, 1.5);
    ASSERT_EQ(FindTableBlock(t.chart, "A"), first);

    const PlayersChartView a = t.View(first);
    EXPECT_EQ(a.names[0], "P1");
    EXPECT_EQ(a.names[1], "P2");
    EXPECT_EQ(a.names[2], "");
    // The row counted at table B leaves table A's columns empty: A's lines end before it.
    EXPECT_EQ(a.series[0], Line({{0, 0}, {1, -2}, {2, 3}}));
    EXPECT_EQ(a.series[2], Points{});

    // B's players joined at row 2: x counts from there.
    const PlayersChartView b = t.View(second);
    EXPECT_EQ(b.names[0], "P3");
    EXPECT_EQ(b.names[1], "P4");
    EXPECT_EQ(b.series[0], Line({{0, 0}, {1, 1.5}}));
    EXPECT_EQ(b.series[10], Line({{0, 0}, {1, 0}}));
}

TEST(PlayersChartView, OddCellsAndBlocks) {
    ChartTables t(2);
    const int block = FindTableBlock(t.chart, "T");
    t.Hand(block, {1, 2}, 1);
    t.Hand(block, {1, 2}, 1);
    t.Hand(block, {1, 2}, 1);

    struct Case {
        const char* what;
        std::function<void(PlayersChart&)> change;
        Points slot1;
        Points slot2;
    };
    const std::vector<Case> cases = {
        {"as counted", [](PlayersChart&) {}, Line({{0, 0}, {1, 1}, {2, 2}, {3, 3}}),
         Line({{0, 0}, {1, 1}, {2, 2}, {3, 3}})},
        {"a cell that is not a number is skipped",
         [&](PlayersChart& c) { c.graphplot.SetCell(block + 1, 2, "x"); },
         Line({{0, 0}, {1, 1}, {3, 3}}), Line({{0, 0}, {1, 1}, {2, 2}, {3, 3}})},
        {"slot 1's start row is not a number",
         [&](PlayersChart& c) { c.Activeplayergames[static_cast<std::size_t>(block + 1)] = "?"; },
         Points{}, Line({{0, 0}, {1, 1}, {2, 2}, {3, 3}})},
        {"x counts from the first row drawn by any slot",
         [&](PlayersChart& c) {
             c.Activeplayergames[static_cast<std::size_t>(block + 1)] = "2";
             c.Activeplayergames[static_cast<std::size_t>(block + 2)] = "3";
         },
         Line({{0, 2}, {1, 3}}), Line({{1, 3}})},
        {"a start row beyond the rows draws nothing yet",
         [&](PlayersChart& c) { c.Activeplayergames[static_cast<std::size_t>(block + 1)] = "9"; },
         Points{}, Line({{0, 0}, {1, 1}, {2, 2}, {3, 3}})},
        {"after Reset Chart only the start row is left, at each player's total", ResetChartRows,
         Line({{0, 3}}), Line({{0, 3}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChartTables changed = t;
        c.change(changed.chart);
        const PlayersChartView view = changed.View(block);
        EXPECT_EQ(view.series[0], c.slot1);
        EXPECT_EQ(view.series[1], c.slot2);
    }

    for (int missing : {-1, block + 1, 500}) {
        SCOPED_TRACE(missing);
        const PlayersChartView view = t.View(missing);
        for (const Points& series : view.series)
            EXPECT_EQ(series, Points{});
    }
}

// A player who joined after many hands is drawn again from the next hand after Reset Chart, not
// only once as many hands have been counted again.
TEST(PlayersChartView, AfterResetChartEveryLineGoesOnFromTheNextHand) {
    ChartTables t(2);
    const int block = FindTableBlock(t.chart, "T");
    t.Hand(block, {1}, 1);
    t.Hand(block, {1}, 1);
    t.Hand(block, {1, 2}, 2); // player 2 joins at row 2
    ResetChartRows(t.chart);
    t.Hand(block, {1, 2}, -1);
    const PlayersChartView view = t.View(block);
    EXPECT_EQ(view.series[0], Line({{0, 4}, {1, 3}}));
    EXPECT_EQ(view.series[1], Line({{0, 2}, {1, 1}}));
}

TEST(PlayersChartView, RedrawReusesTheView) {
    ChartTables t(2);
    const int block = FindTableBlock(t.chart, "T");
    t.Hand(block, {1, 2}, 1);
    PlayersChartView view;
    BuildPlayersChartView(t.chart, block, view);
    ASSERT_EQ(view.series[0].size(), 2u);
    // A block with fewer points leaves nothing of the earlier view behind.
    const int other = FindTableBlock(t.chart, "U");
    BuildPlayersChartView(t.chart, other, view);
    for (std::size_t k = 0; k < view.series.size(); ++k)
        EXPECT_EQ(view.series[k], Points{}) << k;
    for (const std::string& name : view.names)
        EXPECT_EQ(name, "");
}

} // namespace
} // namespace veltrano::history
