/*
 * Turns the PNG strips built into the program into reference decks. A strip is decoded, checked
 * for size, cut into card corners and reduced to the key pixels that are compared. LoadDeck makes
 * all the decks on the first request and then hands out references to them.
 */
#include "cards/Decks.h"

#include "base/Errors.h"
#include "cards/DeckData.h"
#include "cards/Png.h"

#include <string>

namespace veltrano::cards {

ReferenceDeck DeckFromStrip(const Image& strip, std::string_view source) {
    if (strip.width != CornerWidth * DeckCards || strip.height != CornerHeight) {
        throw FileError(std::string(source) + ": a deck is 676 x 28 pixels, not " +
                        std::to_string(strip.width) + " x " + std::to_string(strip.height));
    }
    ReferenceDeck deck;
    for (int card = 0; card < DeckCards; ++card) {
        Image& corner = deck.corners[card];
        corner = Image(CornerWidth, CornerHeight);
        // Card 2 starts at strip column 26, so its key column 7 is strip column 33.
        for (int y = 0; y < CornerHeight; ++y)
            for (int x = 0; x < CornerWidth; ++x)
                corner.Set(x, y, strip.At(card * CornerWidth + x, y));
        for (int i = 0; i < KeyLength; ++i)
            deck.keys[card][i] = corner.At(KeyColumn, KeyTop + i);
    }
    return deck;
}

const ReferenceDeck& LoadDeck(Deck deck) {
    // A static local is initialised once even when threads race for it. If a strip throws, it
    // stays uninitialised and the next call starts over.
    static const std::array<ReferenceDeck, DeckCount> decks = [] {
        std::array<ReferenceDeck, DeckCount> all;
        for (int d = 0; d < DeckCount; ++d) {
            const std::string source = "decks/" + std::string(DeckNames[d]) + ".png";
            all[d] = DeckFromStrip(DecodePng(DeckPngs[d], source), source);
        }
        return all;
    }();
    return decks[static_cast<int>(deck)];
}

} // namespace veltrano::cards
