// Seven-card evaluations per second: the fast evaluator against the reference steps, over every
// seven-card hand in order and over the same random hands in random order.
#include "eval/HandEvaluator.h"
#include "eval/ReferenceEvaluator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace {

using namespace veltrano::eval;

constexpr long long SevenCardHands = 133784560;

// Random seven-card hands of distinct cards, as card indexes.
const std::vector<std::array<std::uint8_t, 7>>& RandomHands() {
    static const auto hands = [] {
        std::vector<std::array<std::uint8_t, 7>> list(1 << 20);
        std::mt19937_64 rng(12345);
        std::array<std::uint8_t, CardCount> deck;
        std::iota(deck.begin(), deck.end(), 0);
        for (auto& hand : list) {
            for (int i = 0; i < 7; ++i) {
                std::uniform_int_distribution<int> pick(i, CardCount - 1);
                std::swap(deck[i], deck[pick(rng)]);
                hand[i] = deck[i];
            }
        }
        return list;
    }();
    return hands;
}

void BM_FastSequential(benchmark::State& state) {
    const HandEvaluator& evaluator = HandEvaluator::Instance();
    for (auto _ : state) {
        std::uint64_t sum = 0;
        for (int a = 0; a < 46; ++a) {
            const Hand h1 = Hand().Plus(a);
            for (int b = a + 1; b < 47; ++b) {
                const Hand h2 = h1.Plus(b);
                for (int c = b + 1; c < 48; ++c) {
                    const Hand h3 = h2.Plus(c);
                    for (int d = c + 1; d < 49; ++d) {
                        const Hand h4 = h3.Plus(d);
                        for (int e = d + 1; e < 50; ++e) {
                            const Hand h5 = h4.Plus(e);
                            for (int f = e + 1; f < 51; ++f) {
                                const Hand h6 = h5.Plus(f);
                                for (int g = f + 1; g < 52; ++g) {
                                    sum += evaluator.Evaluate(h6.Plus(g));
                                }
                            }
                        }
                    }
                }
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * SevenCardHands);
}
BENCHMARK(BM_FastSequential)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReferenceSequential(benchmark::State& state) {
    RankSlots ranks{};
    SuitSlots suits{};
    auto put = [&](int slot, int card) {
        ranks[slot] = IndexRanks[card];
        suits[slot] = IndexSuits[card];
    };
    for (auto _ : state) {
        std::uint64_t sum = 0;
        for (int a = 0; a < 46; ++a) {
            put(1, a);
            for (int b = a + 1; b < 47; ++b) {
                put(2, b);
                for (int c = b + 1; c < 48; ++c) {
                    put(3, c);
                    for (int d = c + 1; d < 49; ++d) {
                        put(4, d);
                        for (int e = d + 1; e < 50; ++e) {
                            put(5, e);
                            for (int f = e + 1; f < 51; ++f) {
                                put(6, f);
                                for (int g = f + 1; g < 52; ++g) {
                                    put(7, g);
                                    sum += ReferenceEvaluateHand(ranks, suits, StageRiver);
                                }
                            }
                        }
                    }
                }
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * SevenCardHands);
}
BENCHMARK(BM_ReferenceSequential)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FastRandom(benchmark::State& state) {
    const HandEvaluator& evaluator = HandEvaluator::Instance();
    const auto& hands = RandomHands();
    for (auto _ : state) {
        std::uint64_t sum = 0;
        for (const auto& c : hands) {
            const Hand hand =
                Hand().Plus(c[0]).Plus(c[1]).Plus(c[2]).Plus(c[3]).Plus(c[4]).Plus(c[5]).Plus(c[6]);
            sum += evaluator.Evaluate(hand);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(hands.size()));
}
BENCHMARK(BM_FastRandom)->Unit(benchmark::kMillisecond);

// The same random hands as rank and suit slots 1..7.
struct SlotHand {
    RankSlots ranks{};
    SuitSlots suits{};
};

const std::vector<SlotHand>& RandomSlotHands() {
    static const auto slotHands = [] {
        std::vector<SlotHand> list;
        list.reserve(RandomHands().size());
        for (const auto& c : RandomHands()) {
            SlotHand& hand = list.emplace_back();
            for (int i = 0; i < 7; ++i) {
                hand.ranks[i + 1] = IndexRanks[c[i]];
                hand.suits[i + 1] = IndexSuits[c[i]];
            }
        }
        return list;
    }();
    return slotHands;
}

// The slot-array entry point (conversion, repeated-card check, table lookup), given the slots
// as the card entry above is given the card indexes.
void BM_EvaluateHandRandom(benchmark::State& state) {
    const auto& hands = RandomSlotHands();
    for (auto _ : state) {
        std::uint64_t sum = 0;
        for (const SlotHand& hand : hands) {
            sum += EvaluateHand(hand.ranks, hand.suits, StageRiver);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(hands.size()));
}
BENCHMARK(BM_EvaluateHandRandom)->Unit(benchmark::kMillisecond);

void BM_ReferenceRandom(benchmark::State& state) {
    const auto& hands = RandomHands();
    RankSlots ranks{};
    SuitSlots suits{};
    for (auto _ : state) {
        std::uint64_t sum = 0;
        for (const auto& c : hands) {
            for (int i = 0; i < 7; ++i) {
                ranks[i + 1] = IndexRanks[c[i]];
                suits[i + 1] = IndexSuits[c[i]];
            }
            sum += ReferenceEvaluateHand(ranks, suits, StageRiver);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(hands.size()));
}
BENCHMARK(BM_ReferenceRandom)->Unit(benchmark::kMillisecond);

// Building the tables (done once per program run).
void BM_BuildTables(benchmark::State& state) {
    std::size_t rankEntries = 0;
    for (auto _ : state) {
        HandEvaluator evaluator;
        rankEntries = evaluator.RankTableSize();
        benchmark::DoNotOptimize(rankEntries);
    }
    state.counters["rank_entries"] = static_cast<double>(rankEntries);
}
BENCHMARK(BM_BuildTables)->Unit(benchmark::kMillisecond);

} // namespace
