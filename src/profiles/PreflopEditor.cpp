/*
 * Backs the pre-flop editor with two copies of the group table: `actionrules` holds the saved
 * groups, `groupvars` the ones being edited while the window is visible. Showing and hiding both
 * copy the saved table over the edited one, which drops unsaved changes. A group takes three
 * consecutive rows, one per position, with a column per situation and its hand list in the first
 * of the rows. The lists are mirrored in `grouplist`, which is what clicks on hands change, while
 * rule choices and quick selections go to the grid.
 */
#include "profiles/PreflopEditor.h"

#include "base/Errors.h"
#include "base/Numbers.h"
#include "eval/HandNames.h"
#include "eval/StartingHands.h"
#include "platform/UserPrompt.h"

#include <algorithm>
#include <string>

namespace veltrano::profiles {

namespace {

constexpr const char* QuestionCaption = "Veltrano";

bool ValidGroup(int group) {
    return group >= 0 && group < GroupCount;
}

int ReadSlider(const db::TextGrid& settings, int row) {
    const std::string& text = settings.Cell(ProfileColumn, row);
    const auto value = base::TryParseWholeNumber(text);
    if (!value)
        throw ConversionError("settings cell (" + std::to_string(ProfileColumn) + "," +
                              std::to_string(row) + "): '" + text +
                              "' is not a valid integer value");
    // Numbers outside the slider's range are pulled in rather than refused: "250" gives 100, "-5"
    // gives 0. Only text that is not a whole number throws.
    return static_cast<int>(std::clamp<long long>(*value, 0, 100));
}

bool ReadBox(const db::TextGrid& settings, int row) {
    return settings.Cell(ProfileColumn, row) == "1";
}

// The number of items of a rule list: "Check", "Bet" in the first column, "Fold", "Call",
// "Raise" in the others.
int ListItems(int situation) {
    return situation == CheckOrBet ? 2 : 3;
}

std::string& ListLine(PreflopProfile& profile, int group) {
    // Grows a short list with empty lines before a reference is handed out, so a valid group can
    // be indexed even on a profile whose lists were never filled.
    if (profile.grouplist.size() < static_cast<std::size_t>(GroupCount))
        profile.grouplist.resize(GroupCount);
    return profile.grouplist[static_cast<std::size_t>(group)];
}

} // namespace

void ShowPreflopEditor(PreflopProfile& profile, const db::TextGrid& settings) {
    // Read first, so that a stored value that is not a number changes nothing.
    const int aggressiveness = ReadSlider(settings, RowAggressiveness);
    profile.visible = true;
    // The window starts from the saved groups, their lists included: whatever was changed and
    // not saved (cleared or default groups, then Cancel) is gone.
    profile.groupvars = profile.actionrules;
    // The list of group g stands in the first of its three rows, so group 2 is read from row 6.
    for (int g = 0; g < GroupCount; ++g)
        ListLine(profile, g) = profile.groupvars.Cell(HandListColumn, 3 * g);
    SetAggressiveness(profile, aggressiveness);
    profile.potcheck = ReadBox(settings, RowSmallBets);
    profile.poscheck = ReadBox(settings, RowPosition);
    profile.numbercheck = ReadBox(settings, RowOpponents);
    profile.flopcheck = ReadBox(settings, RowAutoAdjust);
}

void HidePreflopEditor(PreflopProfile& profile) {
    profile.visible = false;
    // Unsaved edits go with the window, so that no later save of the data files stores them.
    profile.groupvars = profile.actionrules;
    for (int g = 0; g < GroupCount; ++g)
        ListLine(profile, g) = profile.groupvars.Cell(HandListColumn, 3 * g);
}

const db::TextGrid& SavedGroups(const PreflopProfile& profile) {
    // While the editor is open `groupvars` may hold unsaved edits, so callers get `actionrules`
    // instead. The result refers into the profile and must not outlive it.
    return profile.visible ? profile.actionrules : profile.groupvars;
}

GroupRules ShownRules(const db::TextGrid& groupvars, int group) {
    GroupRules rules;
    for (int position = 0; position < PositionCount; ++position) {
        for (int situation = 0; situation < SituationCount; ++situation) {
            int& shown =
                rules[static_cast<std::size_t>(position)][static_cast<std::size_t>(situation)];
            // -1 stands for no choice and remains for an invalid group, a cell that is not a
            // number, or an index beyond the list. A "2" is valid under Fold, Call, Raise but
            // gives -1 in the Check or Bet column, which has two items.
            shown = -1;
            if (!ValidGroup(group))
                continue;
            const auto value =
                base::TryParseWholeNumber(groupvars.Cell(situation, 3 * group + position));
            if (value && *value >= 0 && *value < ListItems(situation))
                shown = static_cast<int>(*value);
        }
    }
    return rules;
}

void SetRule(db::TextGrid& groupvars, int group, int position, int situation, int index) {
    // A negative index, such as the -1 ShownRules gives for no choice, leaves the stored cell as
    // it is.
    if (!ValidGroup(group) || index < 0)
        return;
    groupvars.SetCell(situation, 3 * group + position, std::to_string(index));
}

void ClickHand(PreflopProfile& profile, int selectedGroup, std::string_view name) {
    if (!ValidGroup(selectedGroup) || name.empty())
        return;
    // Each entry carries its own trailing space, so adding and erasing whole entries needs no
    // separate handling of separators.
    const std::string entry = std::string(name) + " ";
    for (int g = 0; g < GroupCount; ++g) {
        std::string& line = ListLine(profile, g);
        if (line.find(name) == std::string::npos)
            continue;
        // Erases repeated entries too: clicking AA on "AA KK AA " leaves "KK ".
        for (auto at = line.find(entry); at != std::string::npos; at = line.find(entry))
            line.erase(at, entry.size());
        // A hand already in the selected group is switched off by the click. Found in another
        // group, it has just been taken out there and is appended to the selected one below.
        if (g == selectedGroup)
            return;
        break;
    }
    ListLine(profile, selectedGroup) += entry;
}

bool QuickSelect(PreflopProfile& profile, int selectedGroup, std::string_view setName) {
    // With the window hidden `groupvars` is what SavedGroups returns, so a write then would change
    // the groups in use instead of a working copy.
    if (!profile.visible || !ValidGroup(selectedGroup))
        return false;
    const ActionSet* set = FindActionSet(setName);
    if (set == nullptr)
        return false;
    WriteActionSet(profile.groupvars, selectedGroup, *set);
    return true;
}

bool AskClearGroups(PreflopProfile& profile, platform::UserPrompt& prompt) {
    if (!prompt.AskYesNo(QuestionCaption, ClearGroupsQuestion))
        return false;
    ClearGroups(profile);
    return true;
}

bool AskDefaultGroups(PreflopProfile& profile, platform::UserPrompt& prompt) {
    if (!prompt.AskYesNo(QuestionCaption, DefaultGroupsQuestion))
        return false;
    SetDefaultGroups(profile);
    return true;
}

void SetAggressiveness(PreflopProfile& profile, int position) {
    profile.trackBar1 = position;
    // The aggression value follows the slider at once, without a save; opening the editor also
    // sets it, from the stored row.
    profile.preflopAggression = position;
}

CellShade HandCellShade(const PreflopProfile& profile, int selectedGroup, int row, int column) {
    if (!profile.ruleBased) {
        const int score = eval::StartingHandScores[static_cast<std::size_t>(row)]
                                                  [static_cast<std::size_t>(column)];
        const double exponent = eval::LoosenessExponents[static_cast<std::size_t>(
            std::clamp(profile.trackBar15, 0, 100))];
        return {HandStrength(score, exponent), false};
    }
    // The profile is const here, so a short `grouplist` cannot be grown as ListLine does; such a
    // group is shaded as having no hands.
    if (!ValidGroup(selectedGroup) ||
        profile.grouplist.size() <= static_cast<std::size_t>(selectedGroup))
        return {50, false};
    const std::string& name =
        eval::StartingHandGrid()[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    const std::string& line = profile.grouplist[static_cast<std::size_t>(selectedGroup)];
    // In rule mode the strength is a fixed 50, and only the flag tells whether the selected group
    // lists the hand.
    return {50, line.find(name) != std::string::npos};
}

} // namespace veltrano::profiles
