#pragma once

#include "cards/Decks.h"
#include "cards/Image.h"

namespace veltrano::cards {

// Draws one card corner of a deck: the rank over the suit symbol, anti-aliased, in the deck's
// glyph style and colours. cardIndex is 0..51 in card-name order.
Image DrawCorner(Deck deck, int cardIndex);

// The deck's strip: its 52 corners side by side, 676 × 28 pixels.
Image DrawDeckStrip(Deck deck);

} // namespace veltrano::cards
