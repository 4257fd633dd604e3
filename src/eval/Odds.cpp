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
        mask |= CardMasks[indexes[slot]];
    }
    return hand.Distinct() && hand.Mask() == mask;
}

void SetPair(CardMatrix<HandValue>& matrix, const CardPair& pair, HandValue value) {
    matrix[pair.i][pair.j] = value;
    matrix[pair.j][pair.i] = value;
}

void SetPair(CardMatrix<double>& matrix, const CardPair& pair, double value) {
    matrix[pair.i][pair.j] = value;
    matrix[pair.j][pair.i] = value;
}

// The starting-hand grid cell of every pair, in pair order.
const std::array<GridCell, PairCount>& PairCells() {
    static const std::array<GridCell, PairCount> cells = [] {
        std::array<GridCell, PairCount> table{};
        for (int p = 0; p < PairCount; ++p) {
            table[p] = StartingHandCell(Pairs[p].i, Pairs[p].j);
        }
        return table;
    }();
    return cells;
}

// The number of suits in a set of suits (bit s for suit s): a table, as baseline x86-64 has no
// population count instruction.
constexpr std::array<std::uint8_t, 1 << SuitCount> SuitsIn = {0, 1, 1, 2, 1, 2, 2, 3,
                                                              1, 2, 2, 3, 2, 3, 3, 4};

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
    std::array<int, RankCount> boardRanks{};
    for (int slot = 3; slot <= n; ++slot) {
        ++boardRanks[ranks[slot] % RankCount];
    }
    for (const CardPair& pair : Pairs) {
        const Hand hand = board.Plus(pair.i).Plus(pair.j);
        if (boardDistinct && ((CardMasks[pair.i] | CardMasks[pair.j]) & board.Mask()) == 0) {
            SetPair(model.handValueMatrix, pair, evaluator.Evaluate(hand));
            continue;
        }
        // A hole card that is also on the board: valued as given, card twice. While no suit
        // and no rank reaches five cards, counting it twice, that is the value of the ranks
        // alone, which the rank table holds.
        const int rankI = IndexRanks[pair.i];
        const int rankJ = IndexRanks[pair.j];
        const bool fourOfARankAtMost =
            rankI == rankJ ? boardRanks[rankI] + 2 <= 4
                           : boardRanks[rankI] + 1 <= 4 && boardRanks[rankJ] + 1 <= 4;
        if (boardDistinct && fourOfARankAtMost && !hand.FiveOfASuit()) {
            SetPair(model.handValueMatrix, pair, evaluator.Evaluate(hand));
            continue;
        }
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

namespace {

// Every pair's value less the smallest, above the pair's number (11 bits), in the order of
// the values (pairs of one value in pair order): a least-significant-digit radix sort, 11 bits
// a pass.
constexpr int PairBits = 11;
static_assert(PairCount <= 1 << PairBits);

std::array<std::uint64_t, PairCount> PairsByValue(const CardMatrix<HandValue>& values) {
    std::array<std::uint64_t, PairCount> keys;
    HandValue smallest = values[Pairs[0].i][Pairs[0].j];
    HandValue largest = smallest;
    for (const CardPair& pair : Pairs) {
        smallest = std::min(smallest, values[pair.i][pair.j]);
        largest = std::max(largest, values[pair.i][pair.j]);
    }
    for (int p = 0; p < PairCount; ++p) {
        const auto value = static_cast<std::uint32_t>(values[Pairs[p].i][Pairs[p].j]) -
                           static_cast<std::uint32_t>(smallest);
        keys[p] = (std::uint64_t{value} << PairBits) | static_cast<std::uint64_t>(p);
    }
    const std::uint64_t span = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(largest) -
                                                           static_cast<std::uint32_t>(smallest))
                                << PairBits);
    constexpr int DigitBits = 11;
    constexpr std::uint64_t DigitMask = (1u << DigitBits) - 1;
    std::array<std::uint64_t, PairCount> sorted;
    for (int shift = PairBits; (span >> shift) != 0; shift += DigitBits) {
        std::array<std::uint16_t, DigitMask + 2> starts{};
        for (const std::uint64_t key : keys) {
            ++starts[((key >> shift) & DigitMask) + 1];
        }
        for (std::size_t d = 1; d < starts.size(); ++d) {
            starts[d] = static_cast<std::uint16_t>(starts[d] + starts[d - 1]);
        }
        for (const std::uint64_t key : keys) {
            sorted[starts[(key >> shift) & DigitMask]++] = key;
        }
        keys = sorted;
    }
    return keys;
}

} // namespace

