/*
 * Checks the pre-flop advisor from its rule table up to its two ways of answering. The table tests
 * fill a profile with groups and action sets, then save or apply it, which copies the edited
 * groupvars into actionrules, the table that rule-mode advice reads. The classification tests fix
 * the boundaries of pot situation, seat position and hand name, which together pick a rule cell.
 * The rule-mode tests ask for advice through a saved profile, while the calculation tests leave
 * the mode at its default and vary the sliders and flags behind a numeric strength.
 */
#include "profiles/PreflopProfile.h"

#include "base/Errors.h"
#include "ui/Settings.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace veltrano::profiles {
namespace {

// Screen cards: rank 2..14, suit 1..4.
struct Hole {
    int rank1, suit1, rank2, suit2;
};
constexpr Hole Aces{14, 1, 14, 2};
constexpr Hole AceKingSuited{14, 3, 13, 3};
constexpr Hole SevenDeuce{7, 1, 2, 4};
constexpr Hole QueenJackOff{12, 2, 11, 1};

// With the default big blind of 1, toCall reads directly as a number of bets: 1.5 is one and a
// half bets to call. Tests about the number of opponents overwrite activePlayers afterwards.
// Callers keep the result in a variable because PreflopAdvice writes the rounded amounts back into
// it.
PreflopInput Input(Hole hole, double toCall, double bigBlind = 1, int seat = 0) {
    PreflopInput input;
    input.amountToCall = toCall;
    input.bigBlindAmount = bigBlind;
    input.seatPercent = seat;
    input.activePlayers = 6;
    input.rank1 = hole.rank1;
    input.suit1 = hole.suit1;
    input.rank2 = hole.rank2;
    input.suit2 = hole.suit2;
    return input;
}

// A rule-mode profile with the default groups committed.
PreflopProfile DefaultRuleProfile(db::TextGrid& settings) {
    PreflopProfile profile;
    SetDefaultGroups(profile);
    profile.ruleBased = true;
    // Saving copies groupvars into actionrules; without it the default groups would not reach the
    // rules that the advice reads.
    SavePreflopProfile(profile, settings);
    return profile;
}

TEST(PreflopRuleTable, DefaultGroupsCarryTheirListsAndActionSets) {
    PreflopProfile profile;
    SetDefaultGroups(profile);
    ASSERT_EQ(profile.grouplist.size(), 30u);
    EXPECT_EQ(profile.grouplist[1], "QQ  JJ  AKs ");
    EXPECT_EQ(profile.grouplist[2], "TT  AQs AJs KQs AK   ");
    for (int g = 8; g < 30; ++g)
        EXPECT_EQ(profile.grouplist[g], "") << g;

    // {group, position, situation, action index}
    struct Case {
        int group, position, situation;
        const char* action;
    };
    // Group g takes the set numbered 9 - g, so group 0 gets 9 and group 7 gets 2. The empty groups
    // hold the text 0 in the probed cells, not blank text. The two differ: 0 means check or fold,
    // while a blank cell gives no advice.
    const Case cases[] = {
        {0, Early, CheckOrBet, "1"}, {0, Late, Reraised, "2"},   // 9 - Best
        {1, Late, Raised, "2"},      {1, Early, Raised, "1"},    // 8 - Better
        {2, Middle, NoRaises, "2"},  {2, Early, NoRaises, "1"},  // 7 - Really Great
        {3, Early, Reraised, "0"},   {3, Late, NoRaises, "2"},   // 6 - Great
        {4, Early, NoRaises, "1"},   {4, Early, Raised, "0"},    // 5 - Very Good
        {5, Late, Raised, "1"},      {5, Middle, Raised, "0"},   // 4 - Good
        {6, Middle, NoRaises, "1"},  {6, Early, NoRaises, "0"},  // 3 - OK
        {7, Late, NoRaises, "1"},    {7, Middle, NoRaises, "0"}, // 2 - Bad
        {8, Late, CheckOrBet, "0"},  {29, Early, Reraised, "0"}, // empty groups
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("group " + std::to_string(c.group) + " position " +
                     std::to_string(c.position) + " situation " + std::to_string(c.situation));
        // Cells are addressed column first. The situation is the column, and each group owns three
        // consecutive rows, one per position: group 2, Middle is row 3 * 2 + 1 = 7.
        EXPECT_EQ(profile.groupvars.Cell(c.situation, 3 * c.group + c.position), c.action);
    }
    // The hand lists reach the table only by saving.
    EXPECT_EQ(profile.groupvars.Cell(HandListColumn, 0), "");
}

TEST(PreflopRuleTable, QuickSelectSetsByName) {
    ASSERT_NE(FindActionSet("6 - Great"), nullptr);
    EXPECT_EQ(FindActionSet("6 - Great")->actions[Late], (std::array<int, 4>{0, 2, 1, 1}));
    EXPECT_EQ(FindActionSet("All: Bet/Call")->actions[Middle], (std::array<int, 4>{1, 1, 1, 1}));
    EXPECT_EQ(FindActionSet(""), nullptr);
    EXPECT_EQ(FindActionSet("10 - Beyond"), nullptr);
}

TEST(PreflopRuleTable, ClearGroupsZeroesActionsAndEmptiesLists) {
    PreflopProfile profile;
    SetDefaultGroups(profile);
    // SetDefaultGroups leaves the hand-list column blank, so without this entry the check for a
    // cleared column would pass even if ClearGroups never touched it.
    profile.groupvars.SetCell(HandListColumn, 3, "AA  ");
    ClearGroups(profile);
    for (int row = 0; row < GroupvarsRows; ++row) {
        for (int column = 0; column < 4; ++column)
            ASSERT_EQ(profile.groupvars.Cell(column, row), "0") << column << "," << row;
        ASSERT_EQ(profile.groupvars.Cell(HandListColumn, row), "") << row;
    }
    for (const std::string& line : profile.grouplist)
        EXPECT_EQ(line, "");
}

TEST(PreflopRuleTable, SaveWritesListsAndSettingsAndCommits) {
    db::TextGrid settings = ui::MakeSettingsTable();
    PreflopProfile profile;
    SetDefaultGroups(profile);
    profile.visible = true;
    profile.ruleBased = true;
    profile.trackBar1 = 70;
    profile.trackBar15 = 10;
    profile.potcheck = false;
    profile.poscheck = true;
    profile.numbercheck = false;
    profile.flopcheck = true;
    SavePreflopProfile(profile, settings);

    EXPECT_EQ(profile.groupvars.Cell(HandListColumn, 0), "AA  KK  ");
    // Row 21 is 3 * 7, the first of group 7's three rows. The list sits on that first row, and row
    // 1, the middle row of group 0, stays blank.
    EXPECT_EQ(profile.groupvars.Cell(HandListColumn, 21), DefaultGroups[7].hands);
    EXPECT_EQ(profile.groupvars.Cell(HandListColumn, 1), "");
    EXPECT_EQ(profile.actionrules, profile.groupvars);
    const std::pair<int, const char*> rows[] = {{0, "70"}, {1, "10"}, {13, "0"}, {14, "0"},
                                                {15, "1"}, {16, "0"}, {17, "1"}, {18, "1"}};
    for (const auto& [row, text] : rows)
        EXPECT_EQ(settings.Cell(ProfileColumn, row), text) << "row " << row;
    // The calculation reads preflopAggression, which gets the value of trackBar1 here, at the
    // save. It reads trackBar15 directly, so that slider needs no second field.
    EXPECT_EQ(profile.preflopAggression, 70);
    EXPECT_TRUE(profile.ruleBased);
    EXPECT_FALSE(profile.visible);
}

TEST(PreflopRuleTable, ApplyReadsSlidersAndRejectsNonNumbers) {
    db::TextGrid settings = ui::MakeSettingsTable();
    PreflopProfile profile;
    settings.SetCell(ProfileColumn, RowAggressiveness, "12");
    settings.SetCell(ProfileColumn, RowTightLoose, "64");
    settings.SetCell(ProfileColumn, RowMode, "1");
    // This is the NoRaises cell of group 1's middle row. Applying commits it to actionrules as
    // saving does, but takes the sliders and the mode from the settings table instead of writing
    // them there.
    profile.groupvars.SetCell(1, 4, "2");
    ApplyPreflopProfile(profile, settings);
    EXPECT_EQ(profile.preflopAggression, 12);
    EXPECT_EQ(profile.trackBar15, 64);
    EXPECT_TRUE(profile.ruleBased);
    EXPECT_EQ(profile.actionrules.Cell(1, 4), "2");

    settings.SetCell(ProfileColumn, RowAggressiveness, "x");
    EXPECT_THROW(ApplyPreflopProfile(profile, settings), ConversionError);
}

TEST(PreflopClassification, PotSituationBoundaries) {
    struct Case {
        double toCall, bigBlind;
        int situation;
    };
    // The amount is measured in big blinds and each upper limit is inclusive: at most 0 is
    // CheckOrBet, up to 1 NoRaises, up to 2 Raised, beyond that Reraised. With a big blind of 0
    // there is no ratio to form, and a positive amount counts as Reraised.
    const Case cases[] = {
        {0, 1, CheckOrBet}, {-0.5, 1, CheckOrBet}, {0.01, 1, NoRaises}, {1, 1, NoRaises},
        {1.01, 1, Raised},  {2, 1, Raised},        {2.01, 1, Reraised}, {0.5, 0, Reraised},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.toCall) + " / " + std::to_string(c.bigBlind));
        EXPECT_EQ(PotSituation(c.toCall, c.bigBlind), c.situation);
    }
}

