#include "eval/Odds.h"

#include "eval/EvalTestSupport.h"
#include "eval/HandEvaluator.h"
#include "eval/ReferenceEvaluator.h"
#include "eval/StartingHands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

namespace veltrano::eval {
namespace {

using test::Card;
using test::Slots;
using test::SlotsOf;

bool Shares(int i, int j, const IndexSlots& indexes, int last) {
    for (int slot = 1; slot <= last; ++slot) {
        if (indexes[slot] == i || indexes[slot] == j) {
            return true;
        }
    }
    return false;
}

// The catch-up chance straight from its definition, with the reference evaluator.
double DrawChanceByDefinition(const OddsModel& model, int stage, HandValue value,
                              const Slots& slots) {
    const int known = stage == StageFlop ? 5 : 6;
    double now[3] = {};
    double after[3][3] = {};
    Slots user = slots;
    Slots opp = slots;
    for (int i = 0; i < CardCount; ++i) {
        for (int j = i + 1; j < CardCount; ++j) {
            if (Shares(i, j, slots.indexes, known)) {
                continue;
            }
            PutHoleCards(i, j, opp.ranks, opp.suits);
            const HandValue other = model.handValueMatrix[i][j];
            const int r = value > other ? 0 : value == other ? 1 : 2;
            const double w = model.weightMatrix[i][j];
            for (int k = 0; k < CardCount; ++k) {
                if (k == i || k == j || Shares(k, k, slots.indexes, known)) {
                    continue;
                }
                user.ranks[known + 1] = opp.ranks[known + 1] = IndexRanks[k];
                user.suits[known + 1] = opp.suits[known + 1] = IndexSuits[k];
                const HandValue u = ReferenceEvaluateHand(user.ranks, user.suits, stage + 1);
                const HandValue o = ReferenceEvaluateHand(opp.ranks, opp.suits, stage + 1);
                now[r] += w;
                after[r][u > o ? 0 : u == o ? 1 : 2] += w;
            }
        }
    }
    const double base = now[1] / 2 + now[2];
    return base > 0 ? (after[2][1] / 2 + after[2][0] + after[1][0] / 2) / base : 0;
}

class OddsTest : public ::testing::Test {
protected:
    std::unique_ptr<OddsModel> model = std::make_unique<OddsModel>();

    // Fills the model for the user's hand with the board, as the advice does before weighting.
    void Prepare(const Slots& slots, int stage) {
        ResetWeights(*model);
        FillHandValues(*model, slots.ranks, slots.suits, stage);
        FillStrengths(*model, slots.indexes);
    }

