/*
 * Lets tests write cards as screen text and get the slot arrays or the index that the evaluation
 * code works with.
 */
#pragma once

#include "eval/Cards.h"

#include <sstream>
#include <stdexcept>
#include <string>

namespace veltrano::eval::test {

// Slots filled from screen cards ("h14 s10 ..."), slot 1 first; later slots hold NoCard.
struct Slots {
    RankSlots ranks{};
    SuitSlots suits{};
    IndexSlots indexes{};
};

inline Slots SlotsOf(const std::string& screenCards) {
    Slots slots;
    slots.indexes.fill(NoCard);
    std::istringstream in(screenCards);
    std::string card;
    int slot = 1;
    while (in >> card) {
        auto index = ParseScreenCard(card);
        // Slots 1 to 7 can be filled; an eighth card throws, as does an unreadable one.
        if (!index || slot >= SlotCount) {
            throw std::invalid_argument("bad test card " + card);
        }
        slots.ranks[slot] = IndexRanks[*index];
        slots.suits[slot] = IndexSuits[*index];
        slots.indexes[slot] = static_cast<std::uint8_t>(*index);
        ++slot;
    }
    return slots;
}

// The text must be a valid screen card, because the parser's result is used without a check.
inline int Card(const std::string& screenCard) {
    return *ParseScreenCard(screenCard);
}

} // namespace veltrano::eval::test