TEST(PreflopClassification, SeatPositionBoundaries) {
    const std::pair<int, int> cases[] = {{0, Early},   {32, Early}, {33, Middle},
                                         {65, Middle}, {66, Late},  {100, Late}};
    for (const auto& [seat, position] : cases)
        EXPECT_EQ(SeatPosition(seat), position) << "seat " << seat;
}

TEST(PreflopClassification, HandNamesOfScreenCards) {
    // The higher rank comes first whatever the order of the cards. Names have three characters:
    // pairs and offsuit hands end in a space, which keeps "AK " distinct from "AKs".
    EXPECT_EQ(ScreenHandName(13, 2, 14, 2), "AKs");
    EXPECT_EQ(ScreenHandName(14, 1, 13, 2), "AK ");
    EXPECT_EQ(ScreenHandName(10, 1, 10, 3), "TT ");
    EXPECT_EQ(ScreenHandName(2, 4, 7, 1), "72 ");
}

TEST(PreflopRuleMode, AdviceBySituationPositionAndGroup) {
    db::TextGrid settings = ui::MakeSettingsTable();
    PreflopProfile profile = DefaultRuleProfile(settings);

    struct Case {
        const char* what;
        Hole hole;
        double toCall;
        int seat;
        const char* advice;
        const char* curpot;
        const char* curpos;
    };
    // QJo with 1.5 to call shows the position at work: seat 65 is still Middle and calls, seat 32
    // is still Early and folds. A hand found in no group acts as if its cell held 0, so it checks
    // for free and folds to any amount.
    const Case cases[] = {
        {"AA bets first in", Aces, 0, 0, "Bet", "Check or Bet", "Early"},
        {"AA raises a reraise", Aces, 3, 80, "Raise", "Reraised", "Late"},
        {"AKs raises exactly one bet early", AceKingSuited, 1, 32, "Raise", "No Raises", "Early"},
        {"AKs raises exactly two bets late", AceKingSuited, 2, 66, "Raise", "Raised", "Late"},
        {"QJo calls one bet middle", QueenJackOff, 1, 33, "Call", "No Raises", "Middle"},
        {"QJo calls a raise middle", QueenJackOff, 1.5, 65, "Call", "Raised", "Middle"},
        {"QJo folds a raise early", QueenJackOff, 1.5, 32, "Fold", "Raised", "Early"},
        {"72o in no group checks", SevenDeuce, 0, 50, "Check", "Check or Bet", "Middle"},
        {"72o in no group folds", SevenDeuce, 0.5, 50, "Fold", "No Raises", "Middle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PreflopInput input = Input(c.hole, c.toCall, 1, c.seat);
        const PreflopDecision decision = PreflopAdvice(profile, input);
        EXPECT_EQ(decision.advice, c.advice);
        EXPECT_EQ(decision.curpot, c.curpot);
        EXPECT_EQ(decision.curpos, c.curpos);
        // Rule mode leaves the marker unset. The calculation does the reverse, giving a marker but
        // no pot or position text.
        EXPECT_FALSE(decision.shape1Top.has_value());
    }
}

TEST(PreflopRuleMode, HigherNumberedGroupWins) {
    db::TextGrid settings = ui::MakeSettingsTable();
    PreflopProfile profile;
    SetDefaultGroups(profile);
    profile.ruleBased = true;
    // AA now stands in group 0, which raises, and in group 12, which checks or folds; the later
    // group decides. Both edits have to come before the save, since that commits the list and the
    // actions together.
    profile.grouplist[12] = "55  AA  ";
    WriteActionSet(profile.groupvars, 12, *FindActionSet("All: Check/Fold"));
    SavePreflopProfile(profile, settings);
    PreflopInput input = Input(Aces, 1);
    EXPECT_EQ(PreflopAdvice(profile, input).advice, "Fold");
    input = Input(Aces, 0);
    EXPECT_EQ(PreflopAdvice(profile, input).advice, "Check");
}

TEST(PreflopRuleMode, CellValuesAndUncommittedEdits) {
    db::TextGrid settings = ui::MakeSettingsTable();
    PreflopProfile profile = DefaultRuleProfile(settings);
    // Group 0 ("AA  KK  "), early row.
    struct Case {
        const char* cell;
        double toCall;
        const char* advice;
    };
    const Case cases[] = {
        {"2", 0, "Raise"}, // raise with nothing to call is a raise, not a bet
        {"1", 0, "Bet"},
        {"0", 0, "Check"},
        {"", 0, ""}, // no rule: the advice is left as it was
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("cell '") + c.cell + "'");
        // Writes straight into the committed rules, so each case acts without a save. groupvars
        // keeps its default 1 in this cell meanwhile.
        profile.actionrules.SetCell(CheckOrBet, 0, c.cell);
        PreflopInput input = Input(Aces, c.toCall);
        EXPECT_EQ(PreflopAdvice(profile, input).advice, c.advice);
    }

    profile.actionrules.SetCell(CheckOrBet, 0, "bet");
    PreflopInput input = Input(Aces, 0);
    EXPECT_THROW(PreflopAdvice(profile, input), ConversionError);

    // Edits of groupvars act only once saved.
    profile.actionrules.SetCell(CheckOrBet, 0, "1");
    profile.groupvars.SetCell(CheckOrBet, 0, "0");
    EXPECT_EQ(PreflopAdvice(profile, input).advice, "Bet");
    // The save replaces the 1 written directly into actionrules with the 0 edited in groupvars, so
    // the advice turns from Bet to Check.
    SavePreflopProfile(profile, settings);
    EXPECT_EQ(PreflopAdvice(profile, input).advice, "Check");
}

