// Checks over every five-, six- and seven-card hand. Each runs in about a second in an optimised
// build; unoptimised builds (the sanitizer build) skip them.
#include "eval/HandEvaluator.h"
#include "eval/ReferenceEvaluator.h"

#include <gtest/gtest.h>

#include <vector>

namespace veltrano::eval {
namespace {

#ifdef __OPTIMIZE__
#define SKIP_UNLESS_OPTIMISED()
#else
// GTEST_SKIP returns from the enclosing function, so the macro has to stand directly in the test
// body, before the long loop.
#define SKIP_UNLESS_OPTIMISED() GTEST_SKIP() << "exhaustive checks need an optimised build"
#endif

using Counts = std::array<long long, 10>;

// Marks which hand values occur and counts them per category.
struct Tally {
    // One flag for each possible value. A value must lie below 10 * CategoryMultiplier, as it
    // indexes this vector directly and perCategory after the division.
    std::vector<bool> seen = std::vector<bool>(10 * CategoryMultiplier, false);
    Counts perCategory{};
    long long distinct = 0;

    void Add(HandValue value) {
        ++perCategory[value / CategoryMultiplier];
        if (!seen[value]) {
            seen[value] = true;
            ++distinct;
        }
    }
};

// Calls visit(hand, slots) for every set of `size` distinct cards, building the hand and the
// slot arrays one card at a time.
template <typename Visit> void ForEachHand(int size, Visit&& visit) {
    RankSlots ranks{};
    SuitSlots suits{};
    std::array<Hand, SlotCount> hands{};
    // A lambda cannot name itself, so it receives itself as self in order to recurse.
    auto walk = [&](auto&& self, int slot, int from) -> void {
        // The bound leaves enough cards for the open slots: with five cards, slot 1 stops at 47,
        // since 47 to 51 are the last five. Cards rise from slot to slot, so each set comes up
        // once.
        for (int card = from; card <= CardCount - (size - slot + 1); ++card) {
            ranks[slot] = IndexRanks[card];
            suits[slot] = IndexSuits[card];
            // Extends the hand kept for the previous slot, so a shared beginning is not added up
            // again for each hand.
            hands[slot] = hands[slot - 1].Plus(card);
            if (slot == size) {
                visit(hands[slot], ranks, suits);
            } else {
                self(self, slot + 1, card + 1);
            }
        }
    };
    walk(walk, 1, 0);
}

TEST(ExhaustiveTest, FiveCardHands) {
    SKIP_UNLESS_OPTIMISED();
    const HandEvaluator& evaluator = HandEvaluator::Instance();
    Tally tally;
    long long mismatches = 0;
    ForEachHand(5, [&](const Hand& hand, const RankSlots& ranks, const SuitSlots& suits) {
        const HandValue value = evaluator.Evaluate(hand);
        tally.Add(value);
        // Disagreements are summed and checked once at the end, which spares an assertion for each
        // of the 2,598,960 hands.
        mismatches += value != ReferenceEvaluateHand(ranks, suits, StageFlop);
        mismatches += value != EvaluateHand(ranks, suits, StageFlop);
    });
    EXPECT_EQ(mismatches, 0);
    // In order from high card to straight flush, royal flushes included. The last category, five
    // of a kind, needs a repeated card and stays at 0.
    const Counts textbook = {1302540, 1098240, 123552, 54912, 10200, 5108, 3744, 624, 40, 0};
    EXPECT_EQ(tally.perCategory, textbook);
    EXPECT_EQ(tally.distinct, 7462);
}

TEST(ExhaustiveTest, SixCardHands) {
    SKIP_UNLESS_OPTIMISED();
    const HandEvaluator& evaluator = HandEvaluator::Instance();
    long long hands = 0;
    long long mismatches = 0;
    ForEachHand(6, [&](const Hand& hand, const RankSlots& ranks, const SuitSlots& suits) {
        ++hands;
        mismatches += evaluator.Evaluate(hand) != ReferenceEvaluateHand(ranks, suits, StageTurn);
    });
    // The number of ways to choose 6 cards from 52, which shows that the walk missed none.
    EXPECT_EQ(hands, 20358520);
    EXPECT_EQ(mismatches, 0);
}

TEST(ExhaustiveTest, SevenCardHands) {
    SKIP_UNLESS_OPTIMISED();
    const HandEvaluator& evaluator = HandEvaluator::Instance();
    Tally tally;
    long long mismatches = 0;
    ForEachHand(7, [&](const Hand& hand, const RankSlots& ranks, const SuitSlots& suits) {
        const HandValue value = evaluator.Evaluate(hand);
        tally.Add(value);
        mismatches += value != ReferenceEvaluateHand(ranks, suits, StageRiver);
    });
    EXPECT_EQ(mismatches, 0);
    const Counts textbook = {23294460, 58627800, 31433400, 6461620, 6180020,
                             4047644,  3473184,  224848,   41584,   0};
    EXPECT_EQ(tally.perCategory, textbook);
    // Fewer than the 7462 values of five cards, because the best five of seven cannot be the
    // weakest hands: seven different ranks, for example, rule out a seven-high.
    EXPECT_EQ(tally.distinct, 4824);
}

} // namespace
} // namespace veltrano::eval
