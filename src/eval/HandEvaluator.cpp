#include "eval/HandEvaluator.h"

#include "eval/ReferenceEvaluator.h"

#include <algorithm>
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
            Hand hand;
            int slot = 1;
            for (int r = 0; r < RankCount; ++r) {
                for (int c = 0; c < counts[r] && slot < SlotCount; ++c, ++slot) {
                    ranks[slot] = static_cast<std::uint8_t>(r);
                    suits[slot] = static_cast<std::uint8_t>(slot % SuitCount);
                    hand = hand.Plus(CardIndexOf[r][suits[slot]]);
                }
            }
            entries.push_back({static_cast<std::uint32_t>(hand.Key()),
                               ReferenceEvaluateHand(ranks, suits, StageOfCardCount(total))});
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
    // Rank table: the keys are split into rows by their bits above ColumnBits; each row is a
    // sparse set of columns (the low bits). Rows are laid into one array in key order, each at
    // the first place past the rows of fewer cards where none of its columns meets a taken
    // entry, so that close keys stay close in the array.
    const std::vector<RankEntry> entries = RankEntries();
    std::uint32_t maxKey = 0;
    for (const RankEntry& entry : entries) {
        maxKey = std::max(maxKey, entry.key);
    }
    std::vector<std::vector<std::uint32_t>> rows((maxKey >> ColumnBits) + 1);
    for (std::uint32_t e = 0; e < entries.size(); ++e) {
        rows[entries[e].key >> ColumnBits].push_back(e);
    }
    auto column = [&](std::uint32_t e) { return entries[e].key & ColumnMask; };

    // One bit per place of the array, set while the place is free; grown on demand.
    std::vector<std::uint64_t> freePlaces((entries.size() * 2 + ColumnMask) / 64 + 2,
                                          ~std::uint64_t{0});
    // The 64 free bits from place `at` on.
    auto freeFrom = [&](std::size_t at) {
        const std::size_t word = at / 64;
        const unsigned shift = at % 64;
        const std::uint64_t low = freePlaces[word] >> shift;
        return shift == 0 ? low : low | freePlaces[word + 1] << (64 - shift);
    };

    // A row with no key leaves its keys where their columns are.
    m_rowOffsets.resize(rows.size());
    for (std::uint32_t row = 0; row < rows.size(); ++row) {
        m_rowOffsets[row] = 0u - (row << ColumnBits);
    }
    std::vector<HandValue> values;
    std::vector<std::uint32_t> steps; // each key's column less the row's first column
    std::size_t firstFreeWord = 0;
    std::uint32_t cardsPart = 0; // the rows' number of cards, less five
    for (std::uint32_t row = 0; row < rows.size(); ++row) {
        auto& members = rows[row];
        if (members.empty()) {
            continue;
        }
        // The rows of a number of cards start past those of fewer cards instead of filling
        // their gaps: each number of cards keeps its values together, and the search for a
        // place does not walk the earlier parts again.
        if ((row << ColumnBits) / CardStep != cardsPart) {
            cardsPart = (row << ColumnBits) / CardStep;
            firstFreeWord = std::max(firstFreeWord, values.size() / 64);
        }
        std::sort(members.begin(), members.end(),
                  [&](std::uint32_t a, std::uint32_t b) { return column(a) < column(b); });
        const std::uint32_t first = column(members.front());
        steps.clear();
        for (std::uint32_t e : members) {
            steps.push_back(column(e) - first);
        }
        if (std::adjacent_find(steps.begin(), steps.end()) != steps.end()) {
            throw std::logic_error("rank weights give two rank multisets the same key");
        }
        // Sixty-four places for the row's first key are tried at once: a bit stays set where
        // every key of the row finds its place free.
        while (freePlaces[firstFreeWord] == 0) {
            ++firstFreeWord;
        }
        for (std::size_t base = firstFreeWord * 64;; base += 64) {
            if (freePlaces.size() < (base + steps.back()) / 64 + 3) {
                freePlaces.resize(freePlaces.size() * 2, ~std::uint64_t{0});
            }
            std::uint64_t fits = ~std::uint64_t{0};
            for (std::size_t m = 0; m < steps.size() && fits != 0; ++m) {
                fits &= freeFrom(base + steps[m]);
            }
            if (fits == 0) {
                continue;
            }
            const std::size_t start = base + static_cast<unsigned>(std::countr_zero(fits));
            m_rowOffsets[row] =
                static_cast<std::uint32_t>(start - first - (std::size_t{row} << ColumnBits));
            if (values.size() < start + steps.back() + 1) {
                values.resize(start + steps.back() + 1, 0);
            }
            for (std::size_t m = 0; m < steps.size(); ++m) {
                const std::size_t at = start + steps[m];
                freePlaces[at / 64] &= ~(std::uint64_t{1} << (at % 64));
                values[at] = entries[members[m]].value;
            }
            break;
        }
    }
    m_rankValues = std::move(values);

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