TEST(PreflopRuleMode, AmountsAreRoundedToCentsBeforeClassifying) {
    db::TextGrid settings = ui::MakeSettingsTable();
    PreflopProfile profile = DefaultRuleProfile(settings);
    PreflopInput input = Input(QueenJackOff, 2.004, 2.0049);
    const PreflopDecision decision = PreflopAdvice(profile, input);
    EXPECT_DOUBLE_EQ(input.amountToCall, 2.0);
    EXPECT_DOUBLE_EQ(input.bigBlindAmount, 2.0);
    EXPECT_EQ(decision.curpot, "No Raises");
    // Halves go to the even cent.
    input = Input(QueenJackOff, 0.125, 0.375);
    PreflopAdvice(profile, input);
    EXPECT_DOUBLE_EQ(input.amountToCall, 0.12);
    EXPECT_DOUBLE_EQ(input.bigBlindAmount, 0.38);
}

TEST(PreflopRuleMode, PlayMoneyDoesNotMatter) {
    db::TextGrid settings = ui::MakeSettingsTable();
    PreflopProfile profile = DefaultRuleProfile(settings);
    PreflopInput input = Input(Aces, 1);
    input.isPlayMoney = 1;
    input.playmoney = 0;
    EXPECT_EQ(PreflopAdvice(profile, input).advice, "Raise");
}

