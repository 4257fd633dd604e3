/*
 * Checks the wording of evaluated hands and the short names of two-card holdings, then ties those
 * names to the 13 by 13 starting-hand grid. Card strings pass through SlotsOf and EvaluateHand
 * before HandName puts the value into words. The grid tests build on StartingHandName: its text is
 * what the cell lookup is compared with, so a change in spelling or padding shows up in both.
 */
#include "eval/HandNames.h"

#include "eval/EvalTestSupport.h"
#include "eval/HandEvaluator.h"
#include "eval/StartingHands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>

namespace veltrano::eval {
namespace {

using test::SlotsOf;

TEST(HandNamesTest, NamesOfEvaluatedHands) {
    struct Case {
        const char* cards;
        const char* name;
    };
    // The ace ranks low in 5-4-3-2-A, so that straight is named by its five. The seven-card two
    // pair leaves its ace kicker out of the name.
    const Case cases[] = {
        {"h14 s9 k7 r5 h3", "Ace High"},
        {"h6 s6 k14 r12 h3", "a Pair of Sixs"},
        {"h13 s13 k5 r5 h2 s14 r3", "Two Pair, Kings and Fives"},
        {"h13 s13 k5 r5 h2", "Two Pair, Kings and Fives"},
        {"h8 s8 k8 r5 h2", "Three of a Kind, Eights"},
        {"h14 s2 k3 r4 h5", "a Five High Straight"},
        {"h14 s13 k12 r11 h10", "a Ace High Straight"},
        {"h8 s7 k6 r5 h4", "a Eight High Straight"},
        {"h13 h9 h7 h4 h2", "a Flush, King High"},
        {"h3 s3 k3 r2 h2", "a Full House, Threes over Twos"},
        {"h9 s9 k9 r9 h2", "Four of a Kind, Nines"},
        {"s9 s8 s7 s6 s5", "a Nine High Straight Flush"},
        {"s14 s13 s12 s11 s10", "Royal Straight Flush"},
        {"s14 s2 s3 s4 s5", "a Five High Straight Flush"},
        {"s12 s12 s12 s12 s12", "Five of a Kind, Queens"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cards);
        const auto slots = SlotsOf(c.cards);
        const auto cardCount = std::count(c.cards, c.cards + std::strlen(c.cards), ' ') + 1;
        // The stage tells EvaluateHand how far the slots are filled, so a case must hold five or
        // seven cards; six would be valued as a flop.
        const int stage = cardCount == 7 ? StageRiver : StageFlop;
        EXPECT_EQ(HandName(EvaluateHand(slots.ranks, slots.suits, stage)), c.name);
    }
    // A two-card high-card value reads its digits as five cards would.
    EXPECT_EQ(HandName(12 * 13 + 11), "Two High");
}

TEST(HandNamesTest, StartingHandNames) {
    // Ranks count from 0 for a two, so 12 is an ace and 5 a seven. Equal suits end the name in
    // "s", others in a space, and the higher rank leads whichever card comes first.
    EXPECT_EQ(StartingHandName(12, 2, 11, 2), "AKs");
    EXPECT_EQ(StartingHandName(11, 2, 12, 3), "AK ");
    EXPECT_EQ(StartingHandName(12, 0, 12, 3), "AA ");
    EXPECT_EQ(StartingHandName(5, 1, 5, 2), "77 ");
    EXPECT_EQ(StartingHandName(8, 1, 0, 1), "T2s");
    for (int rank = 0; rank < RankCount; ++rank) {
        EXPECT_EQ(StartingHandName(rank, 0, rank, 1).back(), ' ');
    }
}

TEST(HandNamesTest, GridHoldsEveryStartingHandOnce) {
    const auto& grid = StartingHandGrid();
    EXPECT_EQ(grid[0][0], "AA ");
    EXPECT_EQ(grid[0][1], "AKs");
    EXPECT_EQ(grid[1][0], "AK ");
    EXPECT_EQ(grid[11][12], "32s");
    EXPECT_EQ(grid[12][11], "32 ");
    EXPECT_EQ(grid[12][12], "22 ");
    std::set<std::string> names;
    for (const auto& row : grid) {
        names.insert(row.begin(), row.end());
    }
    // The set drops repeats, so 169 names means 13 pairs, 78 suited and 78 offsuit hands, each in
    // one cell.
    EXPECT_EQ(names.size(), 169u);
    // Scores share the grid's layout: suited hands above the diagonal, offsuit below.
    EXPECT_EQ(StartingHandScores[0][1], 98); // AKs
    EXPECT_EQ(StartingHandScores[1][0], 97); // AK offsuit
}

TEST(HandNamesTest, StartingHandCellMatchesAGridSearch) {
    const auto& grid = StartingHandGrid();
    for (int a = 0; a < CardCount; ++a) {
        for (int b = 0; b < CardCount; ++b) {
            const std::string name =
                StartingHandName(IndexRanks[a], IndexSuits[a], IndexRanks[b], IndexSuits[b]);
            // A name the grid lacks keeps this corner cell, which the lookup must then return too.
            GridCell expected{12, 12};
            for (int row = GridSize - 1; row >= 0; --row) {
                for (int column = GridSize - 1; column >= 0; --column) {
                    if (grid[row][column] == name) {
                        expected = {row, column};
                    }
                }
            }
            ASSERT_EQ(StartingHandCell(a, b), expected) << a << " " << b << " '" << name << "'";
        }
    }
}

} // namespace
} // namespace veltrano::eval
