/*
 * Checks the preflop editor: moving hands between groups, loading the stored profile, editing
 * rules, clearing or resetting groups after a question, and shading the hand grid. A profile keeps
 * its groups in two places: grouplist has one text line for each group, and groupvars is a table
 * with three rows for each group, one per position, at row 3 * group + position. Clicks change the
 * lines and leave the table alone, while rule edits go straight into the table. Showing the editor
 * loads both again from what is stored, so unsaved edits are lost.
 */
#include "profiles/PreflopEditor.h"

#include "base/Errors.h"
#include "support/ScriptedPrompt.h"
#include "ui/Settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltrano::profiles {
namespace {

// A profile whose list lines are the default groups, shown as the window shows it.
PreflopProfile DefaultGroupsProfile() {
    PreflopProfile profile;
    SetDefaultGroups(profile);
    profile.ruleBased = true;
    // QuickSelect refuses to work on a hidden profile, so tests that use it depend on this.
    profile.visible = true;
    return profile;
}

TEST(PreflopEditorClick, MovesTheHandIntoTheSelectedGroupOrTakesItOut) {
    struct Case {
        const char* what;
        std::vector<std::string> before; // list lines 0, 1, 2, ...
        int selected;
        const char* hand;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {"moved from group 0 into group 2",
         {"AA  KK  ", "QQ  ", "JJ  "},
         2,
         "KK ",
         {"AA  ", "QQ  ", "JJ  KK  "}},
        {"taken out of the selected group",
         {"AA  KK  ", "QQ  ", "JJ  "},
         0,
         "KK ",
         {"AA  ", "QQ  ", "JJ  "}},
        {"in no group: added", {"AA  ", "", ""}, 1, "72 ", {"AA  ", "72  ", ""}},
        {"offsuit and suited are different hands",
         {"AKs AK  ", "", ""},
         1,
         "AK ",
         {"AKs ", "AK  ", ""}},
        {"every occurrence leaves the first line",
         {"T9s T9s 22  ", "", ""},
         2,
         "T9s",
         {"22  ", "", "T9s "}},
        {"only the first line from the top loses it",
         {"", "A2s ", "A2s "},
         2,
         "A2s",
         {"", "", "A2s A2s "}},
        {"no group selected: nothing", {"AA  KK  ", "", ""}, NoGroup, "KK ", {"AA  KK  ", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PreflopProfile profile;
        for (std::size_t g = 0; g < c.before.size(); ++g)
            profile.grouplist[g] = c.before[g];
        ClickHand(profile, c.selected, c.hand);
        for (std::size_t g = 0; g < c.after.size(); ++g)
            EXPECT_EQ(profile.grouplist[g], c.after[g]) << "line " << g;
        // The groups that the case does not list must still be empty.
        for (std::size_t g = c.after.size(); g < GroupCount; ++g)
            EXPECT_EQ(profile.grouplist[g], "") << "line " << g;
        EXPECT_EQ(profile.groupvars.Cell(HandListColumn, 0), "") << "the table waits for a save";
    }
}

TEST(PreflopEditorShow, ReadsListsSliderAndBoxesThenDropsUnsavedRules) {
    db::TextGrid settings = ui::MakeSettingsTable();
    PreflopProfile profile = DefaultGroupsProfile();
    // Stores a full profile first; the cells set next then replace single values in it.
    SavePreflopProfile(profile, settings);
    settings.SetCell(ProfileColumn, RowAggressiveness, "20");
    settings.SetCell(ProfileColumn, RowTightLoose, "80");
    settings.SetCell(ProfileColumn, RowPosition, "0");
    settings.SetCell(ProfileColumn, RowAutoAdjust, "1");

    // Unsaved edits: a rule, a list line, the sliders.
    profile.groupvars.SetCell(Raised, 3 * 2 + Late, "0");
    profile.grouplist[0] = "72  ";
    profile.trackBar15 = 60;
    ShowPreflopEditor(profile, settings);

    EXPECT_TRUE(profile.visible);
    EXPECT_EQ(profile.grouplist[0], "AA  KK  ");
    // Eight characters are the first two hands of the line.
    EXPECT_EQ(profile.grouplist[7].substr(0, 8), "K8s K7s ");
    // The stored "20" reaches both the slider and the value the advice uses, whereas the stored
    // "80" for tight/loose does not move trackBar15.
    EXPECT_EQ(profile.trackBar1, 20);
    EXPECT_EQ(profile.preflopAggression, 20);
    EXPECT_EQ(profile.trackBar15, 60) << "the tight/loose slider keeps its place";
    EXPECT_TRUE(profile.potcheck);
    EXPECT_FALSE(profile.poscheck);
    EXPECT_TRUE(profile.numbercheck);
    EXPECT_TRUE(profile.flopcheck);
    // The edited table is replaced by the rules in use, which turns the unsaved "0" back into "1".
    EXPECT_EQ(profile.groupvars, profile.actionrules);
    EXPECT_EQ(profile.groupvars.Cell(Raised, 3 * 2 + Late), "1");

    HidePreflopEditor(profile);
    EXPECT_FALSE(profile.visible);
    // A stored value that is not a number makes the call throw before it has shown the window or
    // replaced the list line, so a failed show leaves these as they were.
    settings.SetCell(ProfileColumn, RowAggressiveness, "x");
    profile.grouplist[0] = "72  ";
    EXPECT_THROW(ShowPreflopEditor(profile, settings), ConversionError);
    EXPECT_FALSE(profile.visible);
    EXPECT_EQ(profile.grouplist[0], "72  ");
}

TEST(PreflopEditorRules, ListsShowTheGroupsCellsAndWriteTheirIndexes) {
    PreflopProfile profile = DefaultGroupsProfile();
    db::TextGrid& groupvars = profile.groupvars;
    // The result is indexed by position first and then by rule column, with -1 where nothing is to
    // be shown.
    const GroupRules best = ShownRules(groupvars, 0);
    EXPECT_EQ(best[Early], (std::array<int, 4>{1, 2, 2, 2}));
    EXPECT_EQ(ShownRules(groupvars, 1)[Late], (std::array<int, 4>{0, 2, 2, 1}));

    // Nothing shows for an empty cell, for an index its list lacks and without a group.
    groupvars.SetCell(CheckOrBet, 3 * 4 + Middle, "");
    groupvars.SetCell(NoRaises, 3 * 4 + Middle, "3");
    groupvars.SetCell(CheckOrBet, 3 * 4 + Late, "2");
    EXPECT_EQ(ShownRules(groupvars, 4)[Middle], (std::array<int, 4>{-1, -1, 1, 0}));
    EXPECT_EQ(ShownRules(groupvars, 4)[Late][CheckOrBet], -1);
    for (const auto& row : ShownRules(groupvars, NoGroup))
        EXPECT_EQ(row, (std::array<int, 4>{-1, -1, -1, -1}));

    SetRule(groupvars, 4, Middle, NoRaises, 2);
    EXPECT_EQ(groupvars.Cell(NoRaises, 3 * 4 + Middle), "2");
    // Both calls that follow must change nothing: one has no group to write to, the other passes
    // -1, the index for no choice.
    const db::TextGrid before = groupvars;
    SetRule(groupvars, NoGroup, Early, NoRaises, 2);
    SetRule(groupvars, 4, Early, NoRaises, -1);
    EXPECT_EQ(groupvars, before);
}

TEST(PreflopEditorQuickSelect, WritesTheSetOnlyIntoAShownSelectedGroup) {
    PreflopProfile profile = DefaultGroupsProfile();
    const db::TextGrid before = profile.groupvars;
    // Each refusal is tried with the other conditions met, apart from the one under test, and the
    // table is compared once after all three.
    profile.visible = false;
    EXPECT_FALSE(QuickSelect(profile, 9, "9 - Best")) << "hidden";
    profile.visible = true;
    EXPECT_FALSE(QuickSelect(profile, NoGroup, "9 - Best"));
    EXPECT_FALSE(QuickSelect(profile, 9, "")) << "the separator line";
    EXPECT_EQ(profile.groupvars, before);

    // The number in the name belongs to the rule set and not to the group: set 6 is written into
    // group 9 here.
    EXPECT_TRUE(QuickSelect(profile, 9, "6 - Great"));
    EXPECT_EQ(ShownRules(profile.groupvars, 9)[Late], (std::array<int, 4>{0, 2, 1, 1}));
    EXPECT_EQ(ShownRules(profile.groupvars, 9)[Early], (std::array<int, 4>{0, 1, 1, 0}));
    // The neighbouring group keeps its rules, so the write stays within the three rows of group 9.
    EXPECT_EQ(ShownRules(profile.groupvars, 8), ShownRules(before, 8));
}

TEST(PreflopEditorGroups, ClearAndDefaultAskFirst) {
    struct Case {
        const char* question;
        // Both actions have the same signature, so one loop can test them through this pointer.
        bool (*ask)(PreflopProfile&, platform::UserPrompt&);
    };
    const Case cases[] = {
        {"This will delete ALL groups!\r Do you want to continue?", AskClearGroups},
        {"This will reset ALL groups to default!\r Do you want to continue?", AskDefaultGroups}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        PreflopProfile profile;
        // Group 12 gets a hand in its line and, at row 36 of the table, a rule and the same hand.
        // Both places have to be cleared.
        profile.grouplist[12] = "72  ";
        profile.groupvars.SetCell(Raised, 3 * 12, "2");
        profile.groupvars.SetCell(HandListColumn, 3 * 12, "72  ");
        const PreflopProfile before = profile;

        test::ScriptedPrompt prompt;
        // The first call is answered with no and must leave everything alone, the second with yes.
        prompt.answers = {false, true};
        EXPECT_FALSE(c.ask(profile, prompt));
        EXPECT_EQ(profile.groupvars, before.groupvars);
        EXPECT_EQ(profile.grouplist, before.grouplist);

        EXPECT_TRUE(c.ask(profile, prompt));
        // The refused call has asked its question too, so two are recorded. The ASSERT guards the
        // loop against passing on an empty list.
        ASSERT_EQ(prompt.shown.size(), 2u);
        for (const auto& shown : prompt.shown) {
            EXPECT_EQ(shown.caption, "Veltrano");
            EXPECT_EQ(shown.text, c.question);
            EXPECT_TRUE(shown.question);
        }
        // The same result holds for both actions, because group 12 is empty in the default groups
        // as well.
        EXPECT_EQ(profile.grouplist[12], "");
        EXPECT_EQ(profile.groupvars.Cell(Raised, 3 * 12), "0");
        EXPECT_EQ(profile.groupvars.Cell(HandListColumn, 3 * 12), "");
    }
}

TEST(PreflopEditorGrid, CellsShowStrengthOrTheSelectedGroup) {
    PreflopProfile profile;
    // Calculation mode: the strength at the tight/loose position. Row 0, column 0 is AA (99);
    // row 6, column 4 is T8 offsuit (30); row 12, column 2 is Q2 offsuit (1).
    struct Case {
        // Row and column count down from the ace, so the rank is 14 minus the index: row 6, column
        // 4 is 8 and 10. Cells below the diagonal are offsuit and those above it suited.
        int trackBar15, row, column, value;
    };
    // A higher slider position raises the value of the same hand: AA goes from 5 at position 0 to
    // 45 at 7, 99 at 35 and 100 at the far end.
    const Case cases[] = {{0, 0, 0, 5},     {0, 6, 4, 0},     {35, 0, 0, 99}, {35, 6, 4, 18},
                          {100, 12, 2, 91}, {100, 0, 0, 100}, {7, 0, 0, 45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.trackBar15) + ": " + std::to_string(c.row) + "," +
                     std::to_string(c.column));
        profile.trackBar15 = c.trackBar15;
        EXPECT_EQ(HandCellShade(profile, 0, c.row, c.column), (CellShade{c.value, false}));
    }

    // Rule mode: yellow everywhere, dark for the hands of the selected group's line.
    profile = DefaultGroupsProfile();
    // Adds 72 offsuit to the line of group 1 without a save, so the dark cell expected for it
    // shows that the grid reads the list lines and not the table.
    ClickHand(profile, 1, "72 ");
    EXPECT_EQ(HandCellShade(profile, 1, 2, 2), (CellShade{50, true}));  // QQ
    EXPECT_EQ(HandCellShade(profile, 1, 0, 1), (CellShade{50, true}));  // AKs
    EXPECT_EQ(HandCellShade(profile, 1, 1, 0), (CellShade{50, false})); // AK offsuit
    EXPECT_EQ(HandCellShade(profile, 1, 12, 7), (CellShade{50, true})); // 72 offsuit
    EXPECT_EQ(HandCellShade(profile, 0, 2, 2), (CellShade{50, false})); // QQ in group 1
    EXPECT_EQ(HandCellShade(profile, NoGroup, 0, 0), (CellShade{50, false}));
}

} // namespace
} // namespace veltrano::profiles
