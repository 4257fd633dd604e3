/*
 * Checks how a poker hand is booked. CountEvent writes an event into two grids at once, the
 * lasting one and the one of the running hand, and adds what the player pays to the pot. CloseHand
 * then turns the flags left in the hand grid into check, call and win counters of the lasting one,
 * so its test sets those flags directly first. The chart tests ask FindTableBlock for a table's
 * columns before UpdateTableBlock adds a hand, since the block number is what ties a hand to its
 * table.
 */
#include "history/HandCounter.h"

#include "base/Errors.h"
#include "db/PlayerDatabase.h"
#include "history/HistoryTestSupport.h"
#include "history/PlayersChart.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace veltrano::history {
namespace {

using namespace db;
using namespace base;

// A database and hand table holding the players, in both tables at the same rows from 1.
struct Tables {
    DataTables tables;
    // The list must hold at least one player, as front() on an empty vector is undefined. The
    // first name is written straight into row 1, so its tag stays empty, while names added through
    // FindOrAddPlayerRow get the tag 0 that the CloseHand test expects. Filling both grids in the
    // same order lets a test pass one row number for both.
    explicit Tables(const std::vector<std::string>& players) {
        WriteHeaders(tables);
        tables.spelardata.SetCell(ColName, 1, players.front());
        tables.tempspelardata.SetCell(ColName, 1, players.front());
        for (std::size_t i = 1; i < players.size(); ++i) {
            FindOrAddPlayerRow(tables, players[i]);
            FindOrAddHandRow(tables, players[i]);
        }
    }
    std::string Db(int column, int row = 1) const { return tables.spelardata.Cell(column, row); }
    std::string Hand(int column, int row = 1) const {
        return tables.tempspelardata.Cell(column, row);
    }
};

// Streets run from 0 for pre-flop over flop, turn and river to 4 for the showdown. Amounts are
// seen from the player: a call of -2 lowers the profit by 2 and raises the pot by 2, while a win
// of 12 leaves the pot at 0.
TEST(CountEvent, CountersByEventAndStreet) {
    const struct {
        const char* name;
        HandEvent event;
        int street;
        double amount;
        std::vector<std::pair<int, std::string>> database; // every non-empty cell from column 2
        // Cells that a call only looks at are listed too, since an empty raise counter becomes 0
        // there: a flop call leaves 0 for the flop raises, a river call leaves 0 for flop, turn
        // and river.
        std::vector<std::pair<int, std::string>> hand;
        double pot;
    } cases[] = {
        {"pre-flop fold",
         HandEvent::Fold,
         0,
         0,
         {{ColHands, "1"}, {ColPfFolds, "1"}, {ColPfHands, "1"}},
         {{ColHands, "1"}, {ColPfFolds, "1"}},
         0},
        {"river fold",
         HandEvent::Fold,
         3,
         0,
         {{ColHands, "1"}, {ColRFolds, "1"}, {ColRHands, "1"}},
         {{ColHands, "1"}, {ColRFolds, "1"}},
         0},
        {"fold at the showdown", HandEvent::Fold, 4, 0, {{ColHands, "1"}}, {{ColHands, "1"}}, 0},
        {"pre-flop call",
         HandEvent::Call,
         0,
         -2,
         {{ColProfit, "-2"}, {ColHands, "1"}, {ColPfHands, "1"}},
         {{ColProfit, "-2"}, {ColHands, "1"}},
         2},
        {"flop call, nobody raised",
         HandEvent::Call,
         1,
         -2,
         {{ColProfit, "-2"}, {ColHands, "1"}, {ColFHands, "1"}},
         {{ColProfit, "-2"}, {ColHands, "1"}, {ColFRaises, "0"}, {HandColFCnr, "1"}},
         2},
        {"river call, nobody raised",
         HandEvent::Call,
         3,
         -4,
         {{ColProfit, "-4"}, {ColHands, "1"}, {ColRHands, "1"}},
         {{ColProfit, "-4"},
          {ColHands, "1"},
          {ColFRaises, "0"},
          {ColTRaises, "0"},
          {ColRRaises, "0"},
          {HandColRCnr, "1"}},
         4},
        {"post", HandEvent::Post, 0, -1, {{ColProfit, "-1"}}, {{ColProfit, "-1"}}, 1},
        {"turn raise",
         HandEvent::Raise,
         2,
         -8,
         {{ColProfit, "-8"}, {ColHands, "1"}, {ColTRaises, "1"}, {ColTHands, "1"}},
         {{ColProfit, "-8"}, {ColHands, "1"}, {ColTRaises, "1"}},
         8},
        {"a bet counts as a raise",
         HandEvent::Bet,
         1,
         -2,
         {{ColProfit, "-2"}, {ColHands, "1"}, {ColFRaises, "1"}, {ColFHands, "1"}},
         {{ColProfit, "-2"}, {ColHands, "1"}, {ColFRaises, "1"}},
         2},
        {"all-in",
         HandEvent::AllIn,
         0,
         -200,
         {{ColProfit, "-200"}, {ColHands, "1"}, {ColPfRaises, "1"}, {ColPfHands, "1"}},
         {{ColProfit, "-200"}, {ColHands, "1"}, {ColPfRaises, "1"}},
         200},
        {"win before the showdown",
         HandEvent::Win,
         2,
         12,
         {{ColProfit, "12"}},
         {{ColProfit, "12"}},
         0},
        {"win at the showdown",
         HandEvent::Win,
         4,
         12,
         {{ColProfit, "12"}},
         {{ColProfit, "12"}, {HandColWin, "1"}},
         0},
        {"pre-flop check",
         HandEvent::Check,
         0,
         0,
         {{ColHands, "1"}, {ColPfHands, "1"}},
         {{ColHands, "1"}},
         0},
        {"flop check, first of three",
         HandEvent::Check,
         1,
         0,
         {{ColHands, "1"}, {ColFHands, "1"}},
         {{ColHands, "1"}, {HandColFCh1Pos, "1"}},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Tables t({"Ann", "Bob", "Cid"});
        t.tables.currentplayers = {"Ann", "Bob", "Cid"};
        double pot = 0;
        CountEvent(t.tables, c.event, 1, 1, c.amount, c.street, pot);
        EXPECT_EQ(pot, c.pot);
        // The expected row is built at full width with empty cells, so a write to a column that
        // the case does not list fails the comparison too.
        std::vector<std::string> database(PlayerColumnCount);
        database[ColName] = "Ann";
        for (const auto& [column, text] : c.database)
            database[static_cast<std::size_t>(column)] = text;
        EXPECT_EQ(test::RowOf(t.tables.spelardata, 1), database);
        std::vector<std::string> hand(HandColumnCount);
        hand[ColName] = "Ann";
        for (const auto& [column, text] : c.hand)
            hand[static_cast<std::size_t>(column)] = text;
        EXPECT_EQ(test::RowOf(t.tables.tempspelardata, 1), hand);
    }
}

TEST(CountEvent, FlagsDependOnTheHandSoFar) {
    Tables t({"Ann", "Bob", "Cid"});
    double pot = 0;
    // Ann raised the flop: her turn call is no pure call.
    CountEvent(t.tables, HandEvent::Raise, 1, 1, -2, 1, pot);
    // The raise left 1 in the hand's flop counter, and a turn call looks back at the earlier
    // street, not just at its own.
    CountEvent(t.tables, HandEvent::Call, 1, 1, -4, 2, pot);
    EXPECT_EQ(t.Hand(HandColTCnr), "");
    // A check with fewer than two players after the checker is no early-position check.
    t.tables.currentplayers = {"Bob", "Ann", "Cid"};
    CountEvent(t.tables, HandEvent::Check, 1, 1, 0, 3, pot);
    EXPECT_EQ(t.Hand(HandColRCh1Pos), "");
    t.tables.currentplayers = {"Bob", "Cid"};
    CountEvent(t.tables, HandEvent::Check, 2, 2, 0, 3, pot);
    EXPECT_EQ(t.Hand(HandColRCh1Pos, 2), "") << "Bob is not in the list as first of three";
    EXPECT_EQ(pot, 6);
}

TEST(CountEvent, SumsOutOfRangeLeaveTheCellAsItWas) {
    Tables t({"Ann"});
    t.tables.spelardata.SetCell(ColProfit, 1, "1e308");
    double pot = 0;
    // 1e308 + 1e308 is 2e308, above the largest double of about 1.8e308. The sum has to be refused
    // before the cell is written, or the total so far would be lost.
    EXPECT_THROW(CountEvent(t.tables, HandEvent::Win, 1, 1, 1e308, 4, pot), ConversionError);
    EXPECT_EQ(t.Db(ColProfit), "1e308");
}

TEST(CloseHand, FoldsTheHandIntoTheDatabase) {
    Tables t({"Hero", "Ann", "Bob"});
    // Ann checked first on the turn, raised later in the street and won at the showdown; she
    // also made a pure call on the flop. Bob called the river without raising and lost.
    t.tables.tempspelardata.SetCell(HandColTCh1Pos, 2, "1");
    t.tables.tempspelardata.SetCell(ColTRaises, 2, "1");
    t.tables.tempspelardata.SetCell(HandColFCnr, 2, "1");
    t.tables.tempspelardata.SetCell(HandColWin, 2, "1");
    // The profit stands in both grids, as CountEvent would leave it. The close must not add the
    // hand's 9 again: the total expected below is 9, not 18.
    t.tables.tempspelardata.SetCell(ColProfit, 2, "9");
    t.tables.tempspelardata.SetCell(HandColRCnr, 3, "1");
    t.tables.spelardata.SetCell(ColProfit, 2, "9");
    t.tables.activeplayers = {"Ann", "Bob", "Nobody"};
    PlayersChart chart;
    const int block = FindTableBlock(chart, "T");
    CloseHand(t.tables, &chart, block);

    const std::string zeros = " F-CH1POS=0 T-CH1POS=0 R-CH1POS=0 F-CANR=0 T-CANR=0 R-CANR=0";
    // Hero has a row but is not among the active players: his counters are filled with 0, yet
    // Games stays empty.
    EXPECT_EQ(test::RowOf(t.tables.spelardata, 1), test::PlayerRow("", "Hero", "#Wins=0" + zeros));
    // Checking first, raising later on the turn and winning give Ann T-CRwin=1, and her pure flop
    // call with the win gives F-CANRwin=1. For a winner the other CANRwin cells become 0; for Bob,
    // who lost, they stay empty.
    EXPECT_EQ(test::RowOf(t.tables.spelardata, 2),
              test::PlayerRow("0", "Ann",
                              "Profit=9 Games=1 #Wins=1 F-CH1POS=0 T-CH1POS=1 R-CH1POS=0 "
                              "T-CRwin=1 F-CANR=1 T-CANR=0 R-CANR=0 F-CANRwin=1 T-CANRwin=0 "
                              "R-CANRwin=0"));
    EXPECT_EQ(test::RowOf(t.tables.spelardata, 3),
              test::PlayerRow("0", "Bob",
                              "Profit=0 Games=1 #Wins=0 F-CH1POS=0 T-CH1POS=0 R-CH1POS=0 "
                              "F-CANR=0 T-CANR=0 R-CANR=1"));
    // The series holds running totals between blanks, starting at 0; a hand that brings the total
    // to 9 appends 9.
    EXPECT_EQ(t.tables.newgraphprofit.Cell(0, 2), " 0 9 ");
    EXPECT_EQ(t.tables.newgraphprofit.Cell(0, 3), " 0 0 ");
    EXPECT_EQ(t.tables.newgraphprofit.Cell(0, 1), " 0 ") << "Hero did not play";
}

TEST(PlayersChart, BlocksPerTable) {
    PlayersChart chart;
    EXPECT_EQ(FindTableBlock(chart, "A"), 1);
    // A block is 11 columns wide, one border column and ten player slots. The first starts at 1,
    // so the second starts at 1 + 11 = 12 and the grid ends with 12 + 11 = 23 columns, column 0
    // belonging to no block.
    EXPECT_EQ(FindTableBlock(chart, "B"), 12);
    // Asking for a known table finds its block instead of adding one, but still makes it the block
    // to redraw, so three lookups give a redraw count of 3.
    EXPECT_EQ(FindTableBlock(chart, "A"), 1);
    EXPECT_EQ(chart.chart4Title, "Veltrano - Full graph for A");
    EXPECT_EQ(chart.redrawBlock, 1);
    EXPECT_EQ(chart.redrawCount, 3u);
    EXPECT_EQ(chart.graphplot.ColumnCount(), 23);
    for (const db::LineList* list :
         {&chart.graphplayers, &chart.Activeplayergames, &chart.graphprofit})
        EXPECT_EQ(list->size(), 23u);
    EXPECT_EQ(chart.graphplayers[12], "bord:B");
    // The chart's creation left "0" in row 0 of its first ten columns.
    for (int c = 1; c < 23; ++c)
        EXPECT_EQ(chart.graphplot.Cell(c, 0), c < 10 ? "0" : "") << c;
}

TEST(PlayersChart, SlotsFollowThePlayersOfEachHand) {
    std::vector<std::string> names = {"Hero"};
    for (int i = 1; i <= 11; ++i)
        names.push_back("P" + std::to_string(i));
    Tables t(names);
    PlayersChart chart;
    const int block = FindTableBlock(chart, "T");
    // The second table needs its block before the hands are counted, so that its columns are there
    // when the first table adds rows.
    const int other = FindTableBlock(chart, "U");

    auto hand = [&](const std::vector<std::string>& active, double result) {
        t.tables.activeplayers = active;
        for (int row = 1; row < t.tables.tempspelardata.RowCount(); ++row)
            SetHandNumber(t.tables, ColProfit, row, result);
        UpdateTableBlock(chart, t.tables, block);
    };
    // Eleven players: the eleventh finds no slot.
    hand({"P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8", "P9", "P10", "P11"}, 1);
    EXPECT_EQ(chart.graphplayers[static_cast<std::size_t>(block + 10)], "P10");
    EXPECT_EQ(std::count(chart.graphplayers.begin(), chart.graphplayers.end(), "P11"), 0);
    // P2 leaves: his slot is freed and P11 takes it with a line starting at this hand.
    hand({"P1", "P3", "P4", "P5", "P6", "P7", "P8", "P9", "P10", "P11"}, 2);
    EXPECT_EQ(chart.graphplayers[static_cast<std::size_t>(block + 2)], "P11");
    // The start row is 1, the last row before this hand. The hand P11 played without a slot is
    // left out of his line, so his total is 2 and not 3.
    EXPECT_EQ(chart.Activeplayergames[static_cast<std::size_t>(block + 2)], "1");
    EXPECT_EQ(chart.graphprofit[static_cast<std::size_t>(block + 1)], "3");
    EXPECT_EQ(chart.graphprofit[static_cast<std::size_t>(block + 2)], "2");
    ASSERT_EQ(chart.graphplot.RowCount(), 3);
    // Row 1 of slot 2 held the 1 that P2 had won. It has to read 0 now, or the line of P11 would
    // begin at another player's total.
    const std::vector<std::vector<std::string>> columns = {{"0", "1", "3"}, {"0", "0", "2"}};
    for (int k = 1; k <= 2; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ((std::vector<std::string>{chart.graphplot.Cell(block + k, 0),
                                            chart.graphplot.Cell(block + k, 1),
                                            chart.graphplot.Cell(block + k, 2)}),
                  columns[static_cast<std::size_t>(k - 1)]);
    }
    // Rows added by this table leave the other table's columns empty until its next hand.
    EXPECT_EQ(chart.graphplot.Cell(other + 1, 2), "");
}

} // namespace
} // namespace veltrano::history
