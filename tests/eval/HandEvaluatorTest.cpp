#include "eval/HandEvaluator.h"

#include "eval/EvalTestSupport.h"
#include "eval/ReferenceEvaluator.h"

#include <gtest/gtest.h>

#include <random>

namespace veltrano::eval {
namespace {

using test::SlotsOf;

constexpr int M = CategoryMultiplier;
constexpr int P4 = 28561;
constexpr int P3 = 2197;
constexpr int P2 = 169;

struct ValueCase {
    const char* cards;
    int stage;
    HandValue value;
};

// Hand values worked out by hand from the category table.
const ValueCase ValueCases[] = {
    // Pre-flop reads two cards: a pair without kickers, else high x 13 + low.
    {"h14 s13", 0, 12 * 13 + 11},
    {"h14 s14", 0, M + 12 * P3},
    {"r2 k2", 0, M},
    {"r7 r3", 0, 5 * 13 + 1},
    // Wheel and six-high straight.
    {"h14 s2 k3 r4 h5", 1, 4 * M + 3},
    {"h6 s2 k3 r4 h5", 1, 4 * M + 4},
    {"h14 s2 k3 r4 h5 h6", 2, 4 * M + 4},
    // Royal flush and a five-high straight flush.
    {"h14 h13 h12 h11 h10", 1, 8 * M + 12},
    {"s14 s2 s3 s4 s5 h9 k9", 3, 8 * M + 3},
    // Straight and flush in different cards: flush of the five highest hearts.
    {"h14 h9 h7 h4 h2 s5 k3", 3, 5 * M + 12 * P4 + 7 * P3 + 5 * P2 + 2 * 13 + 0},
    // Seven hearts: only the five highest count.
    {"h14 h13 h9 h7 h5 h4 h2", 3, 5 * M + 12 * P4 + 11 * P3 + 7 * P2 + 5 * 13 + 3},
    // Six hearts at the turn (the seventh slot is not read): the five highest count.
    {"h13 h11 h9 h6 h4 h2 s10", 2, 5 * M + 11 * P4 + 9 * P3 + 7 * P2 + 4 * 13 + 2},
    // Three pairs: the third pair's rank is the kicker when it is the highest remaining.
    {"h14 s14 h13 s13 h12 s12 k2", 3, 2 * M + 12 * P2 + 11 * 13 + 10},
    {"h5 s5 h4 s4 h3 s3 k14", 3, 2 * M + 3 * P2 + 2 * 13 + 12},
    // Two sets of trips: full house, higher trips over the lower.
    {"h9 s9 k9 h4 s4 k4 r14", 3, 6 * M + 7 * 13 + 2},
    {"h3 s3 k3 h2 s2", 1, 6 * M + 1 * 13 + 0},
    // Quads plus trips: the kicker is the trips' rank.
    {"h8 s8 k8 r8 h6 s6 k6", 3, 7 * M + 6 * 13 + 4},
    // Trips, pair and high card with kickers.
    {"h7 s7 k7 h14 s2 k9 r10", 3, 3 * M + 5 * P2 + 12 * 13 + 8},
    {"h7 s7 k14 h13 s2 k9 r10", 3, M + 5 * P3 + 12 * P2 + 11 * 13 + 8},
    {"h7 s8 k14 h13 s2 k9 r11", 3, 12 * P4 + 11 * P3 + 9 * P2 + 7 * 13 + 6},
    {"h7 s8 k14 h13 s2", 1, 12 * P4 + 11 * P3 + 6 * P2 + 5 * 13 + 0},
    // Stage 4 reads seven slots like stage 3.
    {"h7 s8 k14 h13 s2 k9 r11", 4, 12 * P4 + 11 * P3 + 9 * P2 + 7 * 13 + 6},
    // Cards given twice are counted like any card.
    {"h14 h14 h14 h14 h14", 1, 9 * M + 12},
    {"h14 h14 s14 k14 r14 s3 s4", 3, 9 * M + 12},
    {"h9 h9 s9 k9 r9 r9 s9", 3, 9 * M + 7},
    {"h14 h14 h13 h12 h11", 1, 5 * M + 12 * P4 + 12 * P3 + 11 * P2 + 10 * 13 + 9},
    {"h14 h14 s5 s6 s7", 1, M + 12 * P3 + 5 * P2 + 4 * 13 + 3},
    {"h14 h14", 0, M + 12 * P3},
};

TEST(HandEvaluatorTest, WorkedValues) {
    for (const ValueCase& c : ValueCases) {
        SCOPED_TRACE(std::string(c.cards) + " stage " + std::to_string(c.stage));
        const auto slots = SlotsOf(c.cards);
        EXPECT_EQ(ReferenceEvaluateHand(slots.ranks, slots.suits, c.stage), c.value);
        EXPECT_EQ(EvaluateHand(slots.ranks, slots.suits, c.stage), c.value);
    }
}

TEST(HandEvaluatorTest, ReadsOnlyTheStagesSlots) {
    auto slots = SlotsOf("h14 s13 h12 h11 h10 k2 s2");
    const RankSlots ranks = slots.ranks;
    const SuitSlots suits = slots.suits;
    EXPECT_EQ(EvaluateHand(slots.ranks, slots.suits, StagePreflop), 12 * 13 + 11);
    EXPECT_EQ(EvaluateHand(slots.ranks, slots.suits, StageFlop), 4 * M + 12);
    EXPECT_EQ(EvaluateHand(slots.ranks, slots.suits, StageTurn), 4 * M + 12);
    EXPECT_EQ(EvaluateHand(slots.ranks, slots.suits, StageRiver), 4 * M + 12);
    EXPECT_EQ(slots.ranks, ranks);
    EXPECT_EQ(slots.suits, suits);
}

TEST(HandEvaluatorTest, HandCategoryOf) {
    const std::pair<HandValue, int> cases[] = {
        {0, 0},          {M - 1, 0},  {M, 1},  {2 * M + 5, 2}, {8 * M + 12, 8},
        {9 * M + 12, 0}, {10 * M, 0}, {-1, 0}, {7 * M, 7},
    };
    for (auto [value, category] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(HandCategoryOf(value), category);
    }
}

TEST(HandEvaluatorTest, EveryTwoCardInputMatchesTheReference) {
    // Every rank and suit in both slots, the same card twice included.
    RankSlots ranks{};
    SuitSlots suits{};
    for (int a = 0; a < CardCount; ++a) {
        for (int b = 0; b < CardCount; ++b) {
            PutHoleCards(a, b, ranks, suits);
            ASSERT_EQ(EvaluateHand(ranks, suits, StagePreflop),
                      ReferenceEvaluateHand(ranks, suits, StagePreflop))
                << a << " " << b;
        }
    }
}

TEST(HandEvaluatorTest, RandomSlotsWithRepeatedCardsMatchTheReference) {
    // Cards drawn with replacement from a few ranks, so repeats, quads and five of a kind
    // are common; a few suits, so flushes are too.
    std::mt19937 rng(20240601);
    for (int ranksUsed : {3, 5, 13}) {
        for (int suitsUsed : {1, 2, 4}) {
            std::uniform_int_distribution<int> rank(0, ranksUsed - 1);
            std::uniform_int_distribution<int> suit(0, suitsUsed - 1);
            for (int round = 0; round < 20000; ++round) {
                RankSlots ranks{};
                SuitSlots suits{};
                for (int slot = 1; slot < SlotCount; ++slot) {
                    ranks[slot] = static_cast<std::uint8_t>(12 - rank(rng));
                    suits[slot] = static_cast<std::uint8_t>(suit(rng));
                }
                for (int stage = 0; stage <= 4; ++stage) {
                    ASSERT_EQ(EvaluateHand(ranks, suits, stage),
                              ReferenceEvaluateHand(ranks, suits, stage))
                        << "stage " << stage << " round " << round;
                }
            }
        }
    }
}

TEST(HandEvaluatorTest, HandsBuiltFromCardIndexes) {
    Hand hand;
    EXPECT_EQ(hand.CardCountHeld(), 0);
    EXPECT_TRUE(hand.Distinct());
    for (int card : {38, 46, 50, 42, 34}) {
        hand = hand.Plus(card);
    }
    EXPECT_EQ(hand.CardCountHeld(), 5);
    EXPECT_TRUE(hand.Distinct());
    EXPECT_EQ(HandEvaluator::Instance().Evaluate(hand), 8 * M + 12);
    EXPECT_FALSE(hand.Plus(38).Distinct());
    const Hand joined = Hand().Plus(0).Plus(Hand().Plus(1).Plus(2));
    const Hand oneByOne = Hand().Plus(0).Plus(1).Plus(2);
    EXPECT_EQ(joined.Key(), oneByOne.Key());
    EXPECT_EQ(joined.Mask(), oneByOne.Mask());
}

// The suit counters and the card count read right at every size, before and after the rank
// key's carry at the fifth card.
TEST(HandEvaluatorTest, SuitCountsAtEverySize) {
    Hand hand;
    std::array<int, SuitCount> suits{};
    int cards = 0;
    for (int card : {0, 1, 5, 38, 46, 50, 42}) {
        hand = hand.Plus(card);
        ++suits[IndexSuits[card]];
        ++cards;
        EXPECT_EQ(hand.CardCountHeld(), cards);
        for (int suit = 0; suit < SuitCount; ++suit) {
            EXPECT_EQ(hand.CardsOfSuit(suit), suits[suit]) << cards << " cards, suit " << suit;
        }
        EXPECT_EQ(hand.FiveOfASuit(), suits[2] >= 5) << cards << " cards";
    }
}

} // namespace
} // namespace veltrano::eval
