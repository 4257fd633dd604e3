#pragma once

#include "eval/Cards.h"
#include "eval/HandNames.h"

#include <array>
#include <cstdint>

namespace veltrano::eval {

template <typename T> using CardMatrix = std::array<std::array<T, CardCount>, CardCount>;
// One value per cell of the starting-hand grid.
using CellWeightTable = std::array<std::array<double, GridSize>, GridSize>;

// The model of the opponents' possible holdings: one cell per pair of card indexes {i, j}, both
// triangles kept equal; cells with i == j mean nothing. Fixed storage, allocated once by its
// owner (about 70 KB).
struct OddsModel {
    CardMatrix<HandValue> handValueMatrix{};     // value of {i, j} with the current board
    CardMatrix<double> strengthMatrix{};         // share 0..1 of live holdings that {i, j} beats
    CardMatrix<double> weightMatrix{};           // likelihood 0..1 that an opponent holds {i, j}
    CardMatrix<std::int32_t> startScoreMatrix{}; // starting-hand score 1..99 of {i, j}
    // Per starting-hand grid cell, the largest weight of its holdings.
    CellWeightTable cellWeightTable{};
    // Left by FillStrengths for WeightByBetting: each strength it wrote, once, and each pair's
    // place in that list. A cell whose strength was changed since is taken as it is.
    std::array<double, CardCount*(CardCount - 1) / 2> strengthList{};
    int strengthCount = 0;
    CardMatrix<std::uint16_t> strengthPlaceMatrix{};
};

// Counts per hand category as read by HandCategoryOf (0 high card or five of a kind .. 8).
using CategoryCounts = std::array<std::int32_t, 9>;

// Weighted or counted outcomes of one hand value against the live holdings.
struct Outcomes {
    double wins = 0;
    double ties = 0;
    double losses = 0;
};

// Sets every weight to 1.0 (done before each weighting pass).
void ResetWeights(OddsModel& model);

// Writes the starting-hand score of every pair into startScoreMatrix and clears
// cellWeightTable. Run once at start-up.
void FillStartingScores(OddsModel& model);

// For every pair {i, j}, the value of i and j as hole cards over board slots 3..n of ranks and
// suits at the given stage, into handValueMatrix. Pairs that overlap the board are valued too
// (as the evaluator values a card given twice). The caller's arrays are not changed.
void FillHandValues(OddsModel& model, const RankSlots& ranks, const SuitSlots& suits, int stage);

// Outcomes of the value against handValueMatrix over every pair that uses none of the card
// indexes in slots 1..7: a lower cell is a win, an equal one a tie, a higher one a loss.
// Slots beyond the street must hold a value that is no card index (NoCard).
Outcomes CountOutcomes(const OddsModel& model, const IndexSlots& indexes, HandValue value);

// For every pair, strengthMatrix := (wins + ties / 2) / (wins + ties + losses) of its value
// (CountOutcomes); cells keep their value when no pair is live.
void FillStrengths(OddsModel& model, const IndexSlots& indexes);

// Multiplies every weight by its cell's strength raised to the power a x b and returns the
// largest weight. A negative product counts as 0 and a strength above 1 as 1, so every weight
// stays within 0..1.
double WeightByBetting(OddsModel& model, double a, double b);

// Bends the weights by the starting-hand scores: weight := score^x / 100^x x weight /
// largestWeight with x the looseness exponent at Round(flopShare x 100) (0..1, clamped), and
// records the largest weight per grid cell in cellWeightTable (cleared first). With
// largestWeight <= 0 no weight changes.
void PrepareWeights(OddsModel& model, double flopShare, double largestWeight);

// PrepareWeights at a looseness position 0..100 (clamped) that the caller has rounded itself,
// for a flop share known as a ratio of counts.
void PrepareWeightsAtPosition(OddsModel& model, int position, double largestWeight);

// The weighted chance 0..1 that the value is best now: (win + tie / 2) / (win + tie + loss)
// over the holdings live against slots 1..7. When the live holdings weigh nothing at all, every
// holding counts with weight 1.0; 0 when no holding is live.
double WeightedShowdownChance(const OddsModel& model, const IndexSlots& indexes, HandValue value);

// The weighted chance 0..1 that the user, behind or tied now (value against handValueMatrix),
// is ahead or tied after one more card: stage 1 draws the turn into slot 6, stage 2 the river
// into slot 7. The arrays hold the user's hand with the board. 0 at any other stage or when
// no holding behind or tied carries weight.
double DrawChance(const OddsModel& model, int stage, HandValue value, const RankSlots& ranks,
                  const SuitSlots& suits, const IndexSlots& indexes);

// DrawChance with every coming card evaluated on its own: the same sums in the same order,
// slower; kept as the plain form that DrawChance is checked against.
double DrawChanceEveryCard(const OddsModel& model, int stage, HandValue value,
                           const RankSlots& ranks, const SuitSlots& suits,
                           const IndexSlots& indexes);

// The chance 0..1 to win: h + (1 - h) x d, with h the weighted showdown chance of the user's
// hole cards (slots 1 and 2 of indexes, valued in handValueMatrix) and d the draw chance on the
// flop (stage 1) and turn (stage 2), 0 on other stages.
double WeightedWinChance(const OddsModel& model, int stage, const IndexSlots& indexes,
                         const RankSlots& ranks, const SuitSlots& suits);

// Which cards come next: one river card on the turn, one turn card on the flop, or every pair
// of turn and river cards on the flop.
enum class NextCards { River, Turn, TurnAndRiver };

// Counts the user's hand category for every card (or pair of cards) still to come, and returns
// how many were tried (46, 47 or 1081 with distinct known cards). Excluded are the card
// indexes of slots 1..6 (River) or 1..5 (Turn, TurnAndRiver).
int NextCardCategories(NextCards variant, const RankSlots& ranks, const SuitSlots& suits,
                       const IndexSlots& indexes, CategoryCounts& counts);

} // namespace veltrano::eval
