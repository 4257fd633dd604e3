#pragma once

#include "cards/Image.h"
#include "eval/Cards.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace veltrano::cards {

// A card corner: the top-left 13 × 28 pixels of a card, all a reference deck keeps of a card.
inline constexpr int CornerWidth = 13;
inline constexpr int CornerHeight = 28;
inline constexpr int DeckCards = eval::CardCount;

// The pixels compared: column 7, rows 7 to 22 of a corner.
inline constexpr int KeyColumn = 7;
inline constexpr int KeyTop = 7;
inline constexpr int KeyLength = 16;

// The thirteen reference decks, in the order of DeckNames.
enum class Deck : int {
    Prima,
    Prima4Color,
    Expekt,
    Expekt4Color,
    Empire,
    Empire4Color,
    Multi,
    Multi4Color,
    Party,
    Party4Color,
    PartyNet,
    PartyNet4Color,
    Paradise,
};
inline constexpr int DeckCount = 13;

// The deck names, which are also the names of the PNG strips (decks/NAME.png).
inline constexpr std::array<std::string_view, DeckCount> DeckNames = {
    "prima",        "prima4color",    "expekt",      "expekt4color", "empire",
    "empire4color", "multi",          "multi4color", "party",        "party4color",
    "partynet",     "partynet4color", "paradise"};

constexpr std::string_view DeckName(Deck deck) {
    return DeckNames[static_cast<int>(deck)];
}

// The four-colour deck that goes with a deck (itself when it has none: paradise).
constexpr Deck FourColourDeck(Deck deck) {
    switch (deck) {
    case Deck::Prima:
    case Deck::Expekt:
    case Deck::Empire:
    case Deck::Multi:
    case Deck::Party:
    case Deck::PartyNet:
        return static_cast<Deck>(static_cast<int>(deck) + 1);
    default:
        return deck;
    }
}

constexpr bool IsFourColour(Deck deck) {
    return deck != Deck::Paradise && static_cast<int>(deck) % 2 == 1;
}

namespace detail {
struct CardNameText {
    std::array<char, 4> text{};
    std::size_t size = 0;
};
constexpr std::array<CardNameText, DeckCards> MakeCardNameTexts() {
    std::array<CardNameText, DeckCards> names{};
    for (int i = 0; i < DeckCards; ++i) {
        CardNameText& name = names[i];
        const int rank = eval::IndexRanks[i] + 2;
        name.text[name.size++] = eval::SuitLetters[eval::IndexSuits[i]];
        if (rank >= 10)
            name.text[name.size++] = '1';
        name.text[name.size++] = static_cast<char>('0' + rank % 10);
    }
    return names;
}
inline constexpr std::array<CardNameText, DeckCards> CardNameTexts = MakeCardNameTexts();
constexpr std::array<std::string_view, DeckCards> MakeCardNames() {
    std::array<std::string_view, DeckCards> names{};
    for (int i = 0; i < DeckCards; ++i)
        names[i] = std::string_view(CardNameTexts[i].text.data(), CardNameTexts[i].size);
    return names;
}
} // namespace detail

// The screen card of each image index, in the deck order: 13 rank blocks of the suits r, k, h,
// s, ranks in the order 2..10, 14, 11, 13, 12 ("r2", "k2", ..., "s12").
inline constexpr std::array<std::string_view, DeckCards> CardNames = detail::MakeCardNames();

// One deck: 52 corners in card-name order, and the compared pixels of each.
struct ReferenceDeck {
    std::array<Image, DeckCards> corners;
    std::array<std::array<Pixel, KeyLength>, DeckCards> keys;
};

// The deck decoded from the strip built into the program (52 corners side by side, 676 × 28).
// Decoded once, on first use.
const ReferenceDeck& LoadDeck(Deck deck);

// Cuts a strip into its 52 corners and their keys. Throws FileError naming `source` when the
// strip is not 676 × 28 pixels.
ReferenceDeck DeckFromStrip(const Image& strip, std::string_view source);

} // namespace veltrano::cards
