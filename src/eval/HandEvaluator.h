#pragma once

#include "eval/Cards.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace veltrano::eval {

// Per-rank weights of the rank key: every multiset of up to seven cards with at most four of a
// rank has its own sum (found by a greedy search, checked when the tables are built).
constexpr std::array<std::uint32_t, RankCount> RankWeights = {
    1, 5, 24, 112, 521, 2247, 9244, 30823, 103066, 250154, 667453, 1526359, 3453520};

// What every card adds to the rank key besides its rank weight: more than the largest sum of
// seven cards' rank weights (four aces and three kings), in whole rows of the rank table (1,024
// keys, HandEvaluator's ColumnBits), so that the keys of five, six and seven cards lie apart and
// the hands of one size meet only their own part of the table.
constexpr std::uint32_t CardStep =
    ((4 * RankWeights[RankCount - 1] + 3 * RankWeights[RankCount - 2]) / 1024 + 1) * 1024;
static_assert(5ull * CardStep < (1ull << 32), "the rank key of seven cards fits 32 bits");

// A set of cards built one card at a time, ready for a table lookup. The key holds the rank key
// in its low 32 bits: the sum of the rank weights plus CardStep for each card beyond five (it
// starts five steps below 2^32, and its carry past bit 31 lands in bits 32..35). From bit 36 it
// holds one 4-bit counter per suit (starting at 3, so bit 3 of a counter is set once the suit
// holds five cards) and from bit 52 the card count.
// The mask holds one 16-bit rank mask per suit. Cards are added, mask bits too: a card added
// twice carries into another bit, so the mask then holds fewer bits than the count of cards.
// Key and mask are apart, so that where only the key is read (no flush), the compiler leaves
// the mask's additions out of the way.
struct Hand {
    static constexpr std::uint64_t EmptyKey = (0x3333ull << 36) | ((1ull << 32) - 5ull * CardStep);

    std::uint64_t key = EmptyKey;
    std::uint64_t mask = 0;

    [[nodiscard]] constexpr std::uint64_t Key() const { return key; }
    [[nodiscard]] constexpr std::uint64_t Mask() const { return mask; }

    // The hand with the other hand's cards added.
    [[nodiscard]] constexpr Hand Plus(const Hand& other) const {
        return {key + other.key - EmptyKey, mask + other.mask};
    }
    // The hand with one card index more.
    [[nodiscard]] constexpr Hand Plus(int cardIndex) const;
    [[nodiscard]] constexpr int CardCountHeld() const { return static_cast<int>(key >> 52); }
    // The number of cards of suit number `suit` (0..3).
    [[nodiscard]] constexpr int CardsOfSuit(int suit) const {
        return static_cast<int>((key >> (36 + 4 * suit)) & 0xF) - 3;
    }
    // Bit 3 of every suit counter: set in a suit that holds five cards or more.
    static constexpr std::uint64_t FiveOfASuitBits = 0x8888ull << 36;

    // True when a suit holds five cards or more.
    [[nodiscard]] constexpr bool FiveOfASuit() const { return (key & FiveOfASuitBits) != 0; }
    // True when no card was added twice.
    [[nodiscard]] constexpr bool Distinct() const { return CountBits(mask) == CardCountHeld(); }

    // The number of set bits, inline: baseline x86-64 has no population count instruction and
    // std::popcount becomes a library call there.
    static constexpr int CountBits(std::uint64_t bits) {
        bits -= (bits >> 1) & 0x5555555555555555ull;
        bits = (bits & 0x3333333333333333ull) + ((bits >> 2) & 0x3333333333333333ull);
        bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0Full;
        return static_cast<int>((bits * 0x0101010101010101ull) >> 56);
    }
};

namespace detail {
// What one card adds to a hand's key, and its mask bit.
constexpr std::uint64_t CardKeyOf(int cardIndex) {
    return RankWeights[IndexRanks[cardIndex]] + CardStep +
           (1ull << (36 + 4 * IndexSuits[cardIndex])) + (1ull << 52);
}
constexpr std::uint64_t CardMaskOf(int cardIndex) {
    return 1ull << (16 * IndexSuits[cardIndex] + IndexRanks[cardIndex]);
}

// A table of 64 entries by card index (the rest 0), or by (rank & 15) * 4 + (suit & 3) for
// slot cards, `beyond` for the rank numbers 13 to 15.
template <typename Of>
constexpr std::array<std::uint64_t, 64> CardTable(bool bySlot, Of of, std::uint64_t beyond = 0) {
    std::array<std::uint64_t, 64> table{};
    for (int i = 0; i < 64; ++i) {
        const int rank = i / 4;
        if (!bySlot) {
            table[i] = i < CardCount ? of(i) : 0;
        } else if (rank < RankCount) {
            table[i] = of(CardIndexOf[rank][i % 4]);
        } else {
            table[i] = beyond;
        }
    }
    return table;
}
} // namespace detail

// What each card index adds to a hand's key and mask.
alignas(64) inline constexpr auto CardKeys = detail::CardTable(false, detail::CardKeyOf);
alignas(64) inline constexpr auto CardMasks = detail::CardTable(false, detail::CardMaskOf);
// The same by a slot's rank * 4 + suit (nothing for the rank numbers beyond the ranks).
alignas(64) inline constexpr auto SlotCardKeys = detail::CardTable(true, detail::CardKeyOf);
alignas(64) inline constexpr auto SlotCardMasks = detail::CardTable(true, detail::CardMaskOf);
// The mask bits again, to be or-ed where the others are added: the or equals the sum while no
// card comes twice. A rank number beyond the ranks sets every bit, which no sum of seven mask
// bits reaches.
alignas(64) inline constexpr auto SlotCardSeen = detail::CardTable(true, detail::CardMaskOf,
                                                                   ~std::uint64_t{0});

