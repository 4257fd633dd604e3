#include "eval/Odds.h"

#include "eval/HandEvaluator.h"
#include "eval/StartingHands.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace veltrano::eval {

namespace {

constexpr int PairCount = CardCount * (CardCount - 1) / 2;

struct CardPair {
    std::uint8_t i;
    std::uint8_t j;
};

constexpr std::array<CardPair, PairCount> MakePairs() {
    std::array<CardPair, PairCount> pairs{};
    int p = 0;
    for (int i = 0; i < CardCount; ++i) {
        for (int j = i + 1; j < CardCount; ++j) {
            pairs[p++] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(j)};
        }
    }
    return pairs;
}

// Every pair i < j, in order.
constexpr std::array<CardPair, PairCount> Pairs = MakePairs();

constexpr std::uint64_t Bit(int cardIndex) {
    return std::uint64_t{1} << cardIndex;
}

// The card indexes among slots 1..last as a bit set; slot values that are no card index are
// left out.
std::uint64_t KnownCards(const IndexSlots& indexes, int last) {
    std::uint64_t known = 0;
    for (int slot = 1; slot <= last; ++slot) {
        if (indexes[slot] < CardCount) {
            known |= Bit(indexes[slot]);
        }
    }
    return known;
}

bool Live(const CardPair& pair, std::uint64_t known) {
    return (known & (Bit(pair.i) | Bit(pair.j))) == 0;
}

// The hand of slots first..last of the rank and suit arrays.
Hand HandOfSlots(const RankSlots& ranks, const SuitSlots& suits, int first, int last) {
    Hand hand;
    for (int slot = first; slot <= last; ++slot) {
        hand = hand.Plus(CardIndexOf[ranks[slot]][suits[slot]]);
    }
    return hand;
}

// True when slots 1..last of ranks and suits hold distinct cards and the same cards as the
// card-index slots, so that enumerations may work on hands built from card indexes.
bool SlotsAgree(const RankSlots& ranks, const SuitSlots& suits, const IndexSlots& indexes,
                int last) {
    const Hand hand = HandOfSlots(ranks, suits, 1, last);
    std::uint64_t mask = 0;
    for (int slot = 1; slot <= last; ++slot) {
        if (indexes[slot] >= CardCount) {
            return false;
        }
        mask |= CardHands[indexes[slot]].mask;
    }
    return hand.Distinct() && hand.mask == mask;
}

void SetPair(CardMatrix<HandValue>& matrix, const CardPair& pair, HandValue value) {
    matrix[pair.i][pair.j] = value;
    matrix[pair.j][pair.i] = value;
}

void SetPair(CardMatrix<double>& matrix, const CardPair& pair, double value) {
    matrix[pair.i][pair.j] = value;
    matrix[pair.j][pair.i] = value;
}

} // namespace

void ResetWeights(OddsModel& model) {
    for (auto& row : model.weightMatrix) {
        row.fill(1.0);
    }
}

void FillStartingScores(OddsModel& model) {
    for (const CardPair& pair : Pairs) {
        const GridCell cell = StartingHandCell(pair.i, pair.j);
        const int score = StartingHandScores[cell.row][cell.column];
        model.startScoreMatrix[pair.i][pair.j] = score;
        model.startScoreMatrix[pair.j][pair.i] = score;
    }
    for (auto& row : model.cellWeightTable) {
        row.fill(0.0);
    }
}

void FillHandValues(OddsModel& model, const RankSlots& ranks, const SuitSlots& suits, int stage) {
    const int n = CardsPerStage[stage];
    RankSlots workRanks = ranks;
    SuitSlots workSuits = suits;
    if (n == 2) {
        for (const CardPair& pair : Pairs) {
            PutHoleCards(pair.i, pair.j, workRanks, workSuits);
            SetPair(model.handValueMatrix, pair, EvaluateHand(workRanks, workSuits, stage));
        }
        return;
    }
    const HandEvaluator& evaluator = HandEvaluator::Instance();
    const Hand board = HandOfSlots(ranks, suits, 3, n);
    const bool boardDistinct = board.Distinct();
    for (const CardPair& pair : Pairs) {
        const Hand& first = CardHands[pair.i];
        const Hand& second = CardHands[pair.j];
        if (boardDistinct && ((first.mask | second.mask) & board.mask) == 0) {
            SetPair(model.handValueMatrix, pair,
                    evaluator.Evaluate(board.Plus(first).Plus(second)));
            continue;
        }
        // A hole card that is also on the board: valued as given, card twice.
        PutHoleCards(pair.i, pair.j, workRanks, workSuits);
        SetPair(model.handValueMatrix, pair, EvaluateHand(workRanks, workSuits, stage));
    }
}

