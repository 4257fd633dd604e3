/*
 * Fills a player's counters in the database, has ShowStatistics turn them into a two-column sheet
 * of labels and figures, and compares the sheet's text. The fixture holds the tables, the sheet
 * and the settings that these tests share, and its helpers write a player's row and read the sheet
 * back. The cases cover the arithmetic and its rounding, how many rows appear for a given number
 * of games, and what is left in the sheet when the name is unknown or a counter is not a number.
 * The style thresholds are also tested directly, without a database.
 */
#include "db/PlayerStatistics.h"

#include "base/Errors.h"
#include "db/PlayerDatabase.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace veltrano::db {
namespace {

// A database with one player whose counters are given by column.
struct StatsFixture : ::testing::Test {
    DataTables tables;
    TextGrid sheet = MakeStatisticsSheet();
    StatisticsSettings settings;

    void SetUp() override {
        WriteHeaders(tables);
        // Row 1 is the first empty name cell, which FindOrAddPlayerRow would otherwise fill;
        // naming it keeps the players added by the tests out of the user's row.
        tables.spelardata.SetCell(ColName, 1, "Hero");
    }
    // Sets only the listed columns. A name already present keeps its row and its other cells; in a
    // new row an unlisted counter counts as 0.
    int Player(const std::string& name, const std::map<int, std::string>& cells) {
        const int row = FindOrAddPlayerRow(tables, name);
        for (const auto& [column, text] : cells)
            tables.spelardata.SetCell(column, row, text);
        return row;
    }
    // Copies label and figure of every row, so that one comparison also catches text in rows that
    // should be blank.
    std::vector<std::pair<std::string, std::string>> Sheet() const {
        std::vector<std::pair<std::string, std::string>> rows;
        for (int r = 0; r < StatisticsRows; ++r)
            rows.emplace_back(sheet.Cell(0, r), sheet.Cell(1, r));
        return rows;
    }
};

TEST_F(StatsFixture, AFullSheet) {
    // The street figures come from games left after folds: of 8 games, 2 folds before the flop
    // leave 6 (75%), one more leaves 5 (62.5%), and another leaves 4 (50%). With no river folds,
    // the showdown figure stays at 50%. Raises are divided by the hands of their own street, such
    // as 3/9 on the flop.
    Player("Ann", {{ColProfit, "7"},
                   {ColGames, "8"},
                   {ColPfFolds, "2"},
                   {ColPfRaises, "1"},
                   {ColFFolds, "1"},
                   {ColFRaises, "3"},
                   {ColTFolds, "1"},
                   {ColRFolds, "0"},
                   {ColFCanr, "2"},
                   {ColFCanrWin, "1"},
                   {ColTCanr, "3"},
                   {ColTCanrWin, "2"},
                   {ColWins, "3"},
                   {ColFCh1Pos, "4"},
                   {ColFCrWin, "1"},
                   {ColPfHands, "12"},
                   {ColFHands, "9"},
                   {ColTHands, "6"},
                   {ColRHands, "0"}});
    // Below Ann's 8 games, so the percentages are shown and not only the profit rows.
    settings.nogamestodefine = 5;
    ShowStatistics(tables, settings, "Ann", sheet);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Name", "Ann"},
        {"#Games", "8"},
        {"Profit", "$7"},
        {"Profit/Game", "$0.88/Game"}, // 0.875 → 87.5 → 88
        {"Win", "38%"},                // 3/8 = 37.5 → 38
        {"Showdowns Won", "75%"},      // 3 / (8 - 4)
        {"WinQuote", "9"},             // 8.75
        {"Style", "Loose/Aggressive"}, // P 8, F 75
        {"Flop", "75%"},
        {"Turn", "62%"}, // 62.5 → 62
        {"River", "50%"},
        {"Showdown", "50%"},
        {"PF-Raise", "8%"}, // 1/12 = 8.33
        {"Flop-Raise", "33%"},
        {"Turn-Raise", "0%"},
        {"River-Raise", "0%"}, // no river hands
        {"Flop-SlowPlay", "50%"},
        {"Turn-SlowPlay", "67%"},
        {"River-SlowPlay", ""}, // R-CANR 0
        {"Flop-CheckRaise", "25%"},
        {"Turn-CheckRaise", ""},
        {"River-CheckRaise", ""},
    };
    EXPECT_EQ(Sheet(), expected);
    const int row = FindPlayerRow(tables, "Ann");
    // Reading an empty counter stores "0" in it, so a cell Player never set shows whether the
    // sheet used it: R-Raises was read even though its percentage has no hands to divide by, and
    // the bluffs column was not.
    EXPECT_EQ(tables.spelardata.Cell(ColRRaises, row), "0") << "every input is read";
    EXPECT_EQ(tables.spelardata.Cell(ColBluffs, row), "");
}

