#pragma once

#include "eval/Cards.h"

#include <array>
#include <string>
#include <string_view>

namespace veltrano::eval {

// The English word of each rank number ("Two" .. "Ace").
extern const std::array<std::string_view, RankCount> RankWords;

// The letter of a rank number: "2".."9", "T", "J", "Q", "K", "A".
char RankLetter(int rank);

// The English description of a hand value ("a Pair of Sixs", "Royal Straight Flush"). The
// tie-break digits are read as for a hand of five or more cards.
std::string HandName(HandValue value);

// The three-character name of a two-card starting hand: higher rank letter, lower rank letter,
// then "s" for equal suits or a blank ("AKs", "AK ", "AA ").
std::string StartingHandName(int rankA, int suitA, int rankB, int suitB);

// Rows and columns of the starting-hand grid run over the ranks from ace (0) to deuce (12).
constexpr int GridSize = 13;
constexpr int GridPositionOfRank(int rank) {
    return HighestRank - rank;
}

// The starting-hand grid: pairs on the diagonal, suited hands above it (row's rank first),
// offsuit hands below it (column's rank first). Every starting hand occurs once.
using StartingHandGridTable = std::array<std::array<std::string, GridSize>, GridSize>;
const StartingHandGridTable& StartingHandGrid();

struct GridCell {
    int row = 0;
    int column = 0;
    friend bool operator==(const GridCell&, const GridCell&) = default;
};

// The grid cell that holds the starting-hand name of card indexes a and b (any order); the
// "22 " cell (12, 12) when no cell holds it (a card given twice).
GridCell StartingHandCell(int a, int b);

} // namespace veltrano::eval
