/*
 * Checks the tables and parsers that translate between the forms of a card: its index from 0 to
 * 51, its rank and suit, its card code and the text seen on screen. The table test ties the forms
 * together, and the later tests use those tables to work out what they expect. The last tests
 * cover the slot arrays, where slot 0 holds no card and the cards start at slot 1.
 */
#include "eval/Cards.h"

#include "base/Errors.h"

#include <gtest/gtest.h>

#include <set>

namespace veltrano::eval {
namespace {

TEST(CardsTest, DeckOrderTablesAgree) {
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < CardCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(IndexSuits[i], i % 4);
        EXPECT_EQ(CardIndexOf[IndexRanks[i]][IndexSuits[i]], i);
        EXPECT_EQ(CardCodes[i],
                  std::string(1, SuitLetters[IndexSuits[i]]) + std::to_string(IndexRanks[i]));
        EXPECT_EQ(CardIndexOfCode(CardCodes[i]), i);
        seen.insert({IndexRanks[i], IndexSuits[i]});
    }
    // A set drops repeats, so 52 entries prove that no rank and suit pair occurs twice.
    EXPECT_EQ(seen.size(), 52u);
    // Blocks 9..12 hold aces, jacks, kings and queens.
    for (int i = 36; i < 40; ++i) {
        EXPECT_EQ(IndexRanks[i], 12);
        EXPECT_EQ(IndexRanks[i + 4], 9);
        EXPECT_EQ(IndexRanks[i + 8], 11);
        EXPECT_EQ(IndexRanks[i + 12], 10);
    }
    EXPECT_EQ(CardCodes[0], "r0");
    EXPECT_EQ(CardCodes[38], "h12");
    EXPECT_EQ(CardCodes[51], "s10");
}

TEST(CardsTest, ScreenCards) {
    struct Case {
        const char* text;
        std::optional<int> index;
        const char* code;
    };
    // A screen number is the rank plus 2, so "h14" has rank 12 and code "h12"; aces stand in block
    // 9, and 9 * 4 + 2 for hearts gives index 38. The rejected texts cover unknown or capital
    // letters, numbers outside 2 to 14, leading zeros, signs and trailing characters.
    const Case cases[] = {
        {"h14", 38, "h12"}, {"r2", 0, "r0"},    {"s10", 35, "s8"}, {"k11", 41, "k9"},
        {"s12", 51, "s10"}, {"k13", 45, "k11"}, {"x5", {}, ""},    {"h1", {}, ""},
        {"h15", {}, ""},    {"h", {}, ""},      {"", {}, ""},      {"h0", {}, ""},
        {"h014", {}, ""},   {"h-3", {}, ""},    {"h1x", {}, ""},   {"H14", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseScreenCard(c.text), c.index);
        EXPECT_EQ(ScreenCardToCardCode(c.text), c.code);
    }
    for (int i = 0; i < CardCount; ++i) {
        EXPECT_EQ(ParseScreenCard(ScreenCardOf(i)), i);
    }
}

TEST(Cards, CardsAsPlayersWriteThemReadAsTheirScreenCards) {
    // Here d stands for the screen's r and c for its k; letters may have either case, and a ten
    // may be written "10" or "T".
    const std::pair<const char*, const char*> same[] = {
        {"Ah", "h14"}, {"ah", "h14"}, {"Kd", "r13"}, {"10h", "h10"}, {"Th", "h10"},
        {"tc", "k10"}, {"2s", "s2"},  {"9C", "k9"},  {"QD", "r12"},  {"h14", "h14"},
    };
    for (const auto& [text, screen] : same) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ParseCardText(text), ParseScreenCard(screen));
    }
    for (const char* text : {"", "A", "1h", "11h", "Ax", "AhK", "hA", "0h", "10", "x5"})
        EXPECT_EQ(ParseCardText(text), std::nullopt) << text;
}

TEST(CardsTest, CardCodesToSlotsConvertsTheStreetsSlots) {
    const std::array<std::string, SlotCount> codes = {"",   "h12", "s11", "r0",
                                                      "k8", "h5",  "s3",  "r10"};
    for (int stage : {0, 1, 2, 3, 4, 7}) {
        SCOPED_TRACE(stage);
        RankSlots ranks;
        SuitSlots suits;
        IndexSlots indexes;
        // 99 is neither a rank, a suit nor an index, so a slot that still holds it was not
        // written.
        ranks.fill(99);
        suits.fill(99);
        indexes.fill(99);
        CardCodesToSlots(codes, stage, ranks, suits, indexes);
        // Flop, turn and river fill 5, 6 and 7 slots; the other stages convert none. Even then
        // slot 0 of ranks and suits is zeroed, while indexes[0] is left alone.
        const int n = stage == 1 ? 5 : stage == 2 ? 6 : stage == 3 ? 7 : 0;
        EXPECT_EQ(ranks[0], 0);
        EXPECT_EQ(suits[0], 0);
        EXPECT_EQ(indexes[0], 99);
        for (int slot = 1; slot < SlotCount; ++slot) {
            SCOPED_TRACE(slot);
            if (slot <= n) {
                const int index = *CardIndexOfCode(codes[slot]);
                EXPECT_EQ(indexes[slot], index);
                EXPECT_EQ(ranks[slot], IndexRanks[index]);
                EXPECT_EQ(suits[slot], IndexSuits[index]);
            } else {
                EXPECT_EQ(ranks[slot], 99);
                EXPECT_EQ(suits[slot], 99);
                EXPECT_EQ(indexes[slot], 99);
            }
        }
    }
}

TEST(CardsTest, CardCodesToSlotsKeepsWhatItCannotRead) {
    // "x5": unknown letter keeps the suit; "h13" is no card code, so the index stays.
    std::array<std::string, SlotCount> codes = {"", "x5", "h13", "r0", "r1", "r2"};
    RankSlots ranks{};
    SuitSlots suits{};
    IndexSlots indexes;
    // These fillings make "kept" visible: after "x5" the suit is still 3 although the rank became
    // 5.
    suits.fill(3);
    indexes.fill(NoCard);
    CardCodesToSlots(codes, StageFlop, ranks, suits, indexes);
    EXPECT_EQ(ranks[1], 5);
    EXPECT_EQ(suits[1], 3);
    EXPECT_EQ(indexes[1], NoCard);
    EXPECT_EQ(ranks[2], 13);
    EXPECT_EQ(suits[2], 2);
    EXPECT_EQ(indexes[2], NoCard);

    // Slot 4 lies within the flop's five slots, so its rank is read. Slots 6 and 7 are empty too,
    // but the flop does not reach them.
    codes[4] = "rx";
    EXPECT_THROW(CardCodesToSlots(codes, StageFlop, ranks, suits, indexes), ConversionError);
    codes[4] = "";
    EXPECT_THROW(CardCodesToSlots(codes, StageFlop, ranks, suits, indexes), ConversionError);
}

TEST(CardsTest, PutHoleCardsWritesOnlySlotsOneAndTwo) {
    RankSlots ranks;
    SuitSlots suits;
    ranks.fill(7);
    suits.fill(1);
    // Index 38 has rank 12 and suit 2, and index 0 has rank 0 and suit 0. Unlike CardCodesToSlots,
    // this leaves slot 0 as it was.
    PutHoleCards(38, 0, ranks, suits);
    EXPECT_EQ(ranks, (RankSlots{7, 12, 0, 7, 7, 7, 7, 7}));
    EXPECT_EQ(suits, (SuitSlots{1, 2, 0, 1, 1, 1, 1, 1}));
}

} // namespace
} // namespace veltrano::eval