// Two limits decide the length: without games only name and count appear, and below
// nogamestodefine the profit rows are added but the percentages stay blank. A limit of 0 or less
// must not let a player with no games through to the divisions.
TEST_F(StatsFixture, HowMuchIsShown) {
    const struct {
        const char* name;
        std::map<int, std::string> cells;
        int nogamestodefine;
        std::vector<std::pair<std::string, std::string>> top; // rows 0 to 4
    } cases[] = {
        {"no games", {}, 1, {{"Name", "P"}, {"#Games", "0"}, {"", ""}, {"", ""}, {"", ""}}},
        {"fewer games than needed",
         {{ColGames, "4"}, {ColProfit, "-1"}},
         5,
         {{"Name", "P"},
          {"#Games", "4"},
          {"Profit", "$-1"},
          {"Profit/Game", "$-0.25/Game"},
          {"", ""}}},
        {"three games",
         {{ColGames, "3"}, {ColProfit, "7"}},
         5,
         {{"Name", "P"},
          {"#Games", "3"},
          {"Profit", "$7"},
          {"Profit/Game", "$2.33/Game"},
          {"", ""}}},
        {"a loss over three games",
         {{ColGames, "3"}, {ColProfit, "-1"}},
         5,
         {{"Name", "P"},
          {"#Games", "3"},
          {"Profit", "$-1"},
          {"Profit/Game", "$-0.33/Game"},
          {"", ""}}},
        {"games needed set to 0 by hand, no games",
         {},
         0,
         {{"Name", "P"}, {"#Games", "0"}, {"", ""}, {"", ""}, {"", ""}}},
        {"games needed set below 0, one game",
         {{ColGames, "1"}, {ColWins, "1"}},
         -3,
         {{"Name", "P"},
          {"#Games", "1"},
          {"Profit", "$0"},
          {"Profit/Game", "$0/Game"},
          {"Win", "100%"}}},
        {"1 win in 8 games",
         {{ColGames, "8"}, {ColWins, "1"}},
         1,
         {{"Name", "P"},
          {"#Games", "8"},
          {"Profit", "$0"},
          {"Profit/Game", "$0/Game"},
          {"Win", "12%"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DataTables fresh;
        // Clears the previous P, whose counters would otherwise survive, as Player reuses a known
        // name's row. The sheet is deliberately not renewed, so the no-games case that follows a
        // loss also proves that old profit rows are wiped.
        tables = fresh;
        WriteHeaders(tables);
        Player("P", c.cells);
        settings.nogamestodefine = c.nogamestodefine;
        ShowStatistics(tables, settings, "P", sheet);
        const auto rows = Sheet();
        for (std::size_t r = 0; r < c.top.size(); ++r)
            EXPECT_EQ(rows[r], c.top[r]) << "row " << r;
        // A blank label in row 4 means the percentages are withheld, so everything from there down
        // must be blank too.
        if (c.top[4].first.empty()) {
            for (std::size_t r = 4; r < rows.size(); ++r)
                EXPECT_EQ(rows[r], std::make_pair(std::string(), std::string())) << r;
        }
    }
}

// Figures whose exact value is a decimal half go to the even neighbour, up or down, however
// the binary quotient falls; the style follows the rounded flop figure.
TEST_F(StatsFixture, ExactHalvesRoundToEven) {
    // 23/40 is exactly 57.5%, but 0.575 has no exact binary form and 0.575 * 100 comes out just
    // under 57.5, which would round to 57. The flop figure is (40 - 17)/40, and the turn figure
    // (40 - 17 - 2)/40 = 52.5%, which goes down to the even 52.
    Player("P", {{ColGames, "40"},
                 {ColWins, "23"},
                 {ColProfit, "23"},
                 {ColPfFolds, "17"},
                 {ColFFolds, "2"},
                 {ColPfRaises, "23"},
                 {ColPfHands, "40"},
                 {ColFRaises, "21"},
                 {ColFHands, "40"}});
    settings.nogamestodefine = 1;
    settings.flopThreshold = 57;
    ShowStatistics(tables, settings, "P", sheet);
    const std::vector<std::pair<int, std::string>> expected = {
        {3, "$0.58/Game"},       // 0.575
        {4, "58%"},              // 57.5 up
        {6, "6"},                // 5.75
        {7, "Loose/Aggressive"}, // F 58 is above 57 (F 57 would be tight)
        {8, "58%"},              // 57.5 up
        {9, "52%"},              // 52.5 down
        {12, "58%"},             // 57.5 up
        {13, "52%"},             // 52.5 down
    };
    for (const auto& [row, text] : expected)
        EXPECT_EQ(sheet.Cell(1, row), text) << sheet.Cell(0, row);
}

TEST_F(StatsFixture, NeverActedPreFlopGivesZeroPfRaise) {
    // The pre-flop hands counter is left empty, so the raise percentage would divide by zero; 0%
    // is expected instead. One fold in two games still gives a flop figure of 50%.
    Player("P", {{ColGames, "2"}, {ColPfFolds, "1"}});
    ShowStatistics(tables, settings, "P", sheet);
    EXPECT_EQ(sheet.Cell(1, 12), "0%");
    EXPECT_EQ(sheet.Cell(1, 8), "50%");
    EXPECT_EQ(sheet.Cell(1, 7), "Tight/Passive") << "P = 0 is below 4, F = 50 not above 50";
}

TEST_F(StatsFixture, UnknownNamesAndDuplicates) {
    for (const char* name : {"Nobody", ""}) {
        SCOPED_TRACE(name);
        // Planted so that a failed lookup has to clear old figures and not just write its message
        // in the first row.
        sheet.SetCell(1, 3, "stale");
        ShowStatistics(tables, settings, name, sheet);
        EXPECT_EQ(sheet.Cell(0, 0), "User not found");
        EXPECT_EQ(sheet.Cell(1, 0), "");
        EXPECT_EQ(sheet.Cell(1, 3), "");
    }
    Player("Twin", {{ColGames, "1"}});
    // The second row is appended by hand because FindOrAddPlayerRow would return the existing
    // Twin. The differing game counts, 1 and 6, tell which row was used.
    tables.spelardata.SetRowCount(tables.spelardata.RowCount() + 1);
    tables.spelardata.SetCell(ColName, tables.spelardata.RowCount() - 1, "Twin");
    tables.spelardata.SetCell(ColGames, tables.spelardata.RowCount() - 1, "6");
    ShowStatistics(tables, settings, "Twin", sheet);
    EXPECT_EQ(sheet.Cell(1, 1), "6") << "the later row wins";
}

TEST_F(StatsFixture, ACounterThatIsNoNumberFails) {
    Player("P", {{ColGames, "2"}, {ColWins, "x"}});
    EXPECT_THROW(ShowStatistics(tables, settings, "P", sheet), ConversionError);
    // Profit is written before the wins counter is read, so the exception leaves the rows already
    // filled in place. Callers that catch it hold a sheet that is only partly valid.
    EXPECT_EQ(sheet.Cell(1, 2), "$0") << "the sheet stays partly filled";
}

TEST(PlayingStyle, Thresholds) {
    const struct {
        double p;
        double f;
        const char* style;
    } cases[] = {
        {4, 50, "Tight/Aggressive"}, {3, 51, "Loose/Passive"}, {4, 51, "Loose/Aggressive"},
        {3, 50, "Tight/Passive"},    {0, 0, "Tight/Passive"},  {50, 100, "Loose/Aggressive"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.p) + " " + std::to_string(c.f));
        // The two limits treat equality differently: p = 4 already counts as aggressive, while f =
        // 50 is still tight and only a larger value is loose.
        EXPECT_EQ(PlayingStyle(c.p, c.f, 4, 50), c.style);
    }
}

} // namespace
} // namespace veltrano::db