TEST(PreflopCalculation, StrengthAtTheLoosenessExtremes) {
    struct Case {
        int score;
        double exponent;
        int strength;
    };
    // The values fit 100 * (score / 100) ^ exponent, rounded: 0.5 ^ 1.426 is about 0.372 and gives
    // 37. A large exponent crushes all but the top score, as 0.99 ^ 300 gives 5 and 0.98 ^ 300
    // rounds to 0. A tiny one lifts even a score of 1 to 91.
    const Case cases[] = {
        {99, 300, 5},     {98, 300, 0},    {1, 300, 0},     {1, 0.021, 91},
        {99, 0.021, 100}, {50, 1.426, 37}, {99, 1.426, 99}, {1, 1.426, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.score) + "^" + std::to_string(c.exponent));
        EXPECT_EQ(HandStrength(c.score, c.exponent), c.strength);
    }
}

// The seat costs e, a quarter of its percentage, and the pot costs f, 13 for each bet to call. The
// root of the sum of their squares comes off the strength and leaves t. Above 1.5 times the
// aggression value t raises; below that a positive t calls, or checks when nothing is due. A t of
// 0 or less folds to a bet unless the group's value saves it. A higher aggression value therefore
// plays more passively.
TEST(PreflopCalculation, AdviceAndMarker) {
    struct Case {
        const char* what;
        Hole hole;
        double toCall, bigBlind;
        int seat;
        int aggression;
        int tightLoose;
        bool potcheck, poscheck;
        const char* advice;
        int marker;
    };
    // AA at 35 has strength 99 (marker 39), QJo (score 90) 86 (marker 50), 72o 0 (marker 121).
    const Case cases[] = {
        {"AA raises with nothing to call", Aces, 0, 1, 0, 50, 35, true, true, "Raise", 39},
        {"AA only checks when passive", Aces, 0, 1, 0, 100, 35, true, true, "Check", 39},
        {"AA calls when passive", Aces, 2, 1, 100, 100, 35, true, true, "Call", 39},
        {"72o checks", SevenDeuce, 0, 1, 0, 50, 35, true, true, "Check", 121},
        {"72o folds", SevenDeuce, 1, 1, 0, 0, 35, true, true, "Fold", 121},
        // QJo: e = 25, f = 26 -> t = Round(86 - 36.07) = 50; 50 > 1.5 * 33 raises.
        {"QJo raises late against two bets", QueenJackOff, 2, 1, 100, 33, 35, true, true, "Raise",
         50},
        {"QJo calls at aggression 34", QueenJackOff, 2, 1, 100, 34, 35, true, true, "Call", 50},
        // f = Round(0.5 * 13) = 6 (half to even); e = Round(2 / 4) = 0 -> t = 80
        {"QJo half a bet", QueenJackOff, 0.5, 1, 2, 53, 35, true, true, "Raise", 50},
        {"QJo half a bet, one step more passive", QueenJackOff, 0.5, 1, 2, 54, 35, true, true,
         "Call", 50},
        // Big blind 0: f = 100 whatever the amount.
        {"big blind 0 folds even QJo", QueenJackOff, 0.01, 0, 0, 0, 35, true, true, "Fold", 50},
        {"big blind 0 ignored without bets to call", QueenJackOff, 0.01, 0, 0, 0, 35, false, true,
         "Raise", 50},
        // At 0 a score below 99 has strength 0: every such hand folds.
        {"tight QJo folds", QueenJackOff, 1, 1, 0, 0, 0, true, true, "Fold", 121},
        {"tight AA", Aces, 0, 1, 0, 0, 0, true, true, "Raise", 117},
        // At 100 a score of 1 has strength 91.
        {"loose 72o calls a reraise", SevenDeuce, 4, 1, 100, 100, 100, true, true, "Call", 45},
        // Last to act: e = 25 takes 72o from 91 to 66, unless position is off.
        {"72o last with position", SevenDeuce, 0, 1, 100, 50, 100, true, true, "Check", 45},
        {"72o last without position", SevenDeuce, 0, 1, 100, 50, 100, true, false, "Raise", 45},
    };
    // The loose 72o facing four bets has f = 52 and e = 25, so t is 91 - 57.7, about 33: positive
    // but below 150, hence Call. Last to act with nothing to call, 66 misses the limit of 75 and
    // checks, while 91 without the position cost passes it and raises.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PreflopProfile profile;
        profile.preflopAggression = c.aggression;
        profile.trackBar15 = c.tightLoose;
        profile.potcheck = c.potcheck;
        profile.poscheck = c.poscheck;
        PreflopInput input = Input(c.hole, c.toCall, c.bigBlind, c.seat);
        const PreflopDecision decision = PreflopAdvice(profile, input);
        EXPECT_EQ(decision.advice, c.advice);
        // The marker follows the strength alone and falls as it rises: QJo keeps 50 at looseness
        // 35 through every change of seat, amount and aggression.
        EXPECT_EQ(decision.shape1Top, c.marker);
        EXPECT_FALSE(decision.curpot.has_value());
        EXPECT_FALSE(decision.curpos.has_value());
    }
}

