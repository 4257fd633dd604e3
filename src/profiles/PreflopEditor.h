#pragma once

#include "profiles/PreflopProfile.h"

#include <array>
#include <string_view>

namespace veltrano::platform {
class UserPrompt;
}

namespace veltrano::profiles {

// The operations of the pre-flop window on the profile, apart from the widgets. The window
// keeps which group of its list is selected and hands it in; NoGroup when none is.
inline constexpr int NoGroup = -1;

inline constexpr const char* ClearGroupsQuestion =
    "This will delete ALL groups!\r Do you want to continue?";
inline constexpr const char* DefaultGroupsQuestion =
    "This will reset ALL groups to default!\r Do you want to continue?";

// The item index each of the twelve rule lists shows for a group, by position and situation:
// column 0 offers "Check", "Bet", columns 1..3 "Fold", "Call", "Raise". -1 (nothing shown) for
// an empty cell, or one holding no item of its list.
using GroupRules = std::array<std::array<int, SituationCount>, PositionCount>;

// Showing the window: it becomes visible; the list lines are read from the hand lists in
// `groupvars`, the aggressiveness slider and the four boxes from the settings rows (the
// tight/loose slider keeps its position); then `groupvars` is reset from `actionrules`, so
// that rule edits that were not saved are dropped. Throws ConversionError, changing nothing,
// when the stored aggressiveness is not a whole number.
void ShowPreflopEditor(PreflopProfile& profile, const db::TextGrid& settings);

// "Cancel" and the window's close button: the window is hidden, nothing is stored, and the
// groups and their lists go back to the saved ones.
void HidePreflopEditor(PreflopProfile& profile);

// The groups as last saved, for pfgroups.dat: while the window is open the working groups may
// hold edits that Cancel will drop.
const db::TextGrid& SavedGroups(const PreflopProfile& profile);

// What the twelve lists show for the group; all -1 for NoGroup.
GroupRules ShownRules(const db::TextGrid& groupvars, int group);

// One of the twelve lists changed: its item index goes into the group's cell as decimal text.
// Nothing for NoGroup or an index below 0.
void SetRule(db::TextGrid& groupvars, int group, int position, int situation, int index);

// A click on a starting hand ("AKs", "AK ", "AA ") of the grid: the first list line from the
// top that holds the name loses every occurrence of the name and its blank; unless that line is
// the selected group's, the name and a blank are then appended to the selected group's line.
// So a click moves the hand into the selected group, or out of it when it was there. Nothing
// for NoGroup.
void ClickHand(PreflopProfile& profile, int selectedGroup, std::string_view name);

// Quick select: the named action set becomes the selected group's rules in `groupvars`. False,
// and nothing changes, while the window is hidden, for NoGroup, and for the separator line or
// any other name that is no set.
bool QuickSelect(PreflopProfile& profile, int selectedGroup, std::string_view setName);

// "Clear Groups" and the group "Default" button: each asks its question ("Veltrano", Yes/No)
// and on Yes runs ClearGroups or SetDefaultGroups. True when the user said Yes.
bool AskClearGroups(PreflopProfile& profile, platform::UserPrompt& prompt);
bool AskDefaultGroups(PreflopProfile& profile, platform::UserPrompt& prompt);

// The aggressiveness slider moved: the decision uses the new position at once.
void SetAggressiveness(PreflopProfile& profile, int position);

// How a cell of the starting-hand grid is painted: the arguments of HandColor.
struct CellShade {
    int value = 0;
    bool dark = false;
    friend bool operator==(const CellShade&, const CellShade&) = default;
};

// Calculation mode: the strength of the cell's starting-hand score at the tight/loose position,
// never dark. Rule mode: 50, dark when the cell's hand is in the selected group's list line.
CellShade HandCellShade(const PreflopProfile& profile, int selectedGroup, int row, int column);

} // namespace veltrano::profiles