void FillStrengths(OddsModel& model, const IndexSlots& indexes) {
    // Every pair is measured against the same live holdings: walking the pairs in the order of
    // their values, a pair's wins are the live holdings before its value and its ties the live
    // holdings of its value.
    const std::uint64_t known = KnownCards(indexes, 7);
    int liveCount = 0;
    for (const CardPair& pair : Pairs) {
        liveCount += Live(pair, known) ? 1 : 0;
    }
    model.strengthCount = 0;
    if (liveCount == 0) {
        return;
    }
    const std::array<std::uint64_t, PairCount> keys = PairsByValue(model.handValueMatrix);
    constexpr std::uint64_t PairMask = (1u << PairBits) - 1;
    const double total = liveCount;
    int below = 0;
    for (int first = 0; first < PairCount;) {
        const std::uint64_t value = keys[first] >> PairBits;
        int last = first;
        int liveTied = 0;
        for (; last < PairCount && (keys[last] >> PairBits) == value; ++last) {
            liveTied += Live(Pairs[keys[last] & PairMask], known) ? 1 : 0;
        }
        const double wins = below;
        const double ties = liveTied;
        const double strength = (wins + ties / 2) / total;
        const auto place = static_cast<std::uint16_t>(model.strengthCount);
        model.strengthList[place] = strength;
        ++model.strengthCount;
        for (int p = first; p < last; ++p) {
            const CardPair& pair = Pairs[keys[p] & PairMask];
            SetPair(model.strengthMatrix, pair, strength);
            model.strengthPlaceMatrix[pair.i][pair.j] = place;
        }
        below += liveTied;
        first = last;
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
    // The strengths FillStrengths left in its list are raised once each.
    std::array<double, PairCount> listPower;
    for (int place = 0; place < model.strengthCount; ++place) {
        listPower[place] = std::pow(std::clamp(model.strengthList[place], 0.0, 1.0), exponent);
    }
    auto pairFactor = [&](const CardPair& pair) {
        const double strength = model.strengthMatrix[pair.i][pair.j];
        const int place = model.strengthPlaceMatrix[pair.i][pair.j];
        const bool listed = place < model.strengthCount &&
                            std::bit_cast<std::uint64_t>(model.strengthList[place]) ==
                                std::bit_cast<std::uint64_t>(strength);
        return listed ? listPower[place] : factor(strength);
    };
    double largest = 0;
    for (int i = 0; i < CardCount; ++i) {
        double& weight = model.weightMatrix[i][i];
        weight *= factor(model.strengthMatrix[i][i]);
        largest = std::max(largest, weight);
    }
    for (const CardPair& pair : Pairs) {
        const double weight = model.weightMatrix[pair.i][pair.j] * pairFactor(pair);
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
        const GridCell cell = PairCells()[static_cast<std::size_t>(&pair - Pairs.data())];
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

namespace {

// The cards of slots 1..knownSlots as hands ready for the enumerations: the user's hand, the
// board, the known cards and the unseen ones.
struct DrawStart {
    Hand user;
    Hand board;
    std::uint64_t known = 0;
    std::array<std::uint8_t, CardCount> unseen{};
    int unseenCount = 0;
    std::array<HandValue, CardCount> userAfter{}; // the user's value with each unseen card
};

DrawStart StartDraw(int knownSlots, const RankSlots& ranks, const SuitSlots& suits,
                    const IndexSlots& indexes) {
    const HandEvaluator& evaluator = HandEvaluator::Instance();
    DrawStart start;
    start.known = KnownCards(indexes, knownSlots);
    start.user = HandOfSlots(ranks, suits, 1, knownSlots);
    start.board = HandOfSlots(ranks, suits, 3, knownSlots);
    for (int k = 0; k < CardCount; ++k) {
        if ((start.known & Bit(k)) == 0) {
            start.unseen[start.unseenCount++] = static_cast<std::uint8_t>(k);
            start.userAfter[k] = evaluator.Evaluate(start.user.Plus(k));
        }
    }
    return start;
}

void AddPair(DrawSums& sums, Standing now, double weight, const std::array<int, 3>& after) {
    sums.now[now] += weight * (after[Ahead] + after[Tied] + after[Behind]);
    for (int o = 0; o < 3; ++o) {
        sums.after[now][o] += weight * after[o];
    }
}

// The suits in which a hand holds four cards or more: one card more of such a suit may make a
// flush. A card of any other suit adds only its rank.
unsigned FlushSuits(const Hand& hand) {
    unsigned suits = 0;
    for (int suit = 0; suit < SuitCount; ++suit) {
        suits |= hand.CardsOfSuit(suit) >= 4 ? 1u << suit : 0u;
    }
    return suits;
}

// Calls add(pair, weight, opponent) for every live holding with a weight (a holding without
// weight adds nothing to any sum); the opponent's hand is the board with the holding.
template <typename Add>
void ForEachHolding(const OddsModel& model, const DrawStart& start, Add add) {
    for (const CardPair& pair : Pairs) {
        const double weight = model.weightMatrix[pair.i][pair.j];
        if (Live(pair, start.known) && weight != 0) {
            add(pair, weight, start.board.Plus(pair.i).Plus(pair.j));
        }
    }
}

// The catch-up chance: 0 off the flop and turn; step by step on copies of the slot arrays when
// they disagree with the card indexes; else from the sums that sumUp makes of the cards' hands.
template <typename SumUp>
double CatchUpChance(const OddsModel& model, int stage, HandValue value, const RankSlots& ranks,
                     const SuitSlots& suits, const IndexSlots& indexes, SumUp sumUp) {
    if (stage != StageFlop && stage != StageTurn) {
        return 0.0;
    }
    const int knownSlots = CardsPerStage[stage];
    if (!SlotsAgree(ranks, suits, indexes, knownSlots)) {
        return DrawSumsBySlots(model, knownSlots, stage + 1, value, ranks, suits, indexes)
            .CatchUp();
    }
    const DrawSums sums = sumUp(StartDraw(knownSlots, ranks, suits, indexes));
    return sums.CatchUp();
}

} // namespace

double DrawChanceEveryCard(const OddsModel& model, int stage, HandValue value,
                           const RankSlots& ranks, const SuitSlots& suits,
                           const IndexSlots& indexes) {
    return CatchUpChance(model, stage, value, ranks, suits, indexes, [&](const DrawStart& start) {
        const HandEvaluator& evaluator = HandEvaluator::Instance();
        DrawSums sums;
        ForEachHolding(
            model, start, [&](const CardPair& pair, double weight, const Hand& opponent) {
                std::array<int, 3> after{};
                for (int u = 0; u < start.unseenCount; ++u) {
                    const int k = start.unseen[u];
                    if (k == pair.i || k == pair.j) {
                        continue;
                    }
                    ++after[StandingOf(start.userAfter[k], evaluator.Evaluate(opponent.Plus(k)))];
                }
                AddPair(sums, StandingOf(value, model.handValueMatrix[pair.i][pair.j]), weight,
                        after);
            });
        return sums;
    });
}

namespace {

// One evaluation of the opponent's hand in the catch-up loop, with a coming card that stands
// for the unseen cards of its rank in suits where the opponent cannot make a flush (or for
// itself alone, in a suit where the opponent can), and the user's values it is set against:
// `userCards` cards with the user's value of `userCard` (suits where the user cannot make a
// flush either), and `flushCards` (0 or 1) card with the value of `flushCard`.
struct ComingCard {
    std::uint8_t card;
    std::uint8_t userCard;
    std::uint8_t userCards;
    std::uint8_t flushCard;
    std::uint8_t flushCards;
};

// The coming cards of one rank: the unseen ones in suitsLeft, the opponent's and the user's
// flush suits apart. At most one suit can hold four of five or six cards, so each rank has at
// most one card in the user's flush suit.
template <typename Add>
void PlanRank(int rank, unsigned suitsLeft, unsigned userFlushSuits, unsigned oppFlushSuits,
              Add add) {
    const unsigned plain = suitsLeft & ~oppFlushSuits;
    if (plain != 0) {
        const auto card = CardIndexOf[rank][std::countr_zero(plain)];
        const unsigned userPlain = plain & ~userFlushSuits;
        const unsigned userFlush = plain & userFlushSuits;
        add(ComingCard{card, userPlain != 0 ? CardIndexOf[rank][std::countr_zero(userPlain)] : card,
                       SuitsIn[userPlain],
                       userFlush != 0 ? CardIndexOf[rank][std::countr_zero(userFlush)] : card,
                       SuitsIn[userFlush]});
    }
    for (unsigned flush = suitsLeft & oppFlushSuits; flush != 0; flush &= flush - 1) {
        const auto card = CardIndexOf[rank][std::countr_zero(flush)];
        add(ComingCard{card, card, 1, card, 0});
    }
}

// The coming cards for one set of the opponent's flush suits, by rank: the entries of a rank
// are rankStart[rank] .. rankStart[rank + 1] - 1.
struct ComingPlan {
    std::array<ComingCard, CardCount> entries{};
    std::array<std::uint8_t, RankCount + 1> rankStart{};
};

ComingPlan PlanComing(const std::array<unsigned, RankCount>& unseenSuits, unsigned userFlushSuits,
                      unsigned oppFlushSuits) {
    ComingPlan plan;
    int count = 0;
    for (int rank = 0; rank < RankCount; ++rank) {
        plan.rankStart[rank] = static_cast<std::uint8_t>(count);
        PlanRank(rank, unseenSuits[rank], userFlushSuits, oppFlushSuits,
                 [&](const ComingCard& coming) { plan.entries[count++] = coming; });
    }
    plan.rankStart[RankCount] = static_cast<std::uint8_t>(count);
    return plan;
}

} // namespace

double DrawChance(const OddsModel& model, int stage, HandValue value, const RankSlots& ranks,
                  const SuitSlots& suits, const IndexSlots& indexes) {
    return CatchUpChance(model, stage, value, ranks, suits, indexes, [&](const DrawStart& start) {
        const HandEvaluator& evaluator = HandEvaluator::Instance();

        // A coming card of a suit in which a hand holds fewer than four cards cannot make it a
        // flush and adds only its rank: the hand has the same value with every such card of a rank.
        // So the opponent's hand is evaluated once per rank for those suits, and the user's values
        // (one per coming card, computed once) are set against it. The counts, and so the sums, are
        // those of one evaluation per card.
        std::array<unsigned, RankCount> unseenSuits{};
        for (int u = 0; u < start.unseenCount; ++u) {
            const int k = start.unseen[u];
            unseenSuits[IndexRanks[k]] |= 1u << IndexSuits[k];
        }
        const unsigned userFlushSuits = FlushSuits(start.user);
        // One plan per set of the opponent's flush suits, made when first needed.
        std::array<ComingPlan, 1 << SuitCount> plans;
        unsigned planned = 0;

        // The counts over the coming cards of other ranks than its own, per pair of ranks of a
        // holding without flush suits, made when first needed.
        struct OtherRanks {
            bool counted = false;
            int ahead = 0;
            int tied = 0;
            int cards = 0;
        };
        std::array<OtherRanks, RankCount * RankCount> otherRanks{};

        DrawSums sums;
        ForEachHolding(
            model, start, [&](const CardPair& pair, double weight, const Hand& opponent) {
                const unsigned oppFlushSuits = FlushSuits(opponent);
                const ComingPlan& plan = plans[oppFlushSuits];
                if ((planned & (1u << oppFlushSuits)) == 0) {
                    plans[oppFlushSuits] = PlanComing(unseenSuits, userFlushSuits, oppFlushSuits);
                    planned |= 1u << oppFlushSuits;
                }
                // The counts are kept in registers: a table of three counts indexed by the standing
                // would chain every update through memory.
                int ahead = 0;
                int tied = 0;
                int cards = 0;
                auto count = [&](const ComingCard& coming) {
                    const HandValue opp = evaluator.Evaluate(opponent.Plus(coming.card));
                    const HandValue user = start.userAfter[coming.userCard];
                    const HandValue userFlush = start.userAfter[coming.flushCard];
                    ahead += (user > opp ? coming.userCards : 0) +
                             (userFlush > opp ? coming.flushCards : 0);
                    tied += (user == opp ? coming.userCards : 0) +
                            (userFlush == opp ? coming.flushCards : 0);
                    cards += coming.userCards + coming.flushCards;
                };
                auto countEntries = [&](int first, int end) {
                    for (int e = first; e < end; ++e) {
                        count(plan.entries[e]);
                    }
                };
                // The ranks of the holding's own cards, which are no coming cards, are planned
                // apart.
                const int low = std::min(IndexRanks[pair.i], IndexRanks[pair.j]);
                const int high = std::max(IndexRanks[pair.i], IndexRanks[pair.j]);
                auto countOtherRanks = [&] {
                    countEntries(0, plan.rankStart[low]);
                    countEntries(plan.rankStart[low + 1], plan.rankStart[high]);
                    countEntries(plan.rankStart[high + 1], plan.rankStart[RankCount]);
                };
                if (oppFlushSuits == 0) {
                    // Without a flush suit the opponent's hand with a card of another rank has a
                    // value of its ranks alone: every holding of these two ranks counts the same
                    // there.
                    OtherRanks& other = otherRanks[low * RankCount + high];
                    if (!other.counted) {
                        countOtherRanks();
                        other = {true, ahead, tied, cards};
                    }
                    ahead = other.ahead;
                    tied = other.tied;
                    cards = other.cards;
                } else {
                    countOtherRanks();
                }
                const std::array<int, 2> ownRanks = {low, high};
                for (int r = 0; r < (low == high ? 1 : 2); ++r) {
                    const int rank = ownRanks[r];
                    unsigned left = unseenSuits[rank];
                    for (const int own : {pair.i, pair.j}) {
                        left &= IndexRanks[own] == rank ? ~(1u << IndexSuits[own]) : ~0u;
                    }
                    PlanRank(rank, left, userFlushSuits, oppFlushSuits, count);
                }
                AddPair(sums, StandingOf(value, model.handValueMatrix[pair.i][pair.j]), weight,
                        {ahead, tied, cards - ahead - tied});
            });
        return sums;
    });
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
