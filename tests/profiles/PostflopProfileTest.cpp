/*
 * Checks the postflop profile: the wording for each slider level, the values taken over at start,
 * and the preset, cancel and save steps of its window. Six values move between the sliders, rows 2
 * to 7 of the settings table and two arrays, the first three for postflopResp and the last three
 * for postflopAgg. Choosing a preset moves the sliders alone; saving carries them to the settings
 * and the arrays.
 */
#include "profiles/PostflopProfile.h"

#include "base/Errors.h"
#include "profiles/PreflopProfile.h"
#include "ui/Settings.h"

#include <gtest/gtest.h>

#include <string>

namespace veltrano::profiles {
namespace {

std::string Row(const db::TextGrid& settings, int row) {
    return settings.Cell(ProfileColumn, row);
}

// Each band is tested at its first and last level, for example 11 and 30, so a limit shifted by
// one is caught. Levels outside 0 to 100 give an empty text.
TEST(PostflopDescriptions, RespLevelsAtTheirBoundaries) {
    const std::pair<int, const char*> cases[] = {
        {0, "Dont care if someone bets"},
        {1, "Low respect for all bets"},
        {10, "Low respect for all bets"},
        {11, "Care for big bets only"},
        {30, "Care for big bets only"},
        {31, "Weak for bets"},
        {70, "Weak for bets"},
        {71, "Very weak all bets"},
        {100, "Very weak all bets"},
        {101, ""},
        {-1, ""},
    };
    for (const auto& [level, text] : cases)
        EXPECT_EQ(RespDescription(level), text) << "Resp " << level;
}

// The top level stands alone: 99 still belongs to the band from 61, while 100 has a text of its
// own.
TEST(PostflopDescriptions, AggLevelsAtTheirBoundaries) {
    const std::pair<int, const char*> cases[] = {
        {0, "Calling station"},
        {1, "Bet/raise great hands only"},
        {20, "Bet/raise great hands only"},
        {21, "Passive"},
        {60, "Passive"},
        {61, "Aggressive"},
        {99, "Aggressive"},
        {100, "Bet when Raised pot odds are satisfied"},
        {101, ""},
    };
    for (const auto& [level, text] : cases)
        EXPECT_EQ(AggDescription(level), text) << "Agg " << level;
}

TEST(PostflopStartup, FirstStartStoresAndUsesTheDefaults) {
    db::TextGrid settings = ui::MakeSettingsTable();
    settings.SetCell(ProfileColumn, 7, "40"); // one row alone is not a stored profile
    PostflopProfile profile;
    // Values unlike the defaults, so the test can tell that the start replaces them.
    profile.postflopResp = {1, 2, 3};
    profile.postflopAgg = {4, 5, 6};
    StartPostflopProfile(profile, settings);
    const char* expected[] = {"25", "20", "15", "20", "30", "40"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Row(settings, 2 + i), expected[i]) << "row " << 2 + i;
    EXPECT_EQ(profile.postflopResp, (std::array<int, 3>{25, 20, 15}));
    EXPECT_EQ(profile.postflopAgg, (std::array<int, 3>{20, 30, 40}));
}

TEST(PostflopStartup, StoredProfileIsApplied) {
    db::TextGrid settings = ui::MakeSettingsTable();
    // Entry i goes to row 2 + i, so "30" at index 3 lands in row 5 and becomes the first
    // postflopAgg value.
    const char* stored[] = {"60", "50", "40", "30", "41", "100"};
    for (int i = 0; i < 6; ++i)
        settings.SetCell(ProfileColumn, 2 + i, stored[i]);
    PostflopProfile profile;
    StartPostflopProfile(profile, settings);
    EXPECT_EQ(profile.postflopResp, (std::array<int, 3>{60, 50, 40}));
    EXPECT_EQ(profile.postflopAgg, (std::array<int, 3>{30, 41, 100}));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Row(settings, 2 + i), stored[i]);

    // Text that is not a number is an error for the caller and is not replaced by a default.
    settings.SetCell(ProfileColumn, 5, "lots");
    EXPECT_THROW(StartPostflopProfile(profile, settings), ConversionError);
}

TEST(PostflopWindow, PresetThenCancelLeavesTheStoredProfile) {
    db::TextGrid settings = ui::MakeSettingsTable();
    PostflopProfile profile;
    StartPostflopProfile(profile, settings);
    ShowPostflopProfile(profile, settings);
    ASSERT_TRUE(ChoosePostflopPreset(profile, "Maniac"));
    EXPECT_EQ(profile.sliders, (PostflopValues{0, 0, 0, 100, 100, 100}));
    // Cancel only hides the window.
    profile.visible = false;
    EXPECT_EQ(Row(settings, 5), "20");
    EXPECT_EQ(profile.postflopAgg, (std::array<int, 3>{20, 30, 40}));
    // Showing the window again loads the sliders from the stored profile, which drops the preset
    // that was never saved.
    ShowPostflopProfile(profile, settings);
    EXPECT_EQ(profile.sliders, DefaultPostflopValues);
    // An unknown preset name returns false and leaves the sliders as they are.
    EXPECT_FALSE(ChoosePostflopPreset(profile, "Tournament"));
    EXPECT_EQ(profile.sliders, DefaultPostflopValues);
}

TEST(PostflopWindow, SaveStoresThePresetAndTheAdvisorValues) {
    db::TextGrid settings = ui::MakeSettingsTable();
    PostflopProfile profile;
    StartPostflopProfile(profile, settings);
    ShowPostflopProfile(profile, settings);
    ChoosePostflopPreset(profile, "Real Money");
    // Moved after the preset was chosen: the save has to take 55 from the slider and not the
    // preset's own value. Index 5 ends up in row 7 and in postflopAgg[2].
    profile.sliders[5] = 55;
    SavePostflopProfile(profile, settings);
    const char* expected[] = {"60", "50", "40", "30", "40", "55"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Row(settings, 2 + i), expected[i]);
    EXPECT_EQ(profile.postflopResp, (std::array<int, 3>{60, 50, 40}));
    EXPECT_EQ(profile.postflopAgg, (std::array<int, 3>{30, 40, 55}));
    EXPECT_FALSE(profile.visible);
}

} // namespace
} // namespace veltrano::profiles
