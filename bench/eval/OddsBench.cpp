// The post-flop odds work of one advice: weights reset, hand values, strengths, four opponents'
// betting weights, starting-score weights, the chance to win and the next-card categories.
#include "eval/HandEvaluator.h"
#include "eval/Odds.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>

namespace {

using namespace veltrano::eval;

struct Slots {
    RankSlots ranks{};
    SuitSlots suits{};
    IndexSlots indexes{};
};

// Slots 1.. filled from screen cards; the slots after them hold no card.
Slots SlotsOf(const std::string& screenCards) {
    Slots slots;
    slots.indexes.fill(NoCard);
    std::istringstream in(screenCards);
    std::string card;
    for (int slot = 1; in >> card && slot < SlotCount; ++slot) {
        const int index = ParseScreenCard(card).value();
        slots.ranks[slot] = IndexRanks[index];
        slots.suits[slot] = IndexSuits[index];
        slots.indexes[slot] = static_cast<std::uint8_t>(index);
    }
    return slots;
}

void AdviceOdds(benchmark::State& state, const char* cards, int stage) {
    const auto slots = SlotsOf(cards);
    auto model = std::make_unique<OddsModel>();
    FillStartingScores(*model);
    HandEvaluator::Instance();
    const NextCards next = stage == StageFlop ? NextCards::TurnAndRiver : NextCards::River;
    for (auto _ : state) {
        ResetWeights(*model);
        FillHandValues(*model, slots.ranks, slots.suits, stage);
        FillStrengths(*model, slots.indexes);
        double largest = 0;
        for (double bets : {1.0, 2.0, 0.0, 3.0}) {
            largest = WeightByBetting(*model, 0.6, bets);
        }
        PrepareWeights(*model, 0.35, largest);
        double chance = WeightedWinChance(*model, stage, slots.indexes, slots.ranks, slots.suits);
        CategoryCounts counts;
        int tried = NextCardCategories(next, slots.ranks, slots.suits, slots.indexes, counts);
        benchmark::DoNotOptimize(chance);
        benchmark::DoNotOptimize(tried);
    }
}

void BM_AdviceOddsFlop(benchmark::State& state) {
    AdviceOdds(state, "h14 h13 h12 h2 s7", StageFlop);
}
BENCHMARK(BM_AdviceOddsFlop)->Unit(benchmark::kMicrosecond);

void BM_AdviceOddsTurn(benchmark::State& state) {
    AdviceOdds(state, "h14 h13 h12 h2 s7 k9", StageTurn);
}
BENCHMARK(BM_AdviceOddsTurn)->Unit(benchmark::kMicrosecond);

void BM_DrawChanceFlop(benchmark::State& state) {
    const auto slots = SlotsOf("h14 h13 h12 h2 s7");
    auto model = std::make_unique<OddsModel>();
    ResetWeights(*model);
    FillHandValues(*model, slots.ranks, slots.suits, StageFlop);
    const HandValue value = model->handValueMatrix[slots.indexes[1]][slots.indexes[2]];
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            DrawChance(*model, StageFlop, value, slots.ranks, slots.suits, slots.indexes));
    }
}
BENCHMARK(BM_DrawChanceFlop)->Unit(benchmark::kMicrosecond);

} // namespace
