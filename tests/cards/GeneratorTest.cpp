#include "cards/Decks.h"
#include "cards/generator/DeckArt.h"

#include <gtest/gtest.h>

#include <string>

namespace veltrano::cards {
namespace {

// The strips in the program are the generator's work: drawing them again gives the same pixels.
TEST(Decks, BuiltInStripsAreWhatTheGeneratorDraws) {
    for (int d = 0; d < DeckCount; ++d) {
        SCOPED_TRACE(DeckNames[d]);
        const ReferenceDeck drawn = DeckFromStrip(DrawDeckStrip(static_cast<Deck>(d)), "drawn");
        const ReferenceDeck& built = LoadDeck(static_cast<Deck>(d));
        for (int card = 0; card < DeckCards; ++card)
            EXPECT_EQ(drawn.corners[card], built.corners[card]) << CardNames[card];
    }
}

} // namespace
} // namespace veltrano::cards
