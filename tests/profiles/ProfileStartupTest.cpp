/*
 * Runs the whole program over a temporary data folder to check what the pre-flop and post-flop
 * profiles hold after a start. A first start has to fill the settings column with defaults. The
 * other tests change and save the profiles in one run, write the files with SaveAll, and start a
 * second run over the same folder to see what it reads back. Settings and groups live in separate
 * files, so one can survive without the other.
 */
#include "platform/SimulatedDesktop.h"
#include "profiles/PostflopProfile.h"
#include "profiles/PreflopProfile.h"
#include "program/Program.h"
#include "support/ScriptedPrompt.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace veltrano::profiles {
namespace {

// One program run over a data folder, started as the app starts it.
struct ProgramRun {
    // The desktop and the prompt are declared before program because members are constructed in
    // declaration order and program's constructor receives both. CreateProgram then runs on the
    // finished object.
    explicit ProgramRun(const std::filesystem::path& folder) : program(folder, desktop, prompt) {
        program::CreateProgram(program);
    }
    platform::SimulatedDesktop desktop;
    test::ScriptedPrompt prompt;
    program::Program program;
    std::string Row(int row) const { return program.settings.Cell(ProfileColumn, row); }
};

TEST(ProfileStartup, FirstStartStoresTheDefaultsInColumnFive) {
    test::TempFolder folder;
    ProgramRun run(folder.Path());
    const std::pair<int, const char*> expected[] = {
        {0, "50"}, {1, "35"}, {2, "25"}, {3, "20"}, {4, "15"}, {5, "20"}, {6, "30"},
        {7, "40"}, {13, "1"}, {14, "1"}, {15, "1"}, {16, "1"}, {17, "1"}, {18, "0"}};
    for (const auto& [row, text] : expected)
        EXPECT_EQ(run.Row(row), text) << "row " << row;
    for (int row : {8, 9, 10, 11, 12, 19, 29})
        EXPECT_EQ(run.Row(row), "") << "row " << row;

    const PreflopProfile& preflop = run.program.preflop;
    EXPECT_FALSE(preflop.ruleBased);
    EXPECT_EQ(preflop.preflopAggression, 50);
    EXPECT_EQ(preflop.trackBar15, 35);
    EXPECT_TRUE(preflop.potcheck && preflop.poscheck && preflop.numbercheck && preflop.flopcheck);
    // Without pfgroups.dat every group is empty.
    for (int g = 0; g < GroupCount; ++g)
        EXPECT_EQ(preflop.actionrules.Cell(HandListColumn, 3 * g), "") << g;
    EXPECT_EQ(run.program.postflop.postflopAgg, (std::array<int, 3>{20, 30, 40}));
    EXPECT_TRUE(run.prompt.shown.empty());
}

TEST(ProfileStartup, SavedProfilesComeBackOnTheNextStart) {
    test::TempFolder folder;
    {
        // The inner block ends the first run before the second one opens the same folder, so the
        // values checked later come from the files and not from a live program.
        ProgramRun first(folder.Path());
        PreflopProfile& preflop = first.program.preflop;
        SetDefaultGroups(preflop);
        preflop.groupvars.SetCell(CheckOrBet, 1, "");
        preflop.ruleBased = true;
        preflop.trackBar1 = 20;
        preflop.trackBar15 = 60;
        preflop.poscheck = false;
        preflop.flopcheck = false;
        SavePreflopProfile(preflop, first.program.settings);
        ChoosePostflopPreset(first.program.postflop, "1on1");
        SavePostflopProfile(first.program.postflop, first.program.settings);
        program::SaveAll(first.program);
    }
    // The file opens with the column count, the row count (30 groups of 3 rows) and then the first
    // cell, the 1 of group 0's early CheckOrBet rule, each on a line ended by CR LF.
    EXPECT_EQ(folder.Read("pfgroups.dat").substr(0, 10), "5\r\n90\r\n1\r\n");

    ProgramRun second(folder.Path());
    const PreflopProfile& preflop = second.program.preflop;
    EXPECT_TRUE(preflop.ruleBased);
    EXPECT_EQ(preflop.preflopAggression, 20);
    EXPECT_EQ(preflop.trackBar15, 60);
    EXPECT_TRUE(preflop.potcheck);
    EXPECT_FALSE(preflop.poscheck);
    EXPECT_TRUE(preflop.numbercheck);
    EXPECT_FALSE(preflop.flopcheck);
    EXPECT_EQ(preflop.groupvars.ColumnCount(), GroupvarsColumns);
    EXPECT_EQ(preflop.groupvars.RowCount(), GroupvarsRows);
    EXPECT_EQ(preflop.actionrules, preflop.groupvars);
    EXPECT_EQ(preflop.actionrules.Cell(HandListColumn, 3), "QQ  JJ  AKs ");
    EXPECT_EQ(preflop.actionrules.Cell(CheckOrBet, 1), "");
    EXPECT_EQ(preflop.grouplist[4], DefaultGroups[4].hands);
    EXPECT_EQ(second.program.postflop.postflopResp, (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(second.program.postflop.postflopAgg, (std::array<int, 3>{10, 10, 10}));

    PreflopInput input;
    input.bigBlindAmount = 2;
    input.amountToCall = 2;
    input.seatPercent = 70;
    input.rank1 = 13;
    input.suit1 = 1;
    input.rank2 = 13;
    input.suit2 = 3;
    // Kings are in group 0. Calling 2 into a big blind of 2 is exactly one bet, so the situation
    // is NoRaises, and seat 70 is Late; that cell raises.
    EXPECT_EQ(PreflopAdvice(preflop, input).advice, "Raise");
    input.amountToCall = 0;
    input.seatPercent = 40;
    EXPECT_EQ(PreflopAdvice(preflop, input).advice, ""); // the emptied middle rule of group 0
}

TEST(ProfileStartup, GroupsSurviveAStartWithoutStoredSettings) {
    test::TempFolder folder;
    {
        ProgramRun first(folder.Path());
        SetDefaultGroups(first.program.preflop);
        SavePreflopProfile(first.program.preflop, first.program.settings);
        program::SaveAll(first.program);
    }
    // Takes away the settings but leaves pfgroups.dat, so the sliders and mode must come from the
    // defaults while the hand lists and actions still load and are committed to actionrules.
    std::filesystem::remove(folder / "settings.dat");

    ProgramRun second(folder.Path());
    const PreflopProfile& preflop = second.program.preflop;
    EXPECT_EQ(second.Row(0), "50");
    EXPECT_EQ(second.Row(18), "0");
    EXPECT_EQ(preflop.groupvars.Cell(HandListColumn, 0), "AA  KK  ");
    EXPECT_EQ(preflop.actionrules.Cell(HandListColumn, 21), DefaultGroups[7].hands);
    EXPECT_EQ(preflop.actionrules.Cell(NoRaises, 0), "2");
}

} // namespace
} // namespace veltrano::profiles
