#include "cards/Decks.h"

#include "base/Errors.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace veltrano::cards {
namespace {

TEST(Decks, CardNamesRunThroughRankBlocksOfFourSuits) {
    const std::map<int, std::string_view> named = {{0, "r2"},   {1, "k2"},   {2, "h2"},
                                                   {3, "s2"},   {32, "r10"}, {36, "r14"},
                                                   {40, "r11"}, {44, "r13"}, {51, "s12"}};
    for (const auto& [index, name] : named) {
        SCOPED_TRACE(index);
        EXPECT_EQ(CardNames[index], name);
    }
    for (int index = 0; index < DeckCards; ++index) {
        EXPECT_EQ(eval::ParseScreenCard(CardNames[index]), index) << CardNames[index];
        EXPECT_EQ(eval::ScreenCardOf(index), CardNames[index]);
    }
}

// Every card of every deck must show its own 16 compared pixels, or the reader could not tell
// two cards apart.
TEST(Decks, TheComparedPixelsTellAllCardsOfEveryDeckApart) {
    for (int d = 0; d < DeckCount; ++d) {
        SCOPED_TRACE(DeckNames[d]);
        const ReferenceDeck& deck = LoadDeck(static_cast<Deck>(d));
        std::map<std::array<Pixel, KeyLength>, int> seen;
        for (int card = 0; card < DeckCards; ++card) {
            const auto [it, added] = seen.emplace(deck.keys[card], card);
            EXPECT_TRUE(added) << CardNames[it->second] << " and " << CardNames[card];
            for (int i = 0; i < KeyLength; ++i)
                EXPECT_EQ(deck.keys[card][i], deck.corners[card].At(KeyColumn, KeyTop + i));
        }
    }
}

// The colour most pixels of a card's suit symbol have: the ink where it covers whole pixels.
Pixel InkOf(const Image& corner) {
    const Pixel paper = corner.At(CornerWidth - 1, CornerHeight - 1);
    std::map<Pixel, int> counts;
    for (int y = 17; y < CornerHeight; ++y)
        for (int x = 1; x < CornerWidth; ++x)
            if (corner.At(x, y) != paper)
                ++counts[corner.At(x, y)];
    Pixel ink = paper;
    int most = 0;
    for (const auto& [colour, count] : counts) {
        if (count > most) {
            most = count;
            ink = colour;
        }
    }
    return ink;
}

// Two-colour decks: diamonds and hearts share one ink, clubs and spades another. Four-colour
// decks: four inks. Every card of a suit has its suit's ink.
TEST(Decks, SuitColours) {
    for (int d = 0; d < DeckCount; ++d) {
        const Deck deck = static_cast<Deck>(d);
        SCOPED_TRACE(DeckNames[d]);
        const ReferenceDeck& cards = LoadDeck(deck);
        std::array<Pixel, 4> inks{};
        for (int suit = 0; suit < 4; ++suit)
            inks[suit] = InkOf(cards.corners[suit]);
        for (int card = 0; card < DeckCards; ++card)
            EXPECT_EQ(InkOf(cards.corners[card]), inks[card % 4]) << CardNames[card];
        const std::set<Pixel> distinct(inks.begin(), inks.end());
        if (IsFourColour(deck)) {
            EXPECT_EQ(distinct.size(), 4u);
        } else {
            EXPECT_EQ(inks[0], inks[2]);
            EXPECT_EQ(inks[1], inks[3]);
            EXPECT_NE(inks[0], inks[1]);
        }
    }
}

// Each room's decks look like its own: no two rooms draw any card alike.
TEST(Decks, RoomsDrawTheirOwnCards) {
    for (int a = 0; a < DeckCount; a += 2) {
        for (int b = a + 2; b < DeckCount; b += 2) {
            SCOPED_TRACE(std::string(DeckNames[a]) + " " + std::string(DeckNames[b]));
            for (int card = 0; card < DeckCards; ++card)
                EXPECT_NE(LoadDeck(static_cast<Deck>(a)).corners[card],
                          LoadDeck(static_cast<Deck>(b)).corners[card]);
        }
    }
}

TEST(Decks, StripOfTheWrongSizeIsRefused) {
    EXPECT_THROW(DeckFromStrip(Image(CornerWidth * DeckCards, CornerHeight + 1), "tall.png"),
                 FileError);
    EXPECT_THROW(DeckFromStrip(Image(CornerWidth * 51, CornerHeight), "short.png"), FileError);
}

} // namespace
} // namespace veltrano::cards
