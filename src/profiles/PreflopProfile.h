#pragma once

#include "db/TextGrid.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veltrano::db {
class DataFiles;
}

namespace veltrano::profiles {

// The pre-flop rule table (`groupvars`, `actionrules`): group g (0..29) owns rows 3g..3g+2, one
// per seat position; columns 0..3 hold action indexes by pot situation as decimal text (empty:
// no rule); column 4 of row 3g holds the group's hand list, each starting-hand name followed by
// one blank ("QQ  JJ  AKs ").
inline constexpr int GroupCount = 30;
inline constexpr int GroupvarsColumns = 5;
inline constexpr int GroupvarsRows = 3 * GroupCount;
inline constexpr int HandListColumn = 4;
inline constexpr int SituationCount = 4;
inline constexpr int PositionCount = 3;

// Pot situations, the columns of the rule table.
inline constexpr int CheckOrBet = 0;
inline constexpr int NoRaises = 1;
inline constexpr int Raised = 2;
inline constexpr int Reraised = 3;
inline constexpr std::array<std::string_view, SituationCount> SituationWords = {
    "Check or Bet", "No Raises", "Raised", "Reraised"};

// Seat positions, the row offsets within a group.
inline constexpr int Early = 0;
inline constexpr int Middle = 1;
inline constexpr int Late = 2;
inline constexpr std::array<std::string_view, PositionCount> PositionWords = {"Early", "Middle",
                                                                              "Late"};

// The cells of the pre-flop profile in the settings table, all in column 5.
inline constexpr int ProfileColumn = 5;
inline constexpr int RowAggressiveness = 0;
inline constexpr int RowTightLoose = 1;
inline constexpr int RowSmallBets = 13;
inline constexpr int RowSmallBetsAgain = 14;
inline constexpr int RowPosition = 15;
inline constexpr int RowOpponents = 16;
inline constexpr int RowAutoAdjust = 17;
inline constexpr int RowMode = 18;

// An action set of the quick-select list: the action index of every situation (Check or Bet,
// No Raises, Raised, Reraised) at every position (Early, Middle, Late). Column 0: 0 check,
// 1 bet; columns 1..3: 0 fold, 1 call, 2 raise.
struct ActionSet {
    std::string_view name;
    std::array<std::array<int, SituationCount>, PositionCount> actions;
};

// The quick-select sets in list order, without the list's empty separator line.
extern const std::array<ActionSet, 14> QuickSelectSets;

// The set of that name; nothing for the separator or an unknown name.
const ActionSet* FindActionSet(std::string_view name);

// The default groups 0..7: hand list and quick-select set.
struct DefaultGroup {
    std::string_view hands;
    std::string_view actionSet;
};
extern const std::array<DefaultGroup, 8> DefaultGroups;

// The pre-flop profile: both rule tables, the editor's group list lines, and the window's live
// state that the decision reads at once (mode, sliders, "Take in consideration" boxes).
struct PreflopProfile {
    // Edited copy, saved as pfgroups.dat.
    db::TextGrid groupvars{GroupvarsColumns, GroupvarsRows, 0, 0};
    // Committed copy that the decision reads.
    db::TextGrid actionrules{GroupvarsColumns, GroupvarsRows, 0, 0};
    // `grouplist`: one line per group, the group's hand list; written into column 4 of
    // `groupvars` only by SavePreflopProfile.
    std::vector<std::string> grouplist = std::vector<std::string>(GroupCount);
    bool ruleBased = false;     // mode: rule based, else calculations
    int trackBar1 = 50;         // aggressiveness slider, "Aggressive" 0 .. "Passive" 100
    int trackBar15 = 35;        // tight/loose slider, "Tight" 0 .. "Loose" 100
    int preflopAggression = 50; // the aggressiveness the decision uses
    bool potcheck = true;       // "#Small bets to call"
    bool poscheck = true;       // "Your position"
    bool numbercheck = true;    // "Number of opponents"
    bool flopcheck = false;     // "Auto adjust Tight/Loose"
    bool visible = false;       // the pre-flop window is shown
    // Calculation mode's per-group values, indexed by hand group 1..12. Never given values, so
    // they never change an answer.
    std::array<int, 13> groupValues{};
};

// Writes the set's twelve action indexes into the group's rows of the table.
void WriteActionSet(db::TextGrid& groupvars, int group, const ActionSet& set);

// "Clear Groups": every action cell "0", every hand list and list line empty.
void ClearGroups(PreflopProfile& profile);

// The group "Default" button: clears the groups, fills the list with the eight default groups
// and 22 empty lines and writes the default action sets into groups 0..7. The hand lists reach
// `groupvars` with the next SavePreflopProfile.
void SetDefaultGroups(PreflopProfile& profile);

// The left "Default" button: aggressiveness 50, tight/loose 35, all four boxes ticked. Nothing
// is stored.
void SetPreflopDefaults(PreflopProfile& profile);

// True when rows 0, 1, 13, 14, 15 and 16 of the settings' column 5 are all non-empty.
bool PreflopProfilePresent(const db::TextGrid& settings);

// Commits `groupvars` into `actionrules`, switches to rule mode when row 18 is "1", and sets
// `preflopAggression` from row 0 and the tight/loose slider from row 1. Throws ConversionError
// when row 0 or row 1 is not a whole number.
void ApplyPreflopProfile(PreflopProfile& profile, const db::TextGrid& settings);

// "Save Settings": the list lines into the hand lists, the mode, sliders and boxes into the
// settings rows, then ApplyPreflopProfile, then the window is hidden.
void SavePreflopProfile(PreflopProfile& profile, db::TextGrid& settings);

// Start-up of the pre-flop profile, run after the settings are loaded: pfgroups.dat is read
// into `groupvars` when it exists (a damaged file is moved aside and reported by `files`); the
// profile is applied when present in the settings, else the defaults are set and saved.
void StartPreflopProfile(db::DataFiles& files, PreflopProfile& profile, db::TextGrid& settings);

// What the pre-flop decision reads from the live hand. The two amounts are rounded to cents in
// place; the caller keeps the rounded values.
struct PreflopInput {
    double bigBlindAmount = 0;
    double amountToCall = 0;
    int seatPercent = 0;   // the user's place in the acting order, 0 (first) .. 100
    int activePlayers = 0; // players still in the hand
    int isPlayMoney = 0;
    int playmoney = 1; // setting "Track play money and tournaments statistics."
    // The hole cards on the screen-card scale: ranks 2..14, suits 1..4.
    int rank1 = 0;
    int suit1 = 0;
    int rank2 = 0;
    int suit2 = 0;
};

// What the pre-flop decision shows.
struct PreflopDecision {
    // "Fold", "Check", "Call", "Bet", "Raise" or "N/A"; empty when the rule cell is empty.
    std::string advice;
    // Rule mode: the situation and position words of the "Real-time check" panel.
    std::optional<std::string> curpot;
    std::optional<std::string> curpos;
    // Calculation mode: the top of the strength marker, 38 (strongest) .. 121.
    std::optional<int> shape1Top;
};

// The starting-hand name of two screen cards ("AKs", "AK ", "AA ").
std::string ScreenHandName(int rank1, int suit1, int rank2, int suit2);

// Pot situation of an amount to call against the big blind: 0 when nothing is to be called,
// 1 up to one big blind, 2 up to two, 3 above (also any positive amount with a big blind of 0).
int PotSituation(double amountToCall, double bigBlindAmount);

// Seat position of a place in the acting order: Early below 33, Middle below 66, else Late.
int SeatPosition(int seatPercent);

// The starting-hand score bent by the looseness exponent: Round(100 * s^x / 100^x), 0..100.
int HandStrength(int score, double exponent);

// Calculation mode's hand group 1..12 of a cell of the starting-hand grid.
int CalculationHandGroup(int row, int column);

// The pre-flop advice for the user's hole cards, in the profile's current mode.
PreflopDecision PreflopAdvice(const PreflopProfile& profile, PreflopInput& input);

} // namespace veltrano::profiles