// Sweeps 91 rank pairs with equal and with different suits under 12 slider settings. Where a rule
// cell of 1 says Bet, the calculation has no such word: its aggressive move is Raise even with
// nothing to call.
TEST(PreflopCalculation, NeverBetsWithNothingToCall) {
    for (int tightLoose : {0, 12, 35, 100}) {
        for (int aggression : {0, 50, 100}) {
            PreflopProfile profile;
            profile.trackBar15 = tightLoose;
            profile.preflopAggression = aggression;
            for (int high = 2; high <= 14; ++high) {
                for (int low = 2; low <= high; ++low) {
                    for (int suit2 : {1, 2}) {
                        PreflopInput input = Input({high, 1, low, suit2}, 0, 1, 40);
                        const std::string advice = PreflopAdvice(profile, input).advice;
                        ASSERT_TRUE(advice == "Check" || advice == "Raise")
                            << advice << " for " << high << "/" << low << " at " << tightLoose
                            << "/" << aggression;
                    }
                }
            }
        }
    }
}

TEST(PreflopCalculation, PlayMoneyTableAnswersNotAvailable) {
    struct Case {
        int isPlayMoney, playmoney;
        const char* advice;
    };
    // A play-money table gets no advice unless playmoney is set; at other tables a 0 there changes
    // nothing. The marker is 39 in each case, so the strength is worked out even when the answer
    // is N/A.
    const Case cases[] = {{1, 0, "N/A"}, {1, 1, "Raise"}, {0, 0, "Raise"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.isPlayMoney) + "/" + std::to_string(c.playmoney));
        PreflopProfile profile;
        PreflopInput input = Input(Aces, 1);
        input.isPlayMoney = c.isPlayMoney;
        input.playmoney = c.playmoney;
        const PreflopDecision decision = PreflopAdvice(profile, input);
        EXPECT_EQ(decision.advice, c.advice);
        EXPECT_EQ(decision.shape1Top, 39);
    }
}

