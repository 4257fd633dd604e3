#include "eval/HandEvaluator.h"

#include "eval/ReferenceEvaluator.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace veltrano::eval {

namespace {

constexpr int MaxCards = 7;

struct RankEntry {
    std::uint32_t key;
    HandValue value;
};

int StageOfCardCount(int cards) {
    return cards == 5 ? StageFlop : cards == 6 ? StageTurn : StageRiver;
}

// Every rank multiset of five to seven cards with at most four of a rank, valued by the
// reference steps. Suits go round the four, so no suit reaches five and no flush arises.
std::vector<RankEntry> RankEntries() {
    std::vector<RankEntry> entries;
    std::array<int, RankCount> counts{};
    auto visit = [&](auto&& self, int rank, int total) -> void {
        if (rank == RankCount) {
            if (total < 5) {
                return;
            }
            RankSlots ranks{};
            SuitSlots suits{};
            std::uint32_t key = 0;
            int slot = 1;
            for (int r = 0; r < RankCount; ++r) {
                key += static_cast<std::uint32_t>(counts[r]) * RankWeights[r];
                for (int c = 0; c < counts[r] && slot < SlotCount; ++c, ++slot) {
                    ranks[slot] = static_cast<std::uint8_t>(r);
                    suits[slot] = static_cast<std::uint8_t>(slot % SuitCount);
                }
            }
            entries.push_back({key, ReferenceEvaluateHand(ranks, suits, StageOfCardCount(total))});
            return;
        }
        for (int c = 0; c <= 4 && total + c <= MaxCards; ++c) {
            counts[rank] = c;
            self(self, rank + 1, total + c);
        }
        counts[rank] = 0;
    };
    visit(visit, 0, 0);
    return entries;
}

} // namespace

HandEvaluator::HandEvaluator() {
    // Rank table: the keys are split into rows by their low RowBits bits; each row is a sparse
    // set of columns (key >> RowBits). Rows are laid into one array at offsets where none of
    // their columns meet a taken entry, largest rows first (first fit).
    const std::vector<RankEntry> entries = RankEntries();
    std::vector<std::vector<std::uint32_t>> rows(std::size_t{1} << RowBits);
    std::uint32_t maxColumn = 0;
    for (std::uint32_t e = 0; e < entries.size(); ++e) {
        rows[entries[e].key & RowMask].push_back(e);
        maxColumn = std::max(maxColumn, entries[e].key >> RowBits);
    }
    auto column = [&](std::uint32_t e) { return entries[e].key >> RowBits; };
    std::vector<std::uint32_t> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return rows[a].size() > rows[b].size();
    });

    const std::size_t capacity = entries.size() + maxColumn + 1;
    std::vector<bool> taken(capacity, false);
    // nextFree[i] leads to the first free position at or after i (path-halving union-find).
    std::vector<std::uint32_t> nextFree(capacity + 1);
    std::iota(nextFree.begin(), nextFree.end(), 0);
    auto findFree = [&](std::uint32_t i) {
        while (nextFree[i] != i) {
            nextFree[i] = nextFree[nextFree[i]];
            i = nextFree[i];
        }
        return i;
    };

    m_rowOffsets.assign(rows.size(), 0);
    m_rankValues.assign(capacity, 0);
    std::size_t used = 0;
    for (std::uint32_t row : order) {
        auto& members = rows[row];
        if (members.empty()) {
            continue;
        }
        std::sort(members.begin(), members.end(),
                  [&](std::uint32_t a, std::uint32_t b) { return column(a) < column(b); });
        for (std::size_t m = 1; m < members.size(); ++m) {
            if (column(members[m]) == column(members[m - 1])) {
                throw std::logic_error("rank weights give two rank multisets the same key");
            }
        }
        const std::uint32_t first = column(members.front());
        std::uint32_t position = findFree(first);
        for (;;) {
            const std::uint32_t offset = position - first;
            bool fits = std::none_of(members.begin(), members.end(),
                                     [&](std::uint32_t e) { return taken[offset + column(e)]; });
            if (fits) {
                m_rowOffsets[row] = offset;
                for (std::uint32_t e : members) {
                    const std::uint32_t at = offset + column(e);
                    taken[at] = true;
                    nextFree[at] = at + 1;
                    m_rankValues[at] = entries[e].value;
                    used = std::max<std::size_t>(used, at + 1);
                }
                break;
            }
            position = findFree(position + 1);
        }
    }
    m_rankValues.resize(used);
    m_rankValues.shrink_to_fit();

    // Flush table: the value of five to seven cards of one suit, by that suit's rank mask.
    m_flushValues.assign(std::size_t{1} << RankCount, 0);
    for (std::uint32_t mask = 0; mask < m_flushValues.size(); ++mask) {
        const int cards = std::popcount(mask);
        if (cards < 5 || cards > MaxCards) {
            continue;
        }
        RankSlots ranks{};
        SuitSlots suits{};
        int slot = 1;
        for (int r = 0; r < RankCount && slot < SlotCount; ++r) {
            if ((mask >> r) & 1u) {
                ranks[slot++] = static_cast<std::uint8_t>(r);
            }
        }
        m_flushValues[mask] = ReferenceEvaluateHand(ranks, suits, StageOfCardCount(cards));
    }
}

namespace detail {

HandValue EvaluateHandApart(const RankSlots& ranks, const SuitSlots& suits, int stage) {
    if (CardsPerStage[stage] == 2) {
        const int high = std::max(ranks[1], ranks[2]);
        const int low = std::min(ranks[1], ranks[2]);
        if (high == low) {
            return CategoryMultiplier + high * 2197;
        }
        return high * 13 + low;
    }
    return ReferenceEvaluateHand(ranks, suits, stage);
}

} // namespace detail

} // namespace veltrano::eval
