/*
 * Converts cards between three notations and one card index: screen cards such as "h14", card
 * codes such as "h12", and typed cards such as "Ah". Screen ranks run from 2 to 14 and code ranks
 * from 0 to 12, so the two differ by 2. The parsers return nothing for text they do not recognise.
 * `CardCodesToSlots` is stricter and throws when a needed slot has no rank number.
 */
#include "eval/Cards.h"

#include "base/Errors.h"

#include <charconv>

namespace veltrano::eval {

// A code's position is its card index. Suits cycle within each group of four, but ranks are not in
// order after 8: rank 12 fills 36 to 39, followed by 9, 11 and 10. A rank therefore cannot be had
// by dividing the index by 4.
const std::array<std::string_view, CardCount> CardCodes = {
    "r0",  "k0", "h0", "s0", "r1", "k1",  "h1",  "s1",  "r2",  "k2",  "h2",  "s2",  "r3",
    "k3",  "h3", "s3", "r4", "k4", "h4",  "s4",  "r5",  "k5",  "h5",  "s5",  "r6",  "k6",
    "h6",  "s6", "r7", "k7", "h7", "s7",  "r8",  "k8",  "h8",  "s8",  "r12", "k12", "h12",
    "s12", "r9", "k9", "h9", "s9", "r11", "k11", "h11", "s11", "r10", "k10", "h10", "s10",
};

namespace {

// Whole number of the text, or nothing when it is not all decimal digits.
std::optional<int> ParseWhole(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // `from_chars` stops at the first non-digit and accepts a minus sign, so both are checked
    // here; a number too large for an int sets `ec`.
    if (text.empty() || ec != std::errc() || ptr != end || text.front() == '-') {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<int> SuitOfLetter(char letter) {
    for (int suit = 0; suit < SuitCount; ++suit) {
        if (SuitLetters[suit] == letter) {
            return suit;
        }
    }
    return std::nullopt;
}

std::optional<int> CardIndexOfCode(std::string_view code) {
    for (int i = 0; i < CardCount; ++i) {
        if (CardCodes[i] == code) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<int> ParseScreenCard(std::string_view screenCard) {
    if (screenCard.size() < 2) {
        return std::nullopt;
    }
    auto suit = SuitOfLetter(screenCard.front());
    auto rank = ParseWhole(screenCard.substr(1));
    // The last test refuses a leading zero, which would otherwise let "h02" pass as "h2".
    if (!suit || !rank || *rank < 2 || *rank > 14 || screenCard[1] == '0') {
        return std::nullopt;
    }
    return CardIndexOf[*rank - 2][*suit];
}

// The two forms cannot be confused, since a screen card ends in a digit and a typed one in a suit
// letter. "Th" gives rank 8 and suit 2.
std::optional<int> ParseCardText(std::string_view text) {
    if (const auto screen = ParseScreenCard(text))
        return screen;
    if (text.size() < 2 || text.size() > 3)
        return std::nullopt;
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    // Suit numbers: r diamonds, k clubs, h hearts, s spades.
    const std::size_t suit = std::string_view("dchs").find(lower(text.back()));
    const std::string_view rankText = text.substr(0, text.size() - 1);
    int rank = -1;
    if (rankText == "10") {
        rank = 8;
    } else if (rankText.size() == 1) {
        const std::size_t at = std::string_view("23456789tjqka").find(lower(rankText.front()));
        if (at != std::string_view::npos)
            rank = static_cast<int>(at);
    }
    if (suit == std::string_view::npos || rank < 0)
        return std::nullopt;
    return CardIndexOf[static_cast<std::size_t>(rank)][suit];
}

std::string ScreenCardToCardCode(std::string_view screenCard) {
    auto index = ParseScreenCard(screenCard);
    if (!index) {
        return {};
    }
    return std::string(CardCodes[*index]);
}

// The reverse of ParseScreenCard. The index must be from 0 to CardCount - 1.
std::string ScreenCardOf(int cardIndex) {
    return SuitLetters[IndexSuits[cardIndex]] + std::to_string(IndexRanks[cardIndex] + 2);
}

// Slots count from 1, and slot 0 gets rank and suit 0. A stage other than flop, turn or river
// fills no further slot.
void CardCodesToSlots(const std::array<std::string, SlotCount>& codes, int stage, RankSlots& ranks,
                      SuitSlots& suits, IndexSlots& indexes) {
    ranks[0] = 0;
    suits[0] = 0;
    int n = 0;
    if (stage == StageFlop || stage == StageTurn || stage == StageRiver) {
        n = CardsPerStage[stage];
    }
    for (int slot = 1; slot <= n; ++slot) {
        const std::string& code = codes[slot];
        // An unknown code leaves the slot's previous index in place, and likewise an unknown
        // letter its suit.
        if (auto index = CardIndexOfCode(code)) {
            indexes[slot] = static_cast<std::uint8_t>(*index);
        }
        if (!code.empty()) {
            if (auto suit = SuitOfLetter(code.front())) {
                suits[slot] = static_cast<std::uint8_t>(*suit);
            }
        }
        auto rank =
            ParseWhole(code.empty() ? std::string_view() : std::string_view(code).substr(1));
        if (!rank) {
            // An empty code ends here too. Slots already filled keep their new values.
            throw ConversionError("card slot " + std::to_string(slot) + ": card code '" + code +
                                  "' holds no whole rank number");
        }
        ranks[slot] = static_cast<std::uint8_t>(*rank);
    }
}

} // namespace veltrano::eval
