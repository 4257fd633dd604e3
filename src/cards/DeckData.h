#pragma once

#include "cards/Decks.h"

#include <array>
#include <span>

namespace veltrano::cards {

// The PNG bytes of the thirteen deck strips built into the program, in the order of DeckNames.
extern const std::array<std::span<const unsigned char>, DeckCount> DeckPngs;

} // namespace veltrano::cards
