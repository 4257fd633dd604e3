/*
 * Checks the texts a player is shown during a hand: an advice word picked from chances and odds,
 * odds written as "n:1", a coloured line of cards, and a copy step that writes only when the plain
 * text differs. The tests are mostly tables of inputs with the expected text, and each row is
 * traced so that a failure tells which one broke. No state passes from one test to another.
 */
#include "play/Advisor.h"

#include "PlayTestSupport.h"

namespace veltrano::play::test {
namespace {

TEST(AdviceWord, ThresholdsOfTheOdds) {
    // The rows sit on both sides of each limit. A chance equal to 0.1 or to the call odds still
    // folds, so those limits belong to the fold. A raise needs the chance above both the
    // aggression and the raise odds: 0.76 beats 0.75 and 0.3 and raises, but with raise odds of
    // 0.8 it only calls. With nothing to call, 0.97 and two or more players behind give "Check!"
    // on turn and river, while the flop or a single player behind gives "Bet".
    const struct {
        const char* name;
        int street;
        double winChance, callOdds, raiseOdds, aggFactor;
        int playersBehind;
        const char* word;
    } cases[] = {
        {"0.08 facing a bet folds even with very good pot odds", Flop, 0.08, 0.01, 0.02, 0.8, 0,
         "Fold"},
        {"a chance of exactly 0.1 folds", Flop, 0.1, 0.01, 0.02, 0.8, 0, "Fold"},
        {"pot odds as dear as the chance fold", Turn, 0.3, 0.3, 0.4, 0.8, 0, "Fold"},
        {"call odds 0.2 and chance 0.3 call", Flop, 0.3, 0.2, 0.25, 0.8, 0, "Call"},
        {"Agg 25: 0.74 is not above 0.75", Turn, 0.74, 0.2, 0.3, 0.75, 0, "Call"},
        {"Agg 25: 0.76 is above 0.75 and the raise odds", Turn, 0.76, 0.2, 0.3, 0.75, 0, "Raise"},
        {"above the aggression but not the raise odds", Turn, 0.76, 0.2, 0.8, 0.75, 0, "Call"},
        {"no opponent known: aggression 0", Flop, 0.35, 0.2, 0.3, 0, 0, "Raise"},
        {"nothing to call, turn, 0.97, two behind", Turn, 0.97, 0, 0.3, 0.6, 2, "Check!"},
        {"the same on the river", River, 0.97, 0, 0.3, 0.6, 3, "Check!"},
        {"the same on the flop bets", Flop, 0.97, 0, 0.3, 0.6, 2, "Bet"},
        {"the same on the flop below the thresholds checks", Flop, 0.97, 0, 0.98, 0.6, 2, "Check"},
        {"one behind bets", Turn, 0.97, 0, 0.3, 0.6, 1, "Bet"},
        {"0.95 is not near-certain", Turn, 0.95, 0, 0.3, 0.6, 2, "Bet"},
        {"weak, nothing to call", River, 0.4, 0, 0.3, 0.6, 0, "Check"},
        {"a negative amount to call gives no advice", Flop, 0.9, -0.1, 0.3, 0.6, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AdviceWord(c.street, c.winChance, c.callOdds, c.raiseOdds, c.aggFactor,
                             c.playersBehind),
                  c.word);
    }
}

TEST(OddsText, RoundedOddsAgainst) {
    // The text is (1 - value) / value, rounded: 0.2 gives 0.8 / 0.2 = 4, and 0.6 gives 0.67, which
    // becomes 1. A result that rounds to 0, as 0.43 does for 0.7, is written "<1:1". 2.0 / 7 gives
    // 2.5 and goes to the even 2.
    const struct {
        double value;
        const char* text;
    } cases[] = {{0.7, "<1:1"}, {0.2, "4:1"},   {0.5, "1:1"},     {0.6, "1:1"},
                 {0.25, "3:1"}, {0.01, "99:1"}, {2.0 / 7, "2:1"}, {1, "<1:1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(OddsText(c.value), c.text);
    }
}

// Pot odds read the money as decimals: an exact half goes to the even neighbour, up or down.
TEST(OddsText, PotOddsAtExactHalves) {
    // The pot here already holds the cost, so the odds are (pot - cost) / cost: for 0.6 and 2.1
    // that is 1.5 / 0.6 = 2.5, and for 2 and 24 it is 22 / 2 = 11.
    const struct {
        double cost;
        double pot;
        const char* text;
    } cases[] = {
        {0.6, 2.1, "2:1"},  // 2.5 down (the double quotient 2.5000000000000004 gave 3)
        {0.4, 1.4, "2:1"},  // 2.5 down
        {0.2, 0.9, "4:1"},  // 3.5 up
        {2, 24, "11:1"},    // no half
        {4, 5, "<1:1"},     // 0.25
        {0.1, 0.35, "2:1"}, // 2.5 down
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.cost) + " " + std::to_string(c.pot));
        EXPECT_EQ(PotOddsText(c.cost, c.pot), c.text);
    }
}

cards::CardReaderState Slots(const std::array<std::string, cards::CardSlots>& screen) {
    cards::CardReaderState state;
    state.screenCards = screen;
    // Slot 0 is left out, and an empty slot keeps the state's initial rank and suit.
    for (std::size_t i = 1; i < screen.size(); ++i) {
        if (screen[i].empty())
            continue;
        state.cardRanks[i] = static_cast<std::uint8_t>(std::stoi(screen[i].substr(1)));
        // The suit number is the letter's place in "rkhs" counted from 1, so "h13" becomes rank
        // 13, suit 3. A letter not in the list gives 0, because npos + 1 wraps round.
        state.cardSuits[i] = static_cast<std::uint8_t>(std::string("rkhs").find(screen[i][0]) + 1);
    }
    return state;
}

TEST(ShowCards, CardLineWithSymbolsAndColours) {
    // The bar comes with the card in slot 2: without that card the flop follows slot 1 directly.
    // The expected lines are split after some suit symbols because a hex escape takes in every hex
    // digit that follows, so "\xA7" and a following "2" must be separate literals.
    const struct {
        const char* name;
        std::array<std::string, cards::CardSlots> screen;
        const char* line;
    } cases[] = {
        {"only the hole cards", {"", "s14", "h13"}, "A\xAAK\xA9|"},
        {"slot 1 missing", {"", "", "h13"}, "K\xA9|"},
        {"slot 2 missing",
         {"", "s14", "", "r7"},
         "A\xAA"
         "7\xA8"},
        {"a full flop",
         {"", "s14", "h13", "r7", "k8", "s2"},
         "A\xAAK\xA9|7\xA8"
         "8\xA7"
         "2\xAA"},
        {"ten, jack and queen",
         {"", "k10", "r11", "h12", "", "", "s10", "k12"},
         "10\xA7J\xA8|Q\xA9"
         "10\xAAQ\xA7"},
        {"nothing seen", {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RichText line;
        ShowCards(Slots(c.screen), line);
        EXPECT_EQ(line.Plain(), std::string(c.line) + "\n");
        // With no card seen there is still one line, an empty one.
        EXPECT_EQ(line.Lines(), std::vector<std::string>{c.line});
    }

    RichText line;
    ShowCards(Slots({"", "s14", "h13", "r7"}), line);
    // Rank and suit are separate runs because their fonts differ. The bar takes the colour of the
    // card before it, here the maroon king, while the line break is black again.
    const std::vector<TextRun> runs = {
        {"A", Black, Font::SmallFonts7},  {"\xAA", Black, Font::Symbol9},
        {"K", Maroon, Font::SmallFonts7}, {"\xA9", Maroon, Font::Symbol9},
        {"|", Maroon, Font::Symbol9},     {"7", Maroon, Font::SmallFonts7},
        {"\xA8", Maroon, Font::Symbol9},  {"\n", Black, Font::SansSerif8},
    };
    EXPECT_EQ(line.Runs(), runs);
}

TEST(CopyIfChanged, OnlyAChangedTextIsCopied) {
    ShownText shown;
    RichText name;
    name.Add("a Pair of Sixs\n");
    CopyIfChanged(name, shown);
    EXPECT_EQ(shown.writes, 1u);
    CopyIfChanged(name, shown);
    EXPECT_EQ(shown.writes, 1u) << "unchanged: not rewritten";
    RichText recoloured;
    recoloured.Add("a Pair of Sixs\n", Maroon);
    CopyIfChanged(recoloured, shown);
    EXPECT_EQ(shown.writes, 1u) << "the plain lines decide";
    RichText other;
    other.Add("Two Pair, Kings and Fives\n");
    CopyIfChanged(other, shown);
    EXPECT_EQ(shown.writes, 2u);
    EXPECT_EQ(shown.text, other);
    // An empty text counts as a change too, so the old one is cleared and not left standing.
    CopyIfChanged(RichText(), shown);
    EXPECT_TRUE(shown.text.Empty());
}

} // namespace
} // namespace veltrano::play::test
