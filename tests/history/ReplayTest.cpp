// Recorded dealer text of each room family, played into a program as a table window shows it.

#include "db/GridFile.h"
#include "history/HistoryTestSupport.h"

namespace veltrano::cli {
namespace {

using capture::RoomFamily;

// The close of a hand writes these cells of every player of the hand table.
const std::string Closed = " #Wins=0 F-CH1POS=0 T-CH1POS=0 R-CH1POS=0 F-CANR=0 T-CANR=0 R-CANR=0";

struct FamilyCase {
    const char* name;
    ReplayTable table;
    const char* fixture;
    // Ids as the program stores them, cut to 12 characters. The nine-digit Party ids are shorter
    // than that, so the blank and the first two letters of the next word are taken along.
    std::vector<std::string> games;
    std::vector<std::vector<std::string>> rows; // spelardata rows 1 and up
};

std::vector<FamilyCase> FamilyCases() {
    using test::PlayerRow;
    // PlayerRow assigns the cells one after the other, so text behind Closed is there to override
    // it: Closed gives #Wins=0 and a following #Wins=1 leaves 1. The four Party profits add up to
    // 0, -8 - 1 + 16 - 7, so a changed profit there needs a matching change in another row.
    return {
        {"party: blinds-only folds, check-raise, slow-play, chat line, a player leaving",
         {RoomFamily::Party, "Table Sydney - $2/$4 Texas Hold'em - Good Luck Hero!", "", "", ""},
         "party.txt",
         // A Party hand-start line is also its game-id line: the id found after a hand's start
         // is the next hand's.
         {"100000002 st", "100000003 st", "100000004 st"},
         {
             PlayerRow("", "Hero",
                       "Profit=-8 Games=3 Hands=7 PF-Folds=1 F-Folds=1 F-Raises=1 T-Folds=1 "
                       "PF-Hands=3 F-Hands=3 T-Hands=1" +
                           Closed),
             PlayerRow("0", "Ann",
                       "Profit=-1 Games=3 Hands=10 PF-Folds=1 PF-Hands=3 F-Hands=3 T-Hands=2 "
                       "R-Hands=2 #Wins=1 F-CH1POS=0 T-CH1POS=0 R-CH1POS=0 F-CANR=2 T-CANR=1 "
                       "R-CANR=1 F-CANRwin=1 T-CANRwin=0 R-CANRwin=1"),
             PlayerRow("0", "Bob",
                       "Profit=16 Games=3 Hands=7 PF-Folds=2 F-Raises=1 T-Raises=1 PF-Hands=3 "
                       "F-Hands=2 T-Hands=1 R-Hands=1 #Wins=1 F-CH1POS=1 T-CH1POS=0 R-CH1POS=0 "
                       "F-CANR=0 T-CANR=0 R-CANR=0 F-CANRwin=0 T-CANRwin=0 R-CANRwin=0 "
                       "F-CRwin=1 T-CRwin=0"),
             PlayerRow("0", "Cid",
                       "Profit=-7 Games=3 Hands=8 PF-Raises=1 F-Folds=1 F-Raises=1 R-Raises=1 "
                       "PF-Hands=3 F-Hands=3 T-Hands=1 R-Hands=1 #Wins=0 F-CH1POS=1 T-CH1POS=0 "
                       "R-CH1POS=0 F-CANR=0 T-CANR=0 R-CANR=0"),
         }},
        {"prima tournament: blinds back at the flop, all-in, timed-out fold, two chat lines",
         {RoomFamily::Prima, "Expekt - 10/20 Hold'em Tourney [9] - Hero - Table",
          "Trny: 123 Level 1 (10/20)", "", ""},
         "prima_tournament.txt",
         {"200000000001", "200000000002"},
         {
             PlayerRow("", "Hero",
                       "Profit=200 Games=2 Hands=5 F-Raises=1 PF-Hands=2 F-Hands=1 T-Hands=1 "
                       "R-Hands=1 F-CANRwin=0 T-CANRwin=0 R-CANRwin=0" +
                           Closed + " #Wins=1"),
             PlayerRow("0", "Ann",
                       "Profit=-200 Games=2 Hands=4 PF-Raises=1 F-Folds=1 PF-Hands=2 F-Hands=2" +
                           Closed + " F-CH1POS=1"),
             PlayerRow("0", "Bob",
                       "Profit=30 Games=2 Hands=6 PF-Folds=1 PF-Hands=2 F-Hands=2 T-Hands=1 "
                       "R-Hands=1 T-CANRwin=0 R-CANRwin=0" +
                           Closed + " #Wins=1 F-CANR=1 F-CANRwin=1"),
         }},
        {"paradise fixed limit: amounts written in, it is yours, showdown win",
         {RoomFamily::Paradise, "$2/$4 Hold'em - Aruba (connected from 10.0.0.7)", "", "", "Hero"},
         "paradise_fixed_limit.txt",
         {"300000000001", "300000000002"},
         {
             PlayerRow("", "Hero",
                       "Profit=-10 Games=2 Hands=7 PF-Raises=1 F-Raises=1 T-Folds=2 PF-Hands=2 "
                       "F-Hands=3 T-Hands=2" +
                           Closed),
             PlayerRow("0", "Ann",
                       "Profit=18 Games=2 Hands=8 F-Raises=1 T-Raises=1 PF-Hands=2 F-Hands=3 "
                       "T-Hands=2 R-Hands=1 F-CANRwin=0 T-CANRwin=1 R-CANRwin=0" +
                           Closed + " #Wins=1 T-CANR=1"),
             PlayerRow("0", "Bob",
                       "Profit=-8 Games=2 Hands=5 PF-Folds=1 T-Raises=1 PF-Hands=2 F-Hands=1 "
                       "T-Hands=1 R-Hands=1" +
                           Closed + " F-CH1POS=1"),
         }},
    };
}

std::size_t Replay(program::Program& program, platform::SimulatedDesktop& desktop,
                   const ReplayTable& table, const std::string& text) {
    // Each call builds its own TableReplay, so a second call stands for the same table watched
    // anew, with nothing carried over from the earlier replay but what the program itself keeps.
    TableReplay replay(program, desktop, table);
    // EXPECT is needed here, as the ASSERT macros cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(replay.TableFound());
    std::size_t counted = 0;
    EXPECT_TRUE(replay.Play(text, [&](const std::string&) { ++counted; }));
    return counted;
}

TEST(Replay, EachFamilysFixtureCountsEveryHandOnceByTheRules) {
    for (const FamilyCase& c : FamilyCases()) {
        SCOPED_TRACE(c.name);
        // Each family gets its own folder, because the saved games list and database would
        // otherwise carry over into the next case.
        test::TempFolder folder;
        const std::string text = test::ReadHistoryFixture(c.fixture);
        {
            // The first program lives in its own block, so it is saved and destroyed before the
            // second one opens the same folder.
            platform::SimulatedDesktop desktop;
            test::ScriptedPrompt prompt;
            program::Program program(folder.Path(), desktop, prompt);
            program::CreateProgram(program);
            EXPECT_EQ(Replay(program, desktop, c.table, text), c.games.size());
            // The streamed text is evaluated only when the check fails, so front() is not called
            // on an empty list.
            EXPECT_TRUE(prompt.shown.empty()) << prompt.shown.front().text;
            EXPECT_EQ(program.data.scannedgames.Lines(), c.games);
            // Row 0 holds the headers, hence the + 1. A mismatch has to end the test, as the loop
            // below reads one grid row for each expected row.
            ASSERT_EQ(program.data.spelardata.RowCount(), static_cast<int>(c.rows.size()) + 1);
            // An empty counter reads as 0, and the opponent panel reads (and so fills in) the
            // counters of the players at the table: compare counts, not which cells were read.
            auto counts = [](std::vector<std::string> row) {
                // Starting at column 2 leaves tag and name as they are, so an empty tag still
                // differs from 0.
                for (std::size_t col = 2; col < row.size(); ++col) {
                    if (row[col].empty())
                        row[col] = "0";
                }
                return row;
            };
            for (std::size_t r = 0; r < c.rows.size(); ++r)
                EXPECT_EQ(counts(test::RowOf(program.data.spelardata, static_cast<int>(r) + 1)),
                          counts(c.rows[r]))
                    << "row " << r + 1;

            // The same text again, at the same run: nothing new.
            const db::TextGrid before = program.data.spelardata;
            EXPECT_EQ(Replay(program, desktop, c.table, text), 0u);
            // Compared without the zero filling, so even a counter that went from empty to 0 in
            // the second run would show.
            EXPECT_EQ(program.data.spelardata, before);
            // Saving has to come before the block ends, as the restart below depends on what is in
            // the folder.
            program::SaveAll(program);
        }
        // After a restart the games list still knows every hand.
        platform::SimulatedDesktop desktop;
        test::ScriptedPrompt prompt;
        program::Program program(folder.Path(), desktop, prompt);
        program::CreateProgram(program);
        const db::TextGrid loaded = program.data.spelardata;
        EXPECT_EQ(Replay(program, desktop, c.table, text), 0u);
        EXPECT_EQ(program.data.spelardata, loaded);
        EXPECT_EQ(program.data.scannedgames.Lines(), c.games);
    }
}

TEST(Replay, PartyProfitSeriesAndPlayersChart) {
    test::TempFolder folder;
    platform::SimulatedDesktop desktop;
    test::ScriptedPrompt prompt;
    program::Program program(folder.Path(), desktop, prompt);
    program::CreateProgram(program);
    // This is a copy because the vector returned by FamilyCases() is gone at the end of the
    // statement; a reference into it would dangle.
    const FamilyCase party = FamilyCases()[0];
    Replay(program, desktop, party.table, test::ReadHistoryFixture(party.fixture));

    const db::TextGrid& series = program.data.newgraphprofit;
    ASSERT_EQ(series.RowCount(), 5);
    EXPECT_EQ(series.Cell(0, 0), "");
    // A series starts at 0 and then gives the total after each hand: Hero came out even in the
    // first, lost 6 in the second and 2 in the third. Across the four players the totals after any
    // one hand add up to 0.
    EXPECT_EQ(series.Cell(0, 1), " 0 0 -6 -8 ");
    EXPECT_EQ(series.Cell(0, 2), " 0 -1 -11 -1 ");
    EXPECT_EQ(series.Cell(0, 3), " 0 -2 16 16 ");
    EXPECT_EQ(series.Cell(0, 4), " 0 3 1 -7 ");

    const history::PlayersChart& chart = program.scan.chart;
    EXPECT_EQ(chart.chart4Title, "Veltrano - Full graph for Table Sydney");
    // Index 0 belongs to no block, index 1 is the border and the ten slots follow. Slots do not
    // follow the database rows: Hero is in slot 3 though his row is 1.
    const db::LineList players = {
        "", "bord:Table Sydney", "Ann", "Bob", "Hero", "Cid", "", "", "", "", "", ""};
    EXPECT_EQ(chart.graphplayers, players);
    EXPECT_EQ(chart.Activeplayergames,
              db::LineList({"", "", "0", "0", "0", "0", "", "", "", "", "", ""}));
    EXPECT_EQ(chart.graphprofit,
              db::LineList({"", "", "-1", "16", "-8", "-7", "0", "0", "0", "0", "0", "0"}));
    // The start row and one row for each of the three hands.
    ASSERT_EQ(chart.graphplot.RowCount(), 4);
    ASSERT_EQ(chart.graphplot.ColumnCount(), 12);
    // Listed by slot: Ann, Bob, Hero, Cid and one unused slot, which holds zeros. The numbers
    // match the profit series above because the database began empty, so both start from 0.
    const std::vector<std::vector<std::string>> slotColumns = {{"0", "-1", "-11", "-1"},
                                                               {"0", "-2", "16", "16"},
                                                               {"0", "0", "-6", "-8"},
                                                               {"0", "3", "1", "-7"},
                                                               {"0", "0", "0", "0"}};
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        std::vector<std::string> column;
        for (int r = 0; r < 4; ++r)
            column.push_back(chart.graphplot.Cell(1 + k, r));
        EXPECT_EQ(column, slotColumns[static_cast<std::size_t>(k - 1)]);
    }
    EXPECT_EQ(chart.redrawBlock, 1);
    EXPECT_EQ(program.scan.handsCounted, 3u);
}

TEST(Replay, AHandIsCountedWhenTheNextStartsNotBefore) {
    test::TempFolder folder;
    platform::SimulatedDesktop desktop;
    test::ScriptedPrompt prompt;
    program::Program program(folder.Path(), desktop, prompt);
    program::CreateProgram(program);
    const FamilyCase prima = FamilyCases()[1];
    const std::string text = test::ReadHistoryFixture(prima.fixture);
    // The search begins at 1 to pass over a hand start at the very beginning of the text. Without
    // a second one find would give npos, and the later substr from there would throw.
    const std::size_t secondStart = text.find("> Starting new hand", 1);
    // One replay takes both pieces, because the hand left open by the first has to be closed by
    // the text of the second.
    TableReplay replay(program, desktop, prima.table);
    std::vector<std::string> ids;
    auto record = [&](const std::string& id) { ids.push_back(id); };
    EXPECT_TRUE(replay.Play(text.substr(0, secondStart), record));
    EXPECT_TRUE(ids.empty()) << "one hand start only";
    // The headers, row 1 and one row more: a player is entered while the hand is still running,
    // before it is counted.
    EXPECT_EQ(program.data.spelardata.RowCount(), 3) << "the small blind is known already";
    EXPECT_TRUE(replay.Play(text.substr(secondStart), record));
    EXPECT_EQ(ids, (std::vector<std::string>{"200000000001", "200000000002"}));
}

} // namespace
} // namespace veltrano::cli
