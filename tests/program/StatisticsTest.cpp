/*
 * Tests the statistics sheet, the reset of one player and the reset of the players chart on a
 * program created in a temporary folder with a simulated desktop. The fixture creates the program
 * before a test body runs; the tests then fill rows or windows, call the program's functions
 * directly and compare the tables in memory. Both reset tests first let the scripted prompt
 * decline and compare with copies taken before, then script a yes and check what is cleared and
 * what stays. The last test goes through a capture tick instead, so that a counted hand has to
 * refresh the sheet.
 */
#include "program/Statistics.h"

#include "db/PlayerDatabase.h"
#include "history/PlayersChart.h"
#include "platform/SimulatedDesktop.h"
#include "program/Program.h"
#include "support/ScriptedPrompt.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace veltrano::program {
namespace {

struct StatisticsFixture : ::testing::Test {
    test::TempFolder folder;
    platform::SimulatedDesktop desktop;
    test::ScriptedPrompt prompt;
    // Declared last because it is built from the three members above: members are initialised in
    // this order and destroyed in reverse, so they outlive the program.
    Program program{folder.Path(), desktop, prompt};

    void SetUp() override { CreateProgram(program); }

    // A player with every counter and a profit series of three hands.
    int CountedPlayer(const char* name) {
        const int row = db::FindOrAddPlayerRow(program.data, name);
        // The same column range that the reset test expects to find empty, so each cell checked
        // there held a value first.
        for (int column = db::ColProfit; column < db::PlayerColumnCount; ++column)
            db::SetPlayerNumber(program.data, column, row, 1);
        // Three games, to match the three profit points appended below.
        db::SetPlayerNumber(program.data, db::ColGames, row, 3);
        for (int hand = 0; hand < 3; ++hand)
            db::AppendProfitPoint(program.data, row);
        return row;
    }
};

TEST_F(StatisticsFixture, ResettingAPlayerAsksFirstAndKeepsHisRowAndName) {
    const int bob = CountedPlayer("Bob");
    ShowPlayerStatistics(program, "Bob");
    ASSERT_EQ(ShownPlayerRow(program), bob);
    // Copies, not references: the reset works on program.data in place, and a reference would be
    // compared with itself.
    const db::DataTables before = program.data;
    const db::TextGrid sheetBefore = program.statisticsSheet;

    EXPECT_FALSE(ResetPlayer(program, bob)) << "No";
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].caption, "Confirmation");
    EXPECT_EQ(prompt.shown[0].text, "Are you sure you want to reset this player?");
    EXPECT_TRUE(program.data.spelardata == before.spelardata);
    EXPECT_TRUE(program.data.newgraphprofit == before.newgraphprofit);
    EXPECT_TRUE(program.statisticsSheet == sheetBefore);

    prompt.answers = {true};
    EXPECT_TRUE(ResetPlayer(program, bob));
    EXPECT_EQ(program.data.spelardata.RowCount(), before.spelardata.RowCount());
    EXPECT_EQ(program.data.spelardata.Cell(db::ColName, bob), "Bob");
    EXPECT_EQ(program.data.spelardata.Cell(db::ColTag, bob),
              before.spelardata.Cell(db::ColTag, bob));
    for (int column = db::ColProfit; column < db::PlayerColumnCount; ++column)
        EXPECT_EQ(program.data.spelardata.Cell(column, bob), "") << "column " << column;
    // The series goes back to its starting text, spaces included, and not to an empty cell.
    EXPECT_EQ(program.data.newgraphprofit.Cell(0, bob), " 0 ");
    EXPECT_EQ(program.statisticsSheet.Cell(0, 0), "Name");
    EXPECT_EQ(program.statisticsSheet.Cell(1, 0), "Bob");
    for (int row = 1; row < db::StatisticsRows; ++row)
        EXPECT_EQ(program.statisticsSheet.Cell(1, row), "") << "sheet row " << row;

    // A row that is no player's is asked about but changes nothing.
    prompt.answers = {true, true};
    const db::DataTables after = program.data;
    // Row 0 is what ShownPlayerRow gives when nobody is shown, and RowCount() is one past the last
    // row: the two nearest rows outside the players.
    EXPECT_FALSE(ResetPlayer(program, 0));
    EXPECT_FALSE(ResetPlayer(program, program.data.spelardata.RowCount()));
    EXPECT_TRUE(program.data.spelardata == after.spelardata);
}

TEST_F(StatisticsFixture, AnUnknownNameShowsNobody) {
    CountedPlayer("Bob");
    ShowPlayerStatistics(program, "Nobody");
    EXPECT_EQ(program.statisticsSheet.Cell(0, 0), "User not found");
    EXPECT_EQ(ShownPlayerRow(program), 0);
}

TEST_F(StatisticsFixture, ResettingThePlayersChartKeepsItsStartRowOnYes) {
    history::PlayersChart& chart = program.scan.chart;
    const int block = history::FindTableBlock(chart, "Table 1");
    chart.graphplot.SetRowCount(5);
    // Row 4 is the last of the five rows set above, so the chart differs from its start in both
    // size and content.
    chart.graphplot.SetCell(block + 1, 4, "-2");
    const db::TextGrid before = chart.graphplot;

    EXPECT_FALSE(ResetPlayersChart(program));
    EXPECT_EQ(prompt.shown.back().text, "Are you sure you want to reset Full graph?");
    EXPECT_TRUE(chart.graphplot == before);

    prompt.answers = {true};
    EXPECT_TRUE(ResetPlayersChart(program));
    EXPECT_EQ(chart.graphplot.RowCount(), 1);
    for (int column = 0; column < 10; ++column)
        EXPECT_EQ(chart.graphplot.Cell(column, 0), "0");
    EXPECT_EQ(chart.graphplayers[static_cast<std::size_t>(block)], "bord:Table 1")
        << "the blocks stay";
}

TEST_F(StatisticsFixture, TheSheetFollowsEveryCountedHand) {
    const platform::WindowId table =
        desktop.CreateWindow("PartyTable", "Table 12 - $2/$4 - Good Luck Hero!");
    // One whole hand and the start line of the next: the tick counts one hand although the text
    // names two games.
    desktop.CreateChild(table, "RichEdit",
                        "Dealer: Game #100000001 starts.\r\n"
                        "Dealer: Ann posts small blind [$1].\r\n"
                        "Dealer: Bob posts big blind [$2].\r\n"
                        "Dealer: ** Dealing down cards **\r\n"
                        "Dealer: Hero folds\r\n"
                        "Dealer: Ann folds\r\n"
                        "Dealer: Bob wins $3\r\n"
                        "Dealer: Game #100000002 starts.\r\n");
    desktop.CreateChild(table, "ComboBox", "Dealer: Everything");
    for (const char* s : {"a", "b", "c", "Ring game"})
        desktop.CreateChild(table, "Static", s);
    // The row must exist before the sheet is asked for, or the name would count as unknown.
    db::FindOrAddPlayerRow(program.data, "Bob");
    ShowPlayerStatistics(program, "Bob");
    EXPECT_EQ(program.statisticsSheet.Cell(1, 1), "0");

    // Nothing asks for Bob's sheet again after this, so the new figure must come from the tick
    // itself.
    CaptureTick(program);
    ASSERT_EQ(program.scan.handsCounted, 1u);
    EXPECT_EQ(program.statisticsSheet.Cell(1, 0), "Bob");
    EXPECT_EQ(program.statisticsSheet.Cell(1, 1), "1") << "the counted hand shows";
}

} // namespace
} // namespace veltrano::program