    void SetOnlyWeights(std::initializer_list<std::pair<std::string, double>> holdings) {
        for (auto& row : model->weightMatrix) {
            row.fill(0.0);
        }
        for (const auto& [cards, weight] : holdings) {
            const auto pair = SlotsOf(cards).indexes;
            model->weightMatrix[pair[1]][pair[2]] = weight;
            model->weightMatrix[pair[2]][pair[1]] = weight;
        }
    }
};

// Every pair is valued over the board as the reference steps value it; pairs that share a
// board card are valued with the card given twice, which can make five of a rank or five of a
// suit (a board of trips, a board of four hearts), and random boards besides.
TEST_F(OddsTest, FillHandValuesValuesEveryPairOverTheBoard) {
    // The first two cards are the user's; the board is the rest.
    std::vector<std::string> boards = {"h14 s14 h13 k13 r2 s9 k5", "h14 s13 h9 s9 k9 h2 s3",
                                       "s2 k3 h9 s9 k9 r9 h5", "s2 k3 h14 h12 h10 h4 h7"};
    std::mt19937 rng(77);
    std::array<int, CardCount> deck;
    std::iota(deck.begin(), deck.end(), 0);
    for (int round = 0; round < 12; ++round) {
        std::shuffle(deck.begin(), deck.end(), rng);
        std::string board;
        for (int slot = 0; slot < 7; ++slot) {
            board += std::string(slot > 0 ? " " : "") + ScreenCardOf(deck[slot]);
        }
        boards.push_back(board);
    }
    for (const std::string& board : boards) {
        const auto slots = SlotsOf(board);
        for (int stage : {0, 1, 2, 3}) {
            SCOPED_TRACE(board + " stage " + std::to_string(stage));
            FillHandValues(*model, slots.ranks, slots.suits, stage);
            Slots work = slots;
            for (int i = 0; i < CardCount; ++i) {
                for (int j = i + 1; j < CardCount; ++j) {
                    PutHoleCards(i, j, work.ranks, work.suits);
                    const HandValue expected = ReferenceEvaluateHand(work.ranks, work.suits, stage);
                    ASSERT_EQ(model->handValueMatrix[i][j], expected) << i << " " << j;
                    ASSERT_EQ(model->handValueMatrix[j][i], expected) << i << " " << j;
                }
            }
        }
    }
}

TEST_F(OddsTest, CountOutcomesSeesOnlyLiveHoldings) {
    // Each street: the live holdings number C(52 - known, 2).
    const auto slots = SlotsOf("h14 s14 h13 k13 r2 s9 k5");
    const std::pair<int, double> streets[] = {{1, 1081}, {2, 1035}, {3, 990}};
    for (auto [stage, live] : streets) {
        SCOPED_TRACE(stage);
        Slots street = slots;
        for (int slot = CardsPerStage[stage] + 1; slot < SlotCount; ++slot) {
            street.indexes[slot] = NoCard;
        }
        FillHandValues(*model, street.ranks, street.suits, stage);
        const HandValue value = model->handValueMatrix[street.indexes[1]][street.indexes[2]];
        const Outcomes outcomes = CountOutcomes(*model, street.indexes, value);
        EXPECT_EQ(outcomes.wins + outcomes.ties + outcomes.losses, live);
    }
}

TEST_F(OddsTest, BoardThatPlaysTiesEveryHolding) {
    // A royal flush on the board: every live holding ties, counting one half.
    const auto slots = SlotsOf("r2 k3 s14 s13 s12 s11 s10");
    Prepare(slots, StageRiver);
    const HandValue value = model->handValueMatrix[slots.indexes[1]][slots.indexes[2]];
    const Outcomes outcomes = CountOutcomes(*model, slots.indexes, value);
    EXPECT_EQ(outcomes.ties, 990);
    EXPECT_EQ(outcomes.wins + outcomes.losses, 0);
    EXPECT_DOUBLE_EQ(model->strengthMatrix[Card("h9")][Card("h8")], 0.5);
    EXPECT_DOUBLE_EQ(WeightedShowdownChance(*model, slots.indexes, value), 0.5);
    EXPECT_DOUBLE_EQ(WeightedWinChance(*model, StageRiver, slots.indexes, slots.ranks, slots.suits),
                     0.5);
}

TEST_F(OddsTest, StrengthsFollowTheirDefinition) {
    for (const char* cards :
         {"h14 s13 h12 h2 k7", "r5 k6 s14 s13 h2 h3", "k9 r9 s9 h12 s12 k2 r3"}) {
        SCOPED_TRACE(cards);
        const auto slots = SlotsOf(cards);
        const int stage = std::count(cards, cards + std::strlen(cards), ' ') - 3;
        Prepare(slots, stage);
        for (int i = 0; i < CardCount; ++i) {
            for (int j = i + 1; j < CardCount; ++j) {
                const Outcomes o =
                    CountOutcomes(*model, slots.indexes, model->handValueMatrix[i][j]);
                const double expected = (o.wins + o.ties / 2) / (o.wins + o.ties + o.losses);
                ASSERT_EQ(model->strengthMatrix[i][j], expected) << i << " " << j;
                ASSERT_EQ(model->strengthMatrix[j][i], model->strengthMatrix[i][j]);
            }
        }
    }
}

TEST_F(OddsTest, WeightedShowdownChanceOfAFewHoldings) {
    // A set of aces beats a set of kings and a pair of queens.
    const auto slots = SlotsOf("h14 s14 k14 r13 k2");
    Prepare(slots, StageFlop);
    const HandValue value = model->handValueMatrix[slots.indexes[1]][slots.indexes[2]];
    SetOnlyWeights({{"h13 s13", 1.0}, {"h12 r12", 0.5}});
    EXPECT_DOUBLE_EQ(WeightedShowdownChance(*model, slots.indexes, value), 1.0);

    // Against a holding that ties (the same value) and one that wins.
    // An eight-high straight: beats A-K, ties 8-4, loses to 9-8.
    const auto user = SlotsOf("h8 s4 r7 k6 s5");
    Prepare(user, StageFlop);
    const HandValue straight = model->handValueMatrix[user.indexes[1]][user.indexes[2]];
    SetOnlyWeights({{"h14 h13", 1.0}, {"r8 k4", 1.0}, {"k9 k8", 0.5}});
    // win 1 + tie 1 / 2 over 2.5.
    EXPECT_DOUBLE_EQ(WeightedShowdownChance(*model, user.indexes, straight), 1.5 / 2.5);
    // Holdings that share a card with the user or the board carry no weight in the sum.
    SetOnlyWeights({{"h14 h13", 1.0}, {"h9 h10", 7.0}, {"s5 s10", 7.0}});
    EXPECT_DOUBLE_EQ(WeightedShowdownChance(*model, user.indexes, straight), 1.0);
}

TEST_F(OddsTest, ShowdownChanceWithoutWeightCountsEveryHolding) {
    const auto slots = SlotsOf("h9 s8 r7 k6 s5 h2");
    Prepare(slots, StageTurn);
    const HandValue value = model->handValueMatrix[slots.indexes[1]][slots.indexes[2]];
    const Outcomes o = CountOutcomes(*model, slots.indexes, value);
    SetOnlyWeights({});
    const double chance = WeightedShowdownChance(*model, slots.indexes, value);
    EXPECT_DOUBLE_EQ(chance, (o.wins + o.ties / 2) / (o.wins + o.ties + o.losses));
    EXPECT_DOUBLE_EQ(DrawChance(*model, StageTurn, value, slots.ranks, slots.suits, slots.indexes),
                     0.0);
    EXPECT_DOUBLE_EQ(WeightedWinChance(*model, StageTurn, slots.indexes, slots.ranks, slots.suits),
                     chance);
}

TEST_F(OddsTest, WeightByBettingRaisesWeightsToTheStrength) {
    const auto slots = SlotsOf("h14 s13 h12 h2 k7");
    Prepare(slots, StageFlop);
    // A product of 0, or a negative one, leaves every weight at 1.
    EXPECT_DOUBLE_EQ(WeightByBetting(*model, 0.0, 3.0), 1.0);
    EXPECT_DOUBLE_EQ(WeightByBetting(*model, -2.0, 3.0), 1.0);
    for (const auto& row : model->weightMatrix) {
        for (double w : row) {
            ASSERT_EQ(w, 1.0);
        }
    }
    const double largest = WeightByBetting(*model, 0.5, 3.0);
    double seen = 0;
    for (int i = 0; i < CardCount; ++i) {
        for (int j = 0; j < CardCount; ++j) {
            const double expected = std::pow(model->strengthMatrix[i][j], 1.5);
            ASSERT_DOUBLE_EQ(model->weightMatrix[i][j], expected) << i << " " << j;
            ASSERT_GE(model->weightMatrix[i][j], 0.0);
            ASSERT_LE(model->weightMatrix[i][j], 1.0);
            seen = std::max(seen, model->weightMatrix[i][j]);
        }
    }
    EXPECT_EQ(largest, seen);
    // A second opponent multiplies again.
    WeightByBetting(*model, 1.0, 1.0);
    const int i = Card("s14");
    const int j = Card("k14");
    EXPECT_DOUBLE_EQ(model->weightMatrix[i][j],
                     std::pow(model->strengthMatrix[i][j], 1.5) * model->strengthMatrix[i][j]);
    // A strength changed after FillStrengths counts as it now is, within 0..1.
    ResetWeights(*model);
    const int k = Card("h3");
    const int l = Card("r4");
    model->strengthMatrix[i][j] = model->strengthMatrix[j][i] = 0.25;
    model->strengthMatrix[k][l] = model->strengthMatrix[l][k] = 1.5;
    WeightByBetting(*model, 1.0, 2.0);
    EXPECT_EQ(model->weightMatrix[i][j], std::pow(0.25, 2.0));
    EXPECT_EQ(model->weightMatrix[k][l], 1.0);
}

TEST_F(OddsTest, PrepareWeightsBendsByStartingScore) {
    FillStartingScores(*model);
    EXPECT_EQ(model->startScoreMatrix[Card("h14")][Card("h13")], 98);
    EXPECT_EQ(model->startScoreMatrix[Card("s13")][Card("h14")], 97);
    EXPECT_EQ(model->startScoreMatrix[Card("h7")][Card("h2")], 10);
    EXPECT_EQ(model->startScoreMatrix[Card("s7")][Card("h2")], 1);

    // Largest weight 0: nothing changes and the cell table stays cleared.
    ResetWeights(*model);
    model->cellWeightTable[3][4] = 0.7;
    PrepareWeights(*model, 0.35, 0.0);
    EXPECT_EQ(model->cellWeightTable[3][4], 0.0);
    EXPECT_EQ(model->weightMatrix[5][9], 1.0);

    ResetWeights(*model);
    model->weightMatrix[Card("h14")][Card("s14")] = 0.25;
    model->weightMatrix[Card("s14")][Card("h14")] = 0.25;
    PrepareWeights(*model, 0.35, 0.5); // position 35: exponent 1.426
    const double x = 1.426;
    const auto factor = [&](int score) { return std::pow(score, x) / std::pow(100.0, x); };
    EXPECT_DOUBLE_EQ(model->weightMatrix[Card("h14")][Card("s14")], factor(99) * 0.25 / 0.5);
    EXPECT_DOUBLE_EQ(model->weightMatrix[Card("k14")][Card("r14")], factor(99) * 1.0 / 0.5);
    EXPECT_DOUBLE_EQ(model->weightMatrix[Card("h7")][Card("r2")], factor(1) / 0.5);
    EXPECT_DOUBLE_EQ(model->cellWeightTable[0][0], factor(99) * 2);  // the largest AA holding
    EXPECT_DOUBLE_EQ(model->cellWeightTable[12][7], factor(1) * 2);  // 72 offsuit
    EXPECT_DOUBLE_EQ(model->cellWeightTable[7][12], factor(10) * 2); // 72 suited
}

TEST_F(OddsTest, DrawChanceOfAFlushDrawAgainstASet) {
    // Turn: A-K of hearts against nines; seven rivers (hearts that pair nothing) win of 44.
    const auto slots = SlotsOf("h14 h13 h12 h2 s7 k9");
    Prepare(slots, StageTurn);
    SetOnlyWeights({{"r9 s9", 1.0}});
    const HandValue value = model->handValueMatrix[slots.indexes[1]][slots.indexes[2]];
    EXPECT_DOUBLE_EQ(WeightedShowdownChance(*model, slots.indexes, value), 0.0);
    EXPECT_DOUBLE_EQ(DrawChance(*model, StageTurn, value, slots.ranks, slots.suits, slots.indexes),
                     7.0 / 44.0);
    EXPECT_DOUBLE_EQ(WeightedWinChance(*model, StageTurn, slots.indexes, slots.ranks, slots.suits),
                     7.0 / 44.0);
}

TEST_F(OddsTest, DrawChanceMatchesItsDefinition) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> weight(0.0, 1.0);
    for (const char* cards : {"h14 h13 h12 h2 s7", "r5 k6 s7 h8 h2 k14", "h11 h10 s9 s8 r2"}) {
        SCOPED_TRACE(cards);
        const auto slots = SlotsOf(cards);
        const int stage = std::count(cards, cards + std::strlen(cards), ' ') - 3;
        Prepare(slots, stage);
        for (int i = 0; i < CardCount; ++i) {
            for (int j = i + 1; j < CardCount; ++j) {
                const double w = weight(rng) < 0.2 ? 0.0 : weight(rng);
                model->weightMatrix[i][j] = model->weightMatrix[j][i] = w;
            }
        }
        const HandValue value = model->handValueMatrix[slots.indexes[1]][slots.indexes[2]];
        const double expected = DrawChanceByDefinition(*model, stage, value, slots);
        EXPECT_GT(expected, 0.0);
        EXPECT_NEAR(DrawChance(*model, stage, value, slots.ranks, slots.suits, slots.indexes),
                    expected, 1e-12);
        // Slots that disagree with the card indexes take the step-by-step path.
        Slots odd = slots;
        odd.ranks[2] = odd.ranks[1];
        odd.suits[2] = odd.suits[1];
        EXPECT_NEAR(DrawChance(*model, stage, value, odd.ranks, odd.suits, odd.indexes),
                    DrawChanceByDefinition(*model, stage, value, odd), 1e-12);
    }
    const auto river = SlotsOf("h14 h13 h12 h2 s7 k9 r3");
    EXPECT_EQ(DrawChance(*model, StageRiver, 0, river.ranks, river.suits, river.indexes), 0.0);
}

// Over many random flops and turns, with random weights (some of them nil), the catch-up
// chance that evaluates one coming card per rank where no flush can come equals, to the last
// bit, the one that evaluates every coming card; and every strength is its definition exactly.
TEST_F(OddsTest, QuickLoopsEqualThePlainOnesToTheLastBit) {
    std::mt19937 rng(2026);
    std::uniform_real_distribution<double> weight(0.0, 1.0);
    std::array<int, CardCount> deck;
    std::iota(deck.begin(), deck.end(), 0);
    for (int deal = 0; deal < 120; ++deal) {
        const int stage = deal % 2 == 0 ? StageFlop : StageTurn;
        std::shuffle(deck.begin(), deck.end(), rng);
        // Every fourth deal is suited, so that flushes and flush draws are common.
        if (deal % 4 == 1) {
            std::stable_partition(deck.begin(), deck.end(),
                                  [&](int k) { return IndexSuits[k] == deal % SuitCount; });
            std::shuffle(deck.begin() + 3, deck.end(), rng);
        }
        Slots slots;
        slots.indexes.fill(NoCard);
        for (int slot = 1; slot <= CardsPerStage[stage]; ++slot) {
            const int k = deck[static_cast<std::size_t>(slot - 1)];
            slots.ranks[slot] = IndexRanks[k];
            slots.suits[slot] = IndexSuits[k];
            slots.indexes[slot] = static_cast<std::uint8_t>(k);
        }
        Prepare(slots, stage);
        // The strengths by two binary searches in the sorted values of the live holdings.
        std::vector<HandValue> live;
        for (int i = 0; i < CardCount; ++i) {
            for (int j = i + 1; j < CardCount; ++j) {
                if (!Shares(i, j, slots.indexes, 7)) {
                    live.push_back(model->handValueMatrix[i][j]);
                }
            }
        }
        std::sort(live.begin(), live.end());
        for (int i = 0; i < CardCount; ++i) {
            for (int j = i + 1; j < CardCount; ++j) {
                const auto below =
                    std::lower_bound(live.begin(), live.end(), model->handValueMatrix[i][j]);
                const auto upTo = std::upper_bound(below, live.end(), model->handValueMatrix[i][j]);
                const double wins = static_cast<double>(below - live.begin());
                const double ties = static_cast<double>(upTo - below);
                const double strength = (wins + ties / 2) / static_cast<double>(live.size());
                ASSERT_EQ(model->strengthMatrix[i][j], strength) << "deal " << deal;
                const double w = weight(rng) < 0.2 ? 0.0 : weight(rng);
                model->weightMatrix[i][j] = model->weightMatrix[j][i] = w;
            }
        }
        const HandValue value = model->handValueMatrix[slots.indexes[1]][slots.indexes[2]];
        ASSERT_EQ(
            DrawChance(*model, stage, value, slots.ranks, slots.suits, slots.indexes),
            DrawChanceEveryCard(*model, stage, value, slots.ranks, slots.suits, slots.indexes))
            << "deal " << deal;
    }
}

TEST_F(OddsTest, NextCardCategoriesCountEveryCardToCome) {
    struct Case {
        const char* cards;
        NextCards variant;
        int tried;
    };
    const Case cases[] = {
        {"h14 h13 h2 s7 k9", NextCards::TurnAndRiver, 1081},
        {"h14 h13 h2 s7 k9", NextCards::Turn, 47},
        {"h14 h13 h2 s7 k9 r5", NextCards::River, 46},
        {"s5 s6 s7 s8 h8 r8", NextCards::River, 46},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cards);
        const auto slots = SlotsOf(c.cards);
        CategoryCounts counts;
        counts.fill(99);
        EXPECT_EQ(NextCardCategories(c.variant, slots.ranks, slots.suits, slots.indexes, counts),
                  c.tried);
        // The same counts, card by card, with the reference evaluator.
        CategoryCounts expected{};
        Slots work = slots;
        const int known = c.variant == NextCards::River ? 6 : 5;
        for (int i = 0; i < CardCount; ++i) {
            if (Shares(i, i, slots.indexes, known)) {
                continue;
            }
            if (c.variant != NextCards::TurnAndRiver) {
                work.ranks[known + 1] = IndexRanks[i];
                work.suits[known + 1] = IndexSuits[i];
                ++expected[HandCategoryOf(
                    ReferenceEvaluateHand(work.ranks, work.suits, known == 5 ? 2 : 3))];
                continue;
            }
            for (int j = i + 1; j < CardCount; ++j) {
                if (Shares(j, j, slots.indexes, known)) {
                    continue;
                }
                work.ranks[6] = IndexRanks[j];
                work.suits[6] = IndexSuits[j];
                work.ranks[7] = IndexRanks[i];
                work.suits[7] = IndexSuits[i];
                ++expected[HandCategoryOf(ReferenceEvaluateHand(work.ranks, work.suits, 3))];
            }
        }
        EXPECT_EQ(counts, expected);
    }
    // A-K of hearts with one heart on the flop: both cards to come hearts, C(10, 2) flushes.
    const auto draw = SlotsOf("h14 h13 h2 s7 k9");
    CategoryCounts counts;
    NextCardCategories(NextCards::TurnAndRiver, draw.ranks, draw.suits, draw.indexes, counts);
    EXPECT_EQ(counts[5], 45);
    EXPECT_EQ(counts[4], 0);
    EXPECT_EQ(counts[8], 0);
}