Outcomes CountOutcomes(const OddsModel& model, const IndexSlots& indexes, HandValue value) {
    const std::uint64_t known = KnownCards(indexes, 7);
    Outcomes outcomes;
    for (const CardPair& pair : Pairs) {
        if (!Live(pair, known)) {
            continue;
        }
        const HandValue other = model.handValueMatrix[pair.i][pair.j];
        if (other < value) {
            outcomes.wins += 1;
        } else if (other == value) {
            outcomes.ties += 1;
        } else {
            outcomes.losses += 1;
        }
    }
    return outcomes;
}

void FillStrengths(OddsModel& model, const IndexSlots& indexes) {
    // Every pair is measured against the same live holdings, so one sorted list of their values
    // gives each pair's wins and ties by two binary searches.
    const std::uint64_t known = KnownCards(indexes, 7);
    std::array<HandValue, PairCount> live;
    int liveCount = 0;
    for (const CardPair& pair : Pairs) {
        if (Live(pair, known)) {
            live[liveCount++] = model.handValueMatrix[pair.i][pair.j];
        }
    }
    if (liveCount == 0) {
        return;
    }
    std::sort(live.begin(), live.begin() + liveCount);
    const auto* begin = live.data();
    const auto* end = live.data() + liveCount;
    const double total = liveCount;
    for (const CardPair& pair : Pairs) {
        const HandValue value = model.handValueMatrix[pair.i][pair.j];
        const auto* below = std::lower_bound(begin, end, value);
        const auto* upTo = std::upper_bound(below, end, value);
        const double wins = static_cast<double>(below - begin);
        const double ties = static_cast<double>(upTo - below);
        SetPair(model.strengthMatrix, pair, (wins + ties / 2) / total);
    }
}

double WeightByBetting(OddsModel& model, double a, double b) {
    const double exponent = std::max(a * b, 0.0);
    // Many cells share a strength; the power of each distinct strength is computed once.
    constexpr std::size_t CacheSize = 2048;
    std::array<std::uint64_t, CacheSize> cachedBits;
    std::array<double, CacheSize> cachedPower;
    cachedBits.fill(~std::uint64_t{0}); // a NaN pattern: no clamped strength has it
    auto factor = [&](double strength) {
        const double s = std::clamp(strength, 0.0, 1.0);
        const auto bits = std::bit_cast<std::uint64_t>(s);
        std::size_t slot = (bits * 0x9E3779B97F4A7C15ull) >> 53;
        for (;; slot = (slot + 1) % CacheSize) {
            if (cachedBits[slot] == bits) {
                return cachedPower[slot];
            }
            if (cachedBits[slot] == ~std::uint64_t{0}) {
                cachedBits[slot] = bits;
                cachedPower[slot] = std::pow(s, exponent);
                return cachedPower[slot];
            }
        }
    };
    double largest = 0;
    for (int i = 0; i < CardCount; ++i) {
        double& weight = model.weightMatrix[i][i];
        weight *= factor(model.strengthMatrix[i][i]);
        largest = std::max(largest, weight);
    }
    for (const CardPair& pair : Pairs) {
        const double weight =
            model.weightMatrix[pair.i][pair.j] * factor(model.strengthMatrix[pair.i][pair.j]);
        SetPair(model.weightMatrix, pair, weight);
        largest = std::max(largest, weight);
    }
    return largest;
}

void PrepareWeights(OddsModel& model, double flopShare, double largestWeight) {
    const double position = std::clamp(std::nearbyint(flopShare * 100), 0.0, 100.0);
    PrepareWeightsAtPosition(model, static_cast<int>(position), largestWeight);
}

