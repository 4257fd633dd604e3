#include "eval/ReferenceEvaluator.h"

#include <algorithm>

namespace veltrano::eval {

namespace {

constexpr int NoRank = 13;
constexpr int MaxMultiplicity = 5;

// Runs of consecutive present ranks, the ace also counting below the deuce. Gives the high
// rank of the highest run of five or more, or NoRank.
int HighestStraight(const std::array<bool, RankCount>& present) {
    int run = present[HighestRank] ? 1 : 0;
    int high = NoRank;
    for (int rank = 0; rank < RankCount; ++rank) {
        run = present[rank] ? run + 1 : 0;
        if (run >= 5) {
            high = rank;
        }
    }
    return high;
}

} // namespace

HandValue ReferenceEvaluateHand(const RankSlots& ranks, const SuitSlots& suits, int stage) {
    const int n = CardsPerStage[stage];
    const int used = std::min(n, 5);

    std::array<int, RankCount> rankCount{};
    std::array<int, SuitCount> suitCount{};
    std::array<int, MaxMultiplicity + 1> ranksWithCount{};
    bool flush = false;
    int flushSuit = 0;
    for (int slot = 1; slot <= n; ++slot) {
        // Counts beyond five stay in the five bucket: five or more of a rank is five of a kind.
        int& count = rankCount[ranks[slot]];
        if (count < MaxMultiplicity) {
            if (count > 0) {
                --ranksWithCount[count];
            }
            ++ranksWithCount[count + 1];
        }
        ++count;
        if (++suitCount[suits[slot]] >= 5) {
            flush = true;
            flushSuit = suits[slot];
        }
    }

    std::array<bool, RankCount> present{};
    // top[k] and second[k]: highest and second-highest rank held exactly k times (five: or more).
    std::array<int, MaxMultiplicity + 1> top;
    std::array<int, MaxMultiplicity + 1> second;
    top.fill(NoRank);
    second.fill(NoRank);
    for (int rank = 0; rank < RankCount; ++rank) {
        present[rank] = rankCount[rank] > 0;
        if (rankCount[rank] == 0) {
            continue;
        }
        int k = std::min(rankCount[rank], MaxMultiplicity);
        second[k] = top[k];
        top[k] = rank;
    }
    const int straightHigh = HighestStraight(present);

    auto kickers = [&](int count, int excludedA, int excludedB) {
        int value = 0;
        int rank = HighestRank;
        for (int taken = 0; taken < count; ++taken) {
            while (rank >= 0 && (!present[rank] || rank == excludedA || rank == excludedB)) {
                --rank;
            }
            value = value * 13 + (rank >= 0 ? rank : 0);
            --rank;
        }
        return value;
    };
    auto make = [](int category, int tieBreak) { return category * CategoryMultiplier + tieBreak; };

    if (ranksWithCount[5] > 0) {
        return make(9, top[5]);
    }
    if (straightHigh != NoRank && flush) {
        std::array<bool, RankCount> suited{};
        for (int slot = 1; slot <= n; ++slot) {
            if (suits[slot] == flushSuit) {
                suited[ranks[slot]] = true;
            }
        }
        int high = HighestStraight(suited);
        if (high != NoRank) {
            return make(8, high);
        }
    }
    if (ranksWithCount[4] > 0) {
        return make(7, top[4] * 13 + kickers(1, top[4], NoRank));
    }
    if (ranksWithCount[3] >= 2) {
        return make(6, top[3] * 13 + second[3]);
    }
    if (ranksWithCount[3] == 1 && ranksWithCount[2] >= 1) {
        return make(6, top[3] * 13 + top[2]);
    }
    if (flush) {
        // The five highest cards of the flush suit, a rank counting as often as it is held.
        std::array<int, RankCount> suitedCount{};
        for (int slot = 1; slot <= n; ++slot) {
            if (suits[slot] == flushSuit) {
                ++suitedCount[ranks[slot]];
            }
        }
        int tieBreak = 0;
        int taken = 0;
        for (int rank = HighestRank; rank >= 0 && taken < 5; --rank) {
            for (int c = 0; c < suitedCount[rank] && taken < 5; ++c, ++taken) {
                tieBreak = tieBreak * 13 + rank;
            }
        }
        return make(5, tieBreak);
    }
    if (straightHigh != NoRank) {
        return make(4, straightHigh);
    }
    if (ranksWithCount[3] == 1) {
        return make(3, top[3] * 169 + kickers(used - 3, top[3], second[3]));
    }
    if (ranksWithCount[2] >= 2) {
        return make(2, top[2] * 169 + second[2] * 13 + kickers(used - 4, top[2], second[2]));
    }
    if (ranksWithCount[2] == 1) {
        return make(1, top[2] * 2197 + kickers(used - 2, top[2], NoRank));
    }
    return make(0, kickers(used, NoRank, NoRank));
}

} // namespace veltrano::eval