TEST(PreflopCalculation, GroupValuesAgainstTheOpponentLimit) {
    // The values are never set in the program; given one, a hand with t <= 0 calls when its
    // group's value exceeds the limit for the number of players.
    struct Case {
        bool numbercheck;
        int activePlayers;
        int value;
        const char* advice;
    };
    // 72o with one bet to call has strength 0 and f = 13, so t is negative and the group's value
    // decides. The comparison is strict: with three players 40 folds and 41 calls. Against two
    // players 31 is enough, but with numbercheck off even 89 folds.
    const Case cases[] = {
        {true, 5, 50, "Fold"},  {true, 4, 44, "Fold"},  {true, 4, 46, "Call"},
        {true, 3, 41, "Call"},  {true, 3, 40, "Fold"},  {true, 2, 31, "Call"},
        {false, 2, 89, "Fold"}, {false, 2, 91, "Call"}, {true, 2, 0, "Fold"},
    };
    // Grid indexes count down from the ace as 14 - rank, so the 2 is 12 and the 7 is 7. The check
    // is fatal because the cases below set groupValues[12] and mean nothing if 72o belongs
    // elsewhere.
    ASSERT_EQ(CalculationHandGroup(12, 7), 12); // 72 offsuit
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.numbercheck) + " " + std::to_string(c.activePlayers) + " " +
                     std::to_string(c.value));
        PreflopProfile profile;
        profile.numbercheck = c.numbercheck;
        profile.groupValues[12] = c.value;
        PreflopInput input = Input(SevenDeuce, 1);
        input.activePlayers = c.activePlayers;
        EXPECT_EQ(PreflopAdvice(profile, input).advice, c.advice);
    }
}

} // namespace
} // namespace veltrano::profiles