void PrepareWeightsAtPosition(OddsModel& model, int position, double largestWeight) {
    for (auto& row : model.cellWeightTable) {
        row.fill(0.0);
    }
    if (!(largestWeight > 0)) {
        return;
    }
    const double x = LoosenessExponents[static_cast<std::size_t>(std::clamp(position, 0, 100))];
    // score^x / 100^x as (score / 100)^x: at the tightest positions (x = 300, 170) both powers
    // are beyond the range of a double and their quotient would be NaN.
    std::array<double, 100> scoreFactor;
    scoreFactor.fill(-1.0);
    for (const CardPair& pair : Pairs) {
        const int score = model.startScoreMatrix[pair.i][pair.j];
        double factor;
        if (score >= 0 && score < 100) {
            if (scoreFactor[score] < 0) {
                scoreFactor[score] = std::pow(score / 100.0, x);
            }
            factor = scoreFactor[score];
        } else {
            factor = std::pow(score / 100.0, x);
        }
        const double weight = factor * model.weightMatrix[pair.i][pair.j] / largestWeight;
        SetPair(model.weightMatrix, pair, weight);
        const GridCell cell = StartingHandCell(pair.i, pair.j);
        double& cellWeight = model.cellWeightTable[cell.row][cell.column];
        cellWeight = std::max(cellWeight, weight);
    }
}

double WeightedShowdownChance(const OddsModel& model, const IndexSlots& indexes, HandValue value) {
    const std::uint64_t known = KnownCards(indexes, 7);
    double win = 0;
    double tie = 0;
    double loss = 0;
    for (const CardPair& pair : Pairs) {
        if (!Live(pair, known)) {
            continue;
        }
        const double weight = model.weightMatrix[pair.i][pair.j];
        const HandValue other = model.handValueMatrix[pair.i][pair.j];
        if (value > other) {
            win += weight;
        } else if (value == other) {
            tie += weight;
        } else {
            loss += weight;
        }
    }
    if (!(win + tie + loss > 0)) {
        const Outcomes counted = CountOutcomes(model, indexes, value);
        win = counted.wins;
        tie = counted.ties;
        loss = counted.losses;
    }
    const double total = win + tie + loss;
    return total > 0 ? (win + tie / 2) / total : 0.0;
}

namespace {

enum Standing { Ahead = 0, Tied = 1, Behind = 2 };

Standing StandingOf(HandValue user, HandValue opponent) {
    return user > opponent ? Ahead : user == opponent ? Tied : Behind;
}

// now[r] and after[r][o] of the catch-up chance; r and o are Standings.
struct DrawSums {
    std::array<double, 3> now{};
    std::array<std::array<double, 3>, 3> after{};

    [[nodiscard]] double CatchUp() const {
        const double base = now[Tied] / 2 + now[Behind];
        if (!(base > 0)) {
            return 0.0;
        }
        return (after[Behind][Tied] / 2 + after[Behind][Ahead] + after[Tied][Ahead] / 2) / base;
    }
};

// The catch-up sums step by step on copies of the slot arrays; for hands the card-index
// enumeration cannot stand for (cards given twice, slots that disagree).
DrawSums DrawSumsBySlots(const OddsModel& model, int knownSlots, int nextStage, HandValue value,
                         const RankSlots& ranks, const SuitSlots& suits,
                         const IndexSlots& indexes) {
    const std::uint64_t known = KnownCards(indexes, knownSlots);
    const int next = knownSlots + 1;
    DrawSums sums;
    RankSlots userRanks = ranks;
    SuitSlots userSuits = suits;
    RankSlots oppRanks = ranks;
    SuitSlots oppSuits = suits;
    for (const CardPair& pair : Pairs) {
        if (!Live(pair, known)) {
            continue;
        }
        PutHoleCards(pair.i, pair.j, oppRanks, oppSuits);
        const Standing now = StandingOf(value, model.handValueMatrix[pair.i][pair.j]);
        const double weight = model.weightMatrix[pair.i][pair.j];
        const std::uint64_t seen = known | Bit(pair.i) | Bit(pair.j);
        for (int k = 0; k < CardCount; ++k) {
            if (seen & Bit(k)) {
                continue;
            }
            userRanks[next] = oppRanks[next] = IndexRanks[k];
            userSuits[next] = oppSuits[next] = IndexSuits[k];
            const HandValue user = EvaluateHand(userRanks, userSuits, nextStage);
            const HandValue opponent = EvaluateHand(oppRanks, oppSuits, nextStage);
            sums.now[now] += weight;
            sums.after[now][StandingOf(user, opponent)] += weight;
        }
    }
    return sums;
}

} // namespace