// An opponent who saw no flop at all (or one in a hundred) is weighed with the steepest
// exponents (300 and 170): every weight stays a number, the strong holdings keep theirs and the
// weak ones lose theirs, so the weighted chance falls below the unweighted one.
TEST_F(OddsTest, TightestLoosenessPositionsWeighWithoutOverflow) {
    const auto slots = SlotsOf("h12 s11 r12 k7 s2"); // a pair of queens with a jack
    FillStartingScores(*model);
    Prepare(slots, StageFlop);
    const double unweighted =
        WeightedWinChance(*model, StageFlop, slots.indexes, slots.ranks, slots.suits);
    for (double flopShare : {0.0, 0.01, 1.0}) {
        SCOPED_TRACE(flopShare);
        ResetWeights(*model);
        PrepareWeights(*model, flopShare, 1.0);
        for (int i = 0; i < CardCount; ++i) {
            for (int j = 0; j < CardCount; ++j) {
                ASSERT_TRUE(std::isfinite(model->weightMatrix[i][j])) << i << " " << j;
            }
        }
        for (const auto& row : model->cellWeightTable) {
            for (double weight : row) {
                ASSERT_TRUE(std::isfinite(weight));
            }
        }
        EXPECT_GT(model->cellWeightTable[0][0], 0.0);                           // aces
        EXPECT_GT(model->cellWeightTable[0][0], model->cellWeightTable[12][7]); // 72 offsuit
        const double chance =
            WeightedWinChance(*model, StageFlop, slots.indexes, slots.ranks, slots.suits);
        ASSERT_TRUE(std::isfinite(chance));
        if (flopShare < 0.5) {
            EXPECT_LT(chance, unweighted);
        }
    }
}

TEST_F(OddsTest, AdviceStepsNeverGiveNaN) {
    const auto slots = SlotsOf("h9 s8 r7 k6 s5");
    FillStartingScores(*model);
    Prepare(slots, StageFlop);
    // A huge product drives every weight to zero.
    const double largest = WeightByBetting(*model, 1e6, 1e6);
    PrepareWeights(*model, 0.5, largest);
    const double chance =
        WeightedWinChance(*model, StageFlop, slots.indexes, slots.ranks, slots.suits);
    EXPECT_FALSE(std::isnan(chance));
    EXPECT_GE(chance, 0.0);
    EXPECT_LE(chance, 1.0);
}

} // namespace
} // namespace veltrano::eval