constexpr Hand Hand::Plus(int cardIndex) const {
    return {key + CardKeys[cardIndex], mask + CardMasks[cardIndex]};
}

// The fast evaluator: a rank table reached through a perfect hash of the rank key, and a flush
// table indexed by the flush suit's rank mask. Built once, on first use; immutable after.
class HandEvaluator {
public:
    // The evaluator shared by the whole program (built on the first call, thread-safe).
    static const HandEvaluator& Instance();

    // The hand value of five, six or seven distinct cards (same as ReferenceEvaluateHand at the
    // matching stage). Any other input is outside the tables.
    [[nodiscard]] HandValue Evaluate(const Hand& hand) const {
        // The tables are read before the branch, so that loops over many hands keep them in
        // registers instead of reading them again on every hand.
        const std::uint32_t* rowOffsets = m_rowOffsets.data();
        const HandValue* rankValues = m_rankValues.data();
        const HandValue* flushValues = m_flushValues.data();
        if (hand.FiveOfASuit()) [[unlikely]] {
            return flushValues[FlushMask(hand)];
        }
        // A row's offset has the row's first key (row << ColumnBits) taken off, modulo 2^32,
        // so that the key itself serves as the column: one shift and one addition.
        const auto rankKey = static_cast<std::uint32_t>(hand.Key());
        return rankValues[static_cast<std::uint32_t>(rowOffsets[rankKey >> ColumnBits] + rankKey)];
    }

    // Sizes of the tables, in entries (for the benchmarks' notes).
    [[nodiscard]] std::size_t RankTableSize() const { return m_rankValues.size(); }

    HandEvaluator();

private:
    // The rank mask of the suit that holds five cards or more.
    static std::uint64_t FlushMask(const Hand& hand) {
        // Bit 3 of each suit counter, shifted down to bit 0 (taken apart from FiveOfASuit, so
        // that the check stays a plain bit test).
        const auto suit = static_cast<unsigned>(std::countr_zero((hand.Key() >> 39) & 0x1111)) / 4;
        return (hand.Mask() >> (16 * suit)) & 0x1FFF;
    }

    // A row of the rank table holds the keys that agree above their low ColumnBits bits, so that
    // hands with close keys (the same higher ranks) share a row and nearby values.
    static constexpr int ColumnBits = 10;
    static constexpr std::uint32_t ColumnMask = (1u << ColumnBits) - 1;
    static_assert(CardStep % (1u << ColumnBits) == 0, "CardStep is a whole number of rows");

    std::vector<std::uint32_t> m_rowOffsets;
    std::vector<HandValue> m_rankValues;
    std::vector<HandValue> m_flushValues;
};

inline const HandEvaluator& HandEvaluator::Instance() {
    static const HandEvaluator evaluator;
    return evaluator;
}

namespace detail {
// EvaluateHand of two cards, or of cards with one given twice.
HandValue EvaluateHandApart(const RankSlots& ranks, const SuitSlots& suits, int stage);
} // namespace detail

// The hand value of slots 1..n of the rank and suit arrays at the given street stage (0..4).
// Two cards are valued directly, five to seven distinct cards through the fast tables, and
// hands with a card given twice through the reference steps. The arrays are not changed.
inline HandValue EvaluateHand(const RankSlots& ranks, const SuitSlots& suits, int stage) {
    static_assert(std::endian::native == std::endian::little && sizeof(RankSlots) == 8 &&
                  sizeof(SuitSlots) == 8);
    const int n = CardsPerStage[stage];
    if (n != 2) {
        // Every slot's rank * 4 + suit at once, one byte per slot.
        std::uint64_t rankBytes;
        std::uint64_t suitBytes;
        std::memcpy(&rankBytes, ranks.data(), sizeof rankBytes);
        std::memcpy(&suitBytes, suits.data(), sizeof suitBytes);
        const std::uint64_t cards =
            (rankBytes & 0x0F0F0F0F0F0F0F0Full) << 2 | (suitBytes & 0x0303030303030303ull);
        Hand hand;
        std::uint64_t seen = 0;
        for (int slot = 1; slot <= n; ++slot) {
            const std::size_t card = (cards >> (8 * slot)) & 0xFF;
            hand.key += SlotCardKeys[card];
            hand.mask += SlotCardMasks[card];
            seen |= SlotCardSeen[card];
        }
        // A card given twice carried into another mask bit, so the sum is not the or. Distinct
        // cards without a flush, the common case, are tested first in one test: as it reads
        // the key, the compiler adds the key up before it instead of keeping the card values
        // in registers (and on the stack) until after it.
        const HandEvaluator& evaluator = HandEvaluator::Instance();
        if (((seen ^ hand.mask) | (hand.key & Hand::FiveOfASuitBits)) == 0) [[likely]] {
            return evaluator.Evaluate(hand);
        }
        if (seen == hand.mask) {
            return evaluator.Evaluate(hand);
        }
    }
    return detail::EvaluateHandApart(ranks, suits, stage);
}

// The hand category 1..8 of a hand value; 0 for high card and for five of a kind.
constexpr int HandCategoryOf(HandValue value) {
    const int category = value / CategoryMultiplier;
    return category >= 1 && category <= 8 ? category : 0;
}

} // namespace veltrano::eval
