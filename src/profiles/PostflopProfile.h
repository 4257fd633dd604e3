#pragma once

#include "db/TextGrid.h"

#include <array>
#include <string>
#include <string_view>

namespace veltrano::profiles {

// The six post-flop numbers 0..100 in their order: Resp flop, turn, river, Agg flop, turn,
// river. Slider i (`TrackBar1`..`TrackBar6`) is kept in row FirstPostflopRow + i of the
// settings' column 5.
inline constexpr int PostflopSliderCount = 6;
inline constexpr int FirstPostflopRow = 2;
using PostflopValues = std::array<int, PostflopSliderCount>;

inline constexpr PostflopValues DefaultPostflopValues = {25, 20, 15, 20, 30, 40};

struct PostflopPreset {
    std::string_view name;
    PostflopValues values;
};
inline constexpr std::array<PostflopPreset, 4> PostflopPresets = {{
    {"Play Money", {25, 20, 15, 20, 30, 40}},
    {"Real Money", {60, 50, 40, 30, 40, 50}},
    {"1on1", {0, 0, 0, 10, 10, 10}},
    {"Maniac", {0, 0, 0, 100, 100, 100}},
}};

// The post-flop profile: the values the advisor reads, by street (0 flop, 1 turn, 2 river), and
// the window's sliders, which reach those values only through SavePostflopProfile.
struct PostflopProfile {
    std::array<int, 3> postflopResp{25, 20, 15};
    std::array<int, 3> postflopAgg{20, 30, 40};
    PostflopValues sliders = DefaultPostflopValues;
    bool visible = false;
};

// The description of a Resp level 0..100; empty outside that range.
std::string_view RespDescription(int level);

// The description of an Agg level 0..100; empty outside that range.
std::string_view AggDescription(int level);

// True when rows 2..7 of the settings' column 5 are all non-empty.
bool PostflopProfilePresent(const db::TextGrid& settings);

// Sets `postflopResp` and `postflopAgg` from rows 2..7. Throws ConversionError at the first row
// that is not a whole number; the values before it are set.
void ApplyPostflopProfile(PostflopProfile& profile, const db::TextGrid& settings);

// "Save Settings": the six slider positions into rows 2..7, then ApplyPostflopProfile, then the
// window is hidden.
void SavePostflopProfile(PostflopProfile& profile, db::TextGrid& settings);

// Showing the window: the sliders take the stored positions (a row that is not a whole number
// leaves its slider where it is).
void ShowPostflopProfile(PostflopProfile& profile, const db::TextGrid& settings);

// Clicking a preset: the sliders take its values; nothing is stored. False for an unknown name.
bool ChoosePostflopPreset(PostflopProfile& profile, std::string_view name);

// Start-up, run after the settings are loaded: the stored profile is applied when rows 2..7
// are all present, else the defaults are put on the sliders and saved.
void StartPostflopProfile(PostflopProfile& profile, db::TextGrid& settings);

} // namespace veltrano::profiles