double DrawChance(const OddsModel& model, int stage, HandValue value, const RankSlots& ranks,
                  const SuitSlots& suits, const IndexSlots& indexes) {
    if (stage != StageFlop && stage != StageTurn) {
        return 0.0;
    }
    const int knownSlots = CardsPerStage[stage];
    const int nextStage = stage + 1;
    if (!SlotsAgree(ranks, suits, indexes, knownSlots)) {
        return DrawSumsBySlots(model, knownSlots, nextStage, value, ranks, suits, indexes)
            .CatchUp();
    }

    const HandEvaluator& evaluator = HandEvaluator::Instance();
    const std::uint64_t known = KnownCards(indexes, knownSlots);
    const Hand user = HandOfSlots(ranks, suits, 1, knownSlots);
    const Hand board = HandOfSlots(ranks, suits, 3, knownSlots);

    // The cards still to come and the user's value with each.
    std::array<std::uint8_t, CardCount> unseen;
    std::array<HandValue, CardCount> userAfter{};
    int unseenCount = 0;
    for (int k = 0; k < CardCount; ++k) {
        if ((known & Bit(k)) == 0) {
            unseen[unseenCount++] = static_cast<std::uint8_t>(k);
            userAfter[k] = evaluator.Evaluate(user.Plus(k));
        }
    }

    DrawSums sums;
    for (const CardPair& pair : Pairs) {
        const double weight = model.weightMatrix[pair.i][pair.j];
        // A holding without weight adds nothing to any sum.
        if (!Live(pair, known) || weight == 0) {
            continue;
        }
        const Standing now = StandingOf(value, model.handValueMatrix[pair.i][pair.j]);
        const Hand opponent = board.Plus(pair.i).Plus(pair.j);
        std::array<int, 3> after{};
        for (int u = 0; u < unseenCount; ++u) {
            const int k = unseen[u];
            if (k == pair.i || k == pair.j) {
                continue;
            }
            ++after[StandingOf(userAfter[k], evaluator.Evaluate(opponent.Plus(k)))];
        }
        sums.now[now] += weight * (after[Ahead] + after[Tied] + after[Behind]);
        for (int o = 0; o < 3; ++o) {
            sums.after[now][o] += weight * after[o];
        }
    }
    return sums.CatchUp();
}

double WeightedWinChance(const OddsModel& model, int stage, const IndexSlots& indexes,
                         const RankSlots& ranks, const SuitSlots& suits) {
    const HandValue value = model.handValueMatrix[indexes[1]][indexes[2]];
    const double showdown = WeightedShowdownChance(model, indexes, value);
    const double draw = DrawChance(model, stage, value, ranks, suits, indexes);
    return showdown + (1 - showdown) * draw;
}

int NextCardCategories(NextCards variant, const RankSlots& ranks, const SuitSlots& suits,
                       const IndexSlots& indexes, CategoryCounts& counts) {
    counts.fill(0);
    const int knownSlots = variant == NextCards::River ? 6 : 5;
    const int stage = variant == NextCards::Turn ? StageTurn : StageRiver;
    const std::uint64_t known = KnownCards(indexes, knownSlots);
    const bool fast = SlotsAgree(ranks, suits, indexes, knownSlots);
    const HandEvaluator& evaluator = HandEvaluator::Instance();
    const Hand user = HandOfSlots(ranks, suits, 1, knownSlots);
    RankSlots workRanks = ranks;
    SuitSlots workSuits = suits;
    auto place = [&](int slot, int k) {
        workRanks[slot] = IndexRanks[k];
        workSuits[slot] = IndexSuits[k];
    };

    int tried = 0;
    for (int i = 0; i < CardCount; ++i) {
        if (known & Bit(i)) {
            continue;
        }
        if (variant != NextCards::TurnAndRiver) {
            HandValue value;
            if (fast) {
                value = evaluator.Evaluate(user.Plus(i));
            } else {
                place(knownSlots + 1, i);
                value = EvaluateHand(workRanks, workSuits, stage);
            }
            ++counts[HandCategoryOf(value)];
            ++tried;
            continue;
        }
        const Hand withRiver = user.Plus(i);
        for (int j = i + 1; j < CardCount; ++j) {
            if (known & Bit(j)) {
                continue;
            }
            HandValue value;
            if (fast) {
                value = evaluator.Evaluate(withRiver.Plus(j));
            } else {
                place(6, j);
                place(7, i);
                value = EvaluateHand(workRanks, workSuits, stage);
            }
            ++counts[HandCategoryOf(value)];
            ++tried;
        }
    }
    return tried;
}

} // namespace veltrano::eval
