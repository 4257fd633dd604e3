#include "handhistory/HandCount.h"

#include "db/GridFile.h"
#include "db/PlayerDatabase.h"
#include "handhistory/Import.h"
#include "handhistory/ReaderTestSupport.h"
#include "handhistory/Readers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace veltrano::handhistory {
namespace {

using namespace db;

// A real hand of one of the fixtures, read as the import reads it.
HandHistory FixtureHand(Site site, std::string_view folder, std::string_view file,
                        const std::string& number) {
    const std::string text = FixtureText(folder, file);
    for (const HandOfFile& hand : SplitHands(text, site == Site::PokerStars ? IsPokerStarsHandStart
                                                   : site == Site::Party    ? IsPartyHandStart
                                                   : site == Site::FullTilt ? IsFullTiltHandStart
                                                                            : IsPacificHandStart)) {
        const ReadResult result = ReadHand(site, hand.text, hand.firstLine);
        if (result.hand.number != number)
            continue;
        EXPECT_EQ(result.status, ReadStatus::Counted) << result.reason << " at " << result.line;
        return result.hand;
    }
    ADD_FAILURE() << "no hand " << number << " in " << file;
    return {};
}

// A database as the program starts with: no players, the headers written.
DataTables FreshTables() {
    DataTables tables;
    WriteHeaders(tables);
    return tables;
}

// A player's figures in the database as a hand of the files counts them by the rules of the
// dealer text: the profit, and the counters (Games to R-Hands) that are not 0.
struct Figures {
    std::string name;
    double profit = 0;
    std::map<int, int> counters; // column: value
};

// The figures of a player whose one move of the hand is a fold before the flop; `profit` is
// what the blinds cost or gave him.
Figures FoldedBeforeTheFlop(std::string name, double profit = 0) {
    return {
        std::move(name), profit, {{ColGames, 1}, {ColHands, 1}, {ColPfFolds, 1}, {ColPfHands, 1}}};
}

double Number(const DataTables& tables, int column, int row) {
    const std::string& cell = tables.spelardata.Cell(column, row);
    return cell.empty() ? 0 : std::stod(cell);
}

void ExpectFigures(const DataTables& tables, const std::vector<Figures>& players) {
    for (const Figures& p : players) {
        SCOPED_TRACE(p.name);
        const int row = FindPlayerRow(tables, p.name);
        ASSERT_GE(row, 1);
        EXPECT_NEAR(Number(tables, ColProfit, row), p.profit, 1e-9);
        for (int column = ColGames; column <= ColRHands; ++column) {
            const auto it = p.counters.find(column);
            EXPECT_EQ(Number(tables, column, row), it == p.counters.end() ? 0 : it->second)
                << tables.spelardata.Cell(column, 0);
        }
    }
}

// The names of the database's rows 1 and up, in order.
std::vector<std::string> RowNames(const DataTables& tables) {
    std::vector<std::string> names;
    for (int row = 1; row < tables.spelardata.RowCount(); ++row) {
        if (!tables.spelardata.Cell(ColName, row).empty())
            names.push_back(tables.spelardata.Cell(ColName, row));
    }
    return names;
}

// A showdown hand of each site, counted into a fresh database: each player's figures worked out
// from the file line by line, the database's row 1, and the hand's key.
TEST(HandCount, ShowdownHandOfEachSiteCountsByTheDealerRules) {
    struct Case {
        std::string what;
        Site site;
        std::string_view folder;
        std::string_view file;
        std::string number;
        std::vector<Figures> players;
        std::string rowOne;                // the name row 1 takes
        std::vector<std::string> rowOrder; // every row's name in order; empty: not worked out
        std::vector<std::string> seatedWithoutRow; // seated, but no player of the hand
    };
    const Case cases[] = {
        // A 0.50 raise called by both blinds; the small blind checks first on every street with
        // two players behind him, both blinds call the flop bet without having raised, and the
        // raiser wins the showdown. The file's owner takes row 1.
        {"PokerStars showdown after first-position checks",
         Site::PokerStars,
         "pokerstars",
         "triton-iv-fl-2010.txt",
         "39691843810",
         {
             {"surething",
              1.40,
              {{ColGames, 1},
               {ColHands, 4},
               {ColPfRaises, 1},
               {ColFRaises, 1},
               {ColWins, 1},
               {ColPfHands, 1},
               {ColFHands, 1},
               {ColTHands, 1},
               {ColRHands, 1}}},
             {"SONAG777",
              -0.75,
              {{ColGames, 1},
               {ColHands, 5},
               {ColFCanr, 1},
               {ColFCh1Pos, 1},
               {ColTCh1Pos, 1},
               {ColRCh1Pos, 1},
               {ColPfHands, 1},
               {ColFHands, 2},
               {ColTHands, 1},
               {ColRHands, 1}}},
             {"medinaceli2",
              -0.75,
              {{ColGames, 1},
               {ColHands, 5},
               {ColFCanr, 1},
               {ColPfHands, 1},
               {ColFHands, 2},
               {ColTHands, 1},
               {ColRHands, 1}}},
             FoldedBeforeTheFlop("riterman"),
             FoldedBeforeTheFlop("aklsduy28"),
         },
         "surething",
         {"surething", "SONAG777", "medinaceli2", "riterman", "aklsduy28"},
         {}},
        // A flop bet, raised, called and raised again; first-position checks on the flop and
        // the turn; a pure flop call; the last raiser wins the showdown. The file names no
        // owner, so the small blind, whose rows come first, takes row 1; a seat sitting out is
        // no player of the hand.
        {"Full Tilt showdown after a raised flop",
         Site::FullTilt,
         "fulltilt",
         "dickey-5-10-limit-showdown.txt",
         "26865804439",
         {
             {"oh__pelle",
              102,
              {{ColGames, 1},
               {ColHands, 4},
               {ColFRaises, 1},
               {ColTRaises, 1},
               {ColRRaises, 1},
               {ColWins, 1},
               {ColPfHands, 1},
               {ColFHands, 1},
               {ColTHands, 1},
               {ColRHands, 1}}},
             {"lonestar98",
              -45,
              {{ColGames, 1},
               {ColHands, 7},
               {ColFRaises, 1},
               {ColTCh1Pos, 1},
               {ColPfHands, 1},
               {ColFHands, 2},
               {ColTHands, 2},
               {ColRHands, 2}}},
             {"bob from ct",
              -25,
              {{ColGames, 1},
               {ColHands, 6},
               {ColFRaises, 1},
               {ColTFolds, 1},
               {ColTCh1Pos, 1},
               {ColPfHands, 2},
               {ColFHands, 2},
               {ColTHands, 2}}},
             {"ciwei999",
              -25,
              {{ColGames, 1},
               {ColHands, 5},
               {ColPfRaises, 1},
               {ColTFolds, 1},
               {ColFCanr, 1},
               {ColPfHands, 1},
               {ColFHands, 2},
               {ColTHands, 2}}},
             {"fuhlsgold",
              -10,
              {{ColGames, 1},
               {ColHands, 3},
               {ColFFolds, 1},
               {ColFCh1Pos, 1},
               {ColPfHands, 1},
               {ColFHands, 2}}},
             FoldedBeforeTheFlop("mlcruiser"),
             FoldedBeforeTheFlop("nowhiningplease"),
             FoldedBeforeTheFlop("PreaknessPass"),
         },
         "fuhlsgold",
         {},
         {"ZXCV999"}},
        // A second small blind posted by a player coming in, a raised and re-raised flop, a
        // showdown the owner loses; the owner takes row 1.
        {"Party showdown after a re-raised flop",
         Site::Party,
         "party",
         "lhe-2011-15-30.txt",
         "10398176832",
         {
             {"Player1",
              143,
              {{ColGames, 1},
               {ColHands, 6},
               {ColFRaises, 1},
               {ColTRaises, 1},
               {ColRRaises, 1},
               {ColWins, 1},
               {ColPfHands, 2},
               {ColFHands, 2},
               {ColTHands, 1},
               {ColRHands, 1}}},
             {"Hero",
              -135,
              {{ColGames, 1},
               {ColHands, 7},
               {ColPfRaises, 1},
               {ColFRaises, 2},
               {ColPfHands, 1},
               {ColFHands, 2},
               {ColTHands, 2},
               {ColRHands, 2}}},
             FoldedBeforeTheFlop("Player2", -10),
             FoldedBeforeTheFlop("Player0"),
         },
         "Hero",
         {},
         {}},
        // Heads up, the big blind calls the flop and the turn without raising and wins the
        // showdown: calls that win. The file names no owner: the small blind takes row 1.
        {"888 heads up, calls that win",
         Site::Pacific,
         "pacific",
         "888poker-fl-2018.txt",
         "503663069",
         {
             {"Chillwill184",
              0.45,
              {{ColGames, 1},
               {ColHands, 6},
               {ColFCanr, 1},
               {ColTCanr, 1},
               {ColFCanrWin, 1},
               {ColTCanrWin, 1},
               {ColWins, 1},
               {ColPfHands, 1},
               {ColFHands, 2},
               {ColTHands, 2},
               {ColRHands, 1}}},
             {"uyangau",
              -0.49,
              {{ColGames, 1},
               {ColHands, 4},
               {ColFRaises, 1},
               {ColTRaises, 1},
               {ColPfHands, 1},
               {ColFHands, 1},
               {ColTHands, 1},
               {ColRHands, 1}}},
         },
         "uyangau",
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HandHistory hand = FixtureHand(c.site, c.folder, c.file, c.number);
        DataTables tables = FreshTables();
        EXPECT_EQ(CountHandHistory(tables, hand, 0, nullptr), CountOutcome::Counted);
        ExpectFigures(tables, c.players);
        EXPECT_EQ(tables.spelardata.Cell(ColName, 1), c.rowOne);
        EXPECT_EQ(RowNames(tables).size(), c.players.size());
        if (!c.rowOrder.empty()) {
            EXPECT_EQ(RowNames(tables), c.rowOrder);
        }
        for (const std::string& name : c.seatedWithoutRow)
            EXPECT_EQ(FindPlayerRow(tables, name), 0) << name;
        EXPECT_EQ(tables.handkeys.Count(), 1u);
        EXPECT_TRUE(IsKnownHand(tables, SiteKey(c.site), c.number));
    }
}

// A tournament hand: the flop is check-raised by the small blind, who wins the showdown. At
// the flop the dealer text's rule gives the big blind back to the last player named so far
// (Player12, the last to act before the flop) and half of it to the one before him (Player2).
TEST(HandCount, TournamentCheckRaiseCountedWithPlayMoneyOn) {
    const HandHistory hand =
        FixtureHand(Site::PokerStars, "pokerstars", "fpp-tournament-fl-2010.txt", "46599459989");
    ASSERT_TRUE(hand.tournament);
    DataTables tables = FreshTables();
    std::string reason;
    EXPECT_EQ(CountHandHistory(tables, hand, 0, nullptr, &reason), CountOutcome::Skipped);
    EXPECT_NE(reason.find("tournament"), std::string::npos) << reason;
    EXPECT_EQ(RowNames(tables), std::vector<std::string>{});
    EXPECT_EQ(tables.handkeys.Count(), 0u);

    EXPECT_EQ(CountHandHistory(tables, hand, 1, nullptr), CountOutcome::Counted);
    ExpectFigures(
        tables,
        {
            {"Player8",
             1000,
             {{ColGames, 1},
              {ColHands, 7},
              {ColFRaises, 1},
              {ColTRaises, 1},
              {ColWins, 1},
              {ColFCh1Pos, 1},
              {ColRCh1Pos, 1},
              {ColFCrWin, 1},
              {ColPfHands, 1},
              {ColFHands, 2},
              {ColTHands, 2},
              {ColRHands, 2}}},
            {"Player3",
             -450,
             {{ColGames, 1},
              {ColHands, 7},
              {ColFRaises, 1},
              {ColPfHands, 1},
              {ColFHands, 2},
              {ColTHands, 2},
              {ColRHands, 2}}},
            {"Player13",
             -450,
             {{ColGames, 1},
              {ColHands, 5},
              {ColTRaises, 1},
              {ColRRaises, 1},
              {ColFCanr, 1},
              {ColPfHands, 1},
              {ColFHands, 2},
              {ColTHands, 1},
              {ColRHands, 1}}},
            {"Player9",
             -50,
             {{ColGames, 1},
              {ColHands, 3},
              {ColFFolds, 1},
              {ColFCh1Pos, 1},
              {ColPfHands, 1},
              {ColFHands, 2}}},
            {"Player12",
             0,
             {{ColGames, 1}, {ColHands, 2}, {ColFFolds, 1}, {ColPfHands, 1}, {ColFHands, 1}}},
            FoldedBeforeTheFlop("Player2", 25),
            FoldedBeforeTheFlop("Player0"),
            FoldedBeforeTheFlop("Player6"),
        });
    EXPECT_EQ(tables.spelardata.Cell(ColName, 1), "Player9");
}

TEST(HandCount, PlayMoneyCountedOnlyWithPlayMoneyOn) {
    const HandHistory cash =
        FixtureHand(Site::PokerStars, "pokerstars", "triton-iv-fl-2010.txt", "39691843810");
    // The same hand at a play-money table: the stakes and amounts without a currency.
    const std::string text =
        ReplaceAll(Replace(SplitHands(FixtureText("pokerstars", "triton-iv-fl-2010.txt"),
                                      IsPokerStarsHandStart)[3]
                               .text,
                           " USD)", ")"),
                   "$", "");
    const ReadResult read = ReadHand(Site::PokerStars, text, 126);
    ASSERT_EQ(read.status, ReadStatus::Counted) << read.reason;
    ASSERT_EQ(read.hand.number, cash.number);
    ASSERT_TRUE(read.hand.playMoney);

    DataTables tables = FreshTables();
    std::string reason;
    EXPECT_EQ(CountHandHistory(tables, read.hand, 0, nullptr, &reason), CountOutcome::Skipped);
    EXPECT_NE(reason.find("play money"), std::string::npos) << reason;
    EXPECT_EQ(RowNames(tables), std::vector<std::string>{});
    EXPECT_FALSE(IsKnownHand(tables, 'S', cash.number));

    EXPECT_EQ(CountHandHistory(tables, read.hand, 1, nullptr), CountOutcome::Counted);
    DataTables counted = FreshTables();
    ASSERT_EQ(CountHandHistory(counted, cash, 0, nullptr), CountOutcome::Counted);
    EXPECT_EQ(GridFileText(tables.spelardata), GridFileText(counted.spelardata));
}

TEST(HandCount, AHandCountedTwiceIsKnownAndChangesNothing) {
    const HandHistory hands[] = {
        FixtureHand(Site::PokerStars, "pokerstars", "triton-iv-fl-2010.txt", "39691143951"),
        FixtureHand(Site::Party, "party", "lhe-2011-15-30.txt", "10398176832"),
        FixtureHand(Site::FullTilt, "fulltilt", "dickey-5-10-limit-showdown.txt", "26865804439"),
        FixtureHand(Site::Pacific, "pacific", "888poker-fl-2018.txt", "503663104"),
    };
    for (const HandHistory& hand : hands) {
        SCOPED_TRACE(SiteName(hand.site));
        DataTables tables = FreshTables();
        ASSERT_EQ(CountHandHistory(tables, hand, 0, nullptr), CountOutcome::Counted);
        const std::string players = GridFileText(tables.spelardata);
        const std::string profits = GridFileText(tables.newgraphprofit);
        EXPECT_EQ(CountHandHistory(tables, hand, 0, nullptr), CountOutcome::Known);
        EXPECT_EQ(GridFileText(tables.spelardata), players);
        EXPECT_EQ(GridFileText(tables.newgraphprofit), profits);
        EXPECT_EQ(tables.handkeys.Count(), 1u);
    }
}

// A file's hand under the number of a different hand counted before (other players or
// actions) is not counted either, and is named; the hand counted under it is told apart by its
// print, which the journal and the data files keep (see the data folder's tests).
TEST(HandCount, ADifferentHandUnderAKnownNumberIsNamedAndNotCounted) {
    const HandHistory counted =
        FixtureHand(Site::PokerStars, "pokerstars", "triton-iv-fl-2010.txt", "39691143951");
    HandHistory other =
        FixtureHand(Site::PokerStars, "pokerstars", "triton-iv-fl-2010.txt", "39691843810");
    other.number = counted.number;
    HandHistory oneActionMore = counted;
    oneActionMore.actions.back().amount += 1;

    DataTables tables = FreshTables();
    ASSERT_EQ(CountHandHistory(tables, counted, 0, nullptr), CountOutcome::Counted);
    const std::string players = GridFileText(tables.spelardata);
    for (const HandHistory* hand : {&other, &oneActionMore}) {
        std::string reason;
        EXPECT_EQ(CountHandHistory(tables, *hand, 0, nullptr, &reason), CountOutcome::Different);
        EXPECT_EQ(reason, "PokerStars hand #39691143951");
    }
    EXPECT_EQ(CountHandHistory(tables, counted, 0, nullptr), CountOutcome::Known);
    EXPECT_EQ(GridFileText(tables.spelardata), players);

    ImportSummary summary;
    summary.Add(CountOutcome::Different, "PokerStars hand #39691143951");
    const std::vector<std::string> lines = summary.Lines();
    EXPECT_NE(std::ranges::find(lines, "  PokerStars hand #39691143951"), lines.end());
}

// Hand numbers are the sites' own: the same number of two sites is two hands.
TEST(HandCount, TheSameNumberOfTwoSitesIsCountedTwice) {
    const HandHistory stars =
        FixtureHand(Site::PokerStars, "pokerstars", "triton-iv-fl-2010.txt", "39691843810");
    HandHistory party = stars;
    party.site = Site::Party;

    DataTables tables = FreshTables();
    ASSERT_EQ(CountHandHistory(tables, stars, 0, nullptr), CountOutcome::Counted);
    EXPECT_EQ(CountHandHistory(tables, party, 0, nullptr), CountOutcome::Counted);
    EXPECT_EQ(tables.handkeys.Count(), 2u);
    const int row = FindPlayerRow(tables, "surething");
    ASSERT_GE(row, 1);
    EXPECT_EQ(Number(tables, ColGames, row), 2);
    EXPECT_NEAR(Number(tables, ColProfit, row), 2.80, 1e-9);
    EXPECT_EQ(Number(tables, ColWins, row), 2);
    EXPECT_EQ(CountHandHistory(tables, party, 0, nullptr), CountOutcome::Known);
    EXPECT_EQ(CountHandHistory(tables, stars, 0, nullptr), CountOutcome::Known);
}

// The owner of the file ("Dealt to") names the user's own row of an empty database, even when
// he only folds; a row 1 already named keeps its name.
TEST(HandCount, TheFileOwnerTakesRowOneOfAnEmptyDatabase) {
    const HandHistory hand =
        FixtureHand(Site::PokerStars, "pokerstars", "triton-iv-fl-2010.txt", "39691143951");
    ASSERT_EQ(hand.hero, "surething");
    {
        DataTables tables = FreshTables();
        ASSERT_EQ(CountHandHistory(tables, hand, 0, nullptr), CountOutcome::Counted);
        EXPECT_EQ(tables.spelardata.Cell(ColName, 1), "surething");
        EXPECT_EQ(FindPlayerRow(tables, "surething"), 1);
        EXPECT_EQ(Number(tables, ColPfFolds, 1), 1);
        EXPECT_EQ(Number(tables, ColGames, 1), 1);
        EXPECT_EQ(RowNames(tables).size(), 6u);
    }
    {
        DataTables tables = FreshTables();
        tables.spelardata.SetCell(ColName, 1, "me");
        ASSERT_EQ(CountHandHistory(tables, hand, 0, nullptr), CountOutcome::Counted);
        EXPECT_EQ(tables.spelardata.Cell(ColName, 1), "me");
        EXPECT_GT(FindPlayerRow(tables, "surething"), 1);
        EXPECT_EQ(Number(tables, ColGames, 1), 0);
    }
}

} // namespace
} // namespace veltrano::handhistory
