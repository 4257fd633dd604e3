/*
 * Turns hand values and card pairs into display text and grid positions. HandName undoes the
 * packing of a HandValue: the quotient by CategoryMultiplier picks the phrase, and the base-13
 * digits of the remainder pick the rank words. StartingHandName supplies the text of each grid
 * cell, while StartingHandCell computes a cell's position without searching the grid, so both must
 * keep the same suited and offsuit layout.
 */
#include "eval/HandNames.h"

namespace veltrano::eval {

const std::array<std::string_view, RankCount> RankWords = {"Two",   "Three", "Four", "Five", "Six",
                                                           "Seven", "Eight", "Nine", "Ten",  "Jack",
                                                           "Queen", "King",  "Ace"};

// The rank is the position in the string, unchecked, so it must be 0..12; 8 gives 'T'.
char RankLetter(int rank) {
    constexpr std::string_view Letters = "23456789TJQKA";
    return Letters[rank];
}

std::string HandName(HandValue value) {
    const int category = value / CategoryMultiplier;
    const int rem = value % CategoryMultiplier;
    auto word = [](int rank) { return std::string(RankWords[rank]); };
    std::string text;
    switch (category) {
    case 0:
        text = word(rem / 28561) + " High";
        break;
    case 1:
        // The pair's rank is the 13^3 digit: 397657 leaves 26364, and 26364 / 2197 = 12, "a Pair
        // of Aces".
        text = "a Pair of " + word(rem / 2197) + "s";
        break;
    case 2:
        text = "Two Pair, " + word(rem / 169) + "s and " + word(rem % 169 / 13) + "s";
        break;
    case 3:
        text = "Three of a Kind, " + word(rem / 169) + "s";
        break;
    case 4:
        text = "a " + word(rem) + " High Straight";
        break;
    case 5:
        text = "a Flush, " + word(rem / 28561) + " High";
        break;
    case 6:
        text = "a Full House, " + word(rem / 13) + "s over " + word(rem % 13) + "s";
        break;
    case 7:
        text = "Four of a Kind, " + word(rem / 13) + "s";
        break;
    case 8:
        text = "a " + word(rem) + " High Straight Flush";
        break;
    default:
        text = "Five of a Kind, " + word(rem) + "s";
        break;
    }
    // Matches the finished text, so rewording case 8 or the ace's word would stop this
    // replacement.
    if (text == "a Ace High Straight Flush") {
        text = "Royal Straight Flush";
    }
    return text;
}

std::string StartingHandName(int rankA, int suitA, int rankB, int suitB) {
    const int high = rankA > rankB ? rankA : rankB;
    const int low = rankA > rankB ? rankB : rankA;
    return {RankLetter(high), RankLetter(low), suitA == suitB ? 's' : ' '};
}

const StartingHandGridTable& StartingHandGrid() {
    // Built once, on the first call; later calls return the same table.
    static const StartingHandGridTable grid = [] {
        StartingHandGridTable cells;
        for (int row = 0; row < GridSize; ++row) {
            for (int column = 0; column < GridSize; ++column) {
                const int rowRank = HighestRank - row;
                const int columnRank = HighestRank - column;
                // Suit numbers only tell suited (equal) from offsuit.
                const bool suited = column > row;
                // Row 0, column 1 gives "AKs"; row 1, column 0 gives "AK ".
                cells[row][column] = StartingHandName(rowRank, 0, columnRank, suited ? 0 : 1);
            }
        }
        return cells;
    }();
    return grid;
}

GridCell StartingHandCell(int a, int b) {
    const int rankA = IndexRanks[a];
    const int rankB = IndexRanks[b];
    const int highPos = GridPositionOfRank(rankA > rankB ? rankA : rankB);
    const int lowPos = GridPositionOfRank(rankA > rankB ? rankB : rankA);
    if (IndexSuits[a] == IndexSuits[b]) {
        // A suited pair ("AAs", only from one card given twice) is in no cell: the last cell.
        return rankA != rankB ? GridCell{highPos, lowPos} : GridCell{GridSize - 1, GridSize - 1};
    }
    // Low rank first puts offsuit hands below the diagonal; for a pair both positions are equal,
    // which lands on it.
    return {lowPos, highPos};
}

} // namespace veltrano::eval
