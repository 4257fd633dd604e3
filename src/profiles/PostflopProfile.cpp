/*
 * Moves six post-flop numbers between the window's sliders, the settings grid and the values the
 * advisor reads. Slider changes stay on the sliders until a save writes them to the grid and reads
 * them back into the profile. Start-up either applies a stored set or saves the defaults by that
 * same route.
 */
#include "profiles/PostflopProfile.h"

#include "base/Errors.h"
#include "base/Numbers.h"
#include "profiles/PreflopProfile.h"
#include "ui/Settings.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace veltrano::profiles {

namespace {

std::string SliderCell(const db::TextGrid& settings, int slider) {
    return settings.Cell(ProfileColumn, FirstPostflopRow + slider);
}

} // namespace

std::string_view RespDescription(int level) {
    // The levels are tested in rising order, so each bound belongs to the lower text: 10 is still
    // low respect, 11 already cares for big bets.
    if (level < 0 || level > 100)
        return {};
    if (level == 0)
        return "Dont care if someone bets";
    if (level <= 10)
        return "Low respect for all bets";
    if (level <= 30)
        return "Care for big bets only";
    if (level <= 70)
        return "Weak for bets";
    return "Very weak all bets";
}

std::string_view AggDescription(int level) {
    if (level < 0 || level > 100)
        return {};
    if (level == 0)
        return "Calling station";
    if (level <= 20)
        return "Bet/raise great hands only";
    if (level <= 60)
        return "Passive";
    if (level <= 99)
        return "Aggressive";
    // Only level 100 gets here.
    return "Bet when Raised pot odds are satisfied";
}

bool PostflopProfilePresent(const db::TextGrid& settings) {
    for (int slider = 0; slider < PostflopSliderCount; ++slider) {
        // Only emptiness is tested; a cell with text that is not a number counts as present, and
        // ApplyPostflopProfile then throws on it.
        if (SliderCell(settings, slider).empty())
            return false;
    }
    return true;
}

void ApplyPostflopProfile(PostflopProfile& profile, const db::TextGrid& settings) {
    for (int slider = 0; slider < PostflopSliderCount; ++slider) {
        const int value =
            ui::ReadSettingsInteger(settings, ProfileColumn, FirstPostflopRow + slider);
        // The first three sliders are Resp, the rest Agg by the same streets: slider 4, in row 6,
        // becomes postflopAgg[1], the turn.
        if (slider < 3)
            profile.postflopResp[slider] = value;
        else
            profile.postflopAgg[slider - 3] = value;
    }
}

void SavePostflopProfile(PostflopProfile& profile, db::TextGrid& settings) {
    for (int slider = 0; slider < PostflopSliderCount; ++slider)
        settings.SetCell(ProfileColumn, FirstPostflopRow + slider,
                         std::to_string(profile.sliders[slider]));
    ApplyPostflopProfile(profile, settings);
    profile.visible = false;
}

void ShowPostflopProfile(PostflopProfile& profile, const db::TextGrid& settings) {
    for (int slider = 0; slider < PostflopSliderCount; ++slider) {
        // Clamped to the slider's range, so a stored 130 shows as 100. The advisor's values are
        // not touched here.
        if (const auto value = ui::SettingsInteger(SliderCell(settings, slider)))
            profile.sliders[slider] = std::clamp(*value, 0, 100);
    }
    profile.visible = true;
}

bool ChoosePostflopPreset(PostflopProfile& profile, std::string_view name) {
    for (const PostflopPreset& preset : PostflopPresets) {
        if (preset.name == name) {
            profile.sliders = preset.values;
            return true;
        }
    }
    return false;
}

void StartPostflopProfile(PostflopProfile& profile, db::TextGrid& settings) {
    if (PostflopProfilePresent(settings)) {
        ApplyPostflopProfile(profile, settings);
        return;
    }
    profile.sliders = DefaultPostflopValues;
    // One empty row is enough to get here, and then all six rows are overwritten.
    SavePostflopProfile(profile, settings);
}

} // namespace veltrano::profiles
