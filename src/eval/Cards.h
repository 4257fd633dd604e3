#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace veltrano::eval {

// Rank numbers run 0 (deuce) .. 12 (ace); suit numbers 0..3 stand for the letters "r", "k",
// "h", "s". A card index is a position 0..51 in the deck order below.
constexpr int RankCount = 13;
constexpr int SuitCount = 4;
constexpr int CardCount = 52;
constexpr int HighestRank = 12;
constexpr int SlotCount = 8;

// A hand value: category x CategoryMultiplier + a base-13 tie-break; larger is stronger.
using HandValue = std::int32_t;
constexpr HandValue CategoryMultiplier = 371293; // 13^5

// Street stages: how many slots, from slot 1, hold cards.
constexpr int StagePreflop = 0;
constexpr int StageFlop = 1;
constexpr int StageTurn = 2;
constexpr int StageRiver = 3;
constexpr int StageRiverAlso = 4;
constexpr std::array<int, 5> CardsPerStage = {2, 5, 6, 7, 7};

// Card slots: entry 0 holds no card, 1 and 2 the hole cards, 3..5 the flop, 6 the turn,
// 7 the river. Ranks, suits and card indexes are kept in parallel arrays.
using RankSlots = std::array<std::uint8_t, SlotCount>;
using SuitSlots = std::array<std::uint8_t, SlotCount>;
using IndexSlots = std::array<std::uint8_t, SlotCount>;

// The value that card-index slots beyond the current street hold: no card index.
constexpr std::uint8_t NoCard = 0xFF;

constexpr std::array<char, SuitCount> SuitLetters = {'r', 'k', 'h', 's'};

// Rank number of each block of four in the deck order: deuce..ten, then ace, jack, king, queen.
constexpr std::array<int, RankCount> DeckBlockRanks = {0, 1, 2, 3, 4, 5, 6, 7, 8, 12, 9, 11, 10};

namespace detail {
constexpr std::array<std::uint8_t, CardCount> MakeIndexRanks() {
    std::array<std::uint8_t, CardCount> ranks{};
    for (int i = 0; i < CardCount; ++i) {
        ranks[i] = static_cast<std::uint8_t>(DeckBlockRanks[i / SuitCount]);
    }
    return ranks;
}
constexpr std::array<std::uint8_t, CardCount> MakeIndexSuits() {
    std::array<std::uint8_t, CardCount> suits{};
    for (int i = 0; i < CardCount; ++i) {
        suits[i] = static_cast<std::uint8_t>(i % SuitCount);
    }
    return suits;
}
constexpr std::array<std::array<std::uint8_t, SuitCount>, RankCount> MakeIndexOfCard() {
    std::array<std::array<std::uint8_t, SuitCount>, RankCount> index{};
    for (int block = 0; block < RankCount; ++block) {
        for (int suit = 0; suit < SuitCount; ++suit) {
            index[DeckBlockRanks[block]][suit] =
                static_cast<std::uint8_t>(block * SuitCount + suit);
        }
    }
    return index;
}
} // namespace detail

// Rank and suit number of each card index.
constexpr std::array<std::uint8_t, CardCount> IndexRanks = detail::MakeIndexRanks();
constexpr std::array<std::uint8_t, CardCount> IndexSuits = detail::MakeIndexSuits();
// Card index of each rank and suit number: CardIndexOf[rank][suit].
constexpr std::array<std::array<std::uint8_t, SuitCount>, RankCount> CardIndexOf =
    detail::MakeIndexOfCard();

// The card code of each card index ("r0", "k0", ..., "s10").
extern const std::array<std::string_view, CardCount> CardCodes;

// Suit number of a suit letter, or nothing for any other character.
std::optional<int> SuitOfLetter(char letter);

// Card index of a card code such as "h12", or nothing when the text is no card code.
std::optional<int> CardIndexOfCode(std::string_view code);

// Card index of a screen card such as "h14" (suit letter, rank 2..14), or nothing when the
// text is no screen card.
std::optional<int> ParseScreenCard(std::string_view screenCard);

// Card index of a card as players write it: the rank ("2".."9", "T" or "10", "J", "Q", "K",
// "A") and the suit ("c", "d", "h", "s"), either case ("Ah", "10h", "td"); or of a screen card
// ("h14"). Nothing for any other text.
std::optional<int> ParseCardText(std::string_view text);

// The card code of a screen card: the same letter and the rank minus 2 ("h14" gives "h12").
// Gives an empty text when the input is no screen card.
std::string ScreenCardToCardCode(std::string_view screenCard);

// The screen card of a card index ("h14" for index 38).
std::string ScreenCardOf(int cardIndex);

// Fills slots 1..n of ranks, suits and indexes from card codes (entry 0 of codes is unused),
// n = 5, 6, 7 for stages 1, 2, 3 and 0 for any other stage. A code that is no card code
// leaves its index unchanged, an unknown suit letter its suit; the rank is the number after
// the first character. Slot 0 of ranks and suits is set to 0. Throws ConversionError when the
// text after the first character is no whole number.
void CardCodesToSlots(const std::array<std::string, SlotCount>& codes, int stage, RankSlots& ranks,
                      SuitSlots& suits, IndexSlots& indexes);

// Writes the rank and suit of card index i into slot 1 and of j into slot 2.
inline void PutHoleCards(int i, int j, RankSlots& ranks, SuitSlots& suits) {
    ranks[1] = IndexRanks[i];
    suits[1] = IndexSuits[i];
    ranks[2] = IndexRanks[j];
    suits[2] = IndexSuits[j];
}

} // namespace veltrano::eval
