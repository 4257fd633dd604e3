/*
 * Turns hole cards, amounts and seat into a pre-flop advice, from an edited rule table or from a
 * score formula, and keeps the profile in step with the settings. Edits go to `groupvars` and
 * `grouplist`, while the rule lookup reads `actionrules`, which ApplyPreflopProfile replaces with
 * a copy of `groupvars`. SavePreflopProfile therefore moves the list lines into `groupvars` first,
 * writes the settings rows next and applies last. The boxes and the tight/loose slider have no
 * second copy; the formula reads them straight from the profile.
 */
#include "profiles/PreflopProfile.h"

#include "base/Errors.h"
#include "base/Numbers.h"
#include "db/DataFiles.h"
#include "eval/HandNames.h"
#include "eval/StartingHands.h"
#include "ui/Settings.h"

#include <algorithm>
#include <cmath>

namespace veltrano::profiles {

namespace {

// Check and Fold share index 0, Bet and Call share 1. The table column tells them apart, and
// RuleAdvice picks the word by whether there is anything to call.
constexpr int Check = 0;
constexpr int Bet = 1;
constexpr int Fold = 0;
constexpr int Call = 1;
constexpr int Raise = 2;

using Row = std::array<int, SituationCount>;
constexpr Row CheckFold{Check, Fold, Fold, Fold};

// Calculation mode's hand groups over the starting-hand grid.
constexpr std::array<std::array<int, 13>, 13> CalculationGroups = {{
    {1, 2, 3, 3, 4, 6, 6, 6, 6, 6, 6, 6, 6},
    {3, 1, 3, 4, 5, 7, 8, 8, 9, 9, 9, 9, 9},
    {4, 5, 2, 4, 5, 6, 9, 10, 10, 10, 10, 10, 10},
    {5, 6, 6, 2, 4, 5, 6, 10, 12, 12, 12, 12, 12},
    {7, 7, 7, 6, 3, 5, 6, 7, 12, 12, 12, 12, 12},
    {8, 8, 9, 9, 9, 4, 5, 6, 12, 12, 12, 12, 12},
    {8, 9, 10, 11, 11, 9, 5, 7, 7, 12, 12, 12, 12},
    {8, 10, 12, 12, 12, 12, 11, 6, 7, 7, 12, 12, 12},
    {9, 10, 12, 12, 12, 12, 12, 11, 7, 7, 12, 12, 12},
    {9, 10, 12, 12, 12, 12, 12, 12, 11, 7, 7, 12, 12},
    {9, 10, 12, 12, 12, 12, 12, 12, 12, 11, 8, 12, 12},
    {9, 10, 12, 12, 12, 12, 12, 12, 12, 12, 12, 8, 12},
    {9, 10, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 8},
}};

// TextGrid takes the column before the row, the reverse of the [row][column] order of the
// starting-hand tables.
std::string ProfileCell(const db::TextGrid& settings, int row) {
    return settings.Cell(ProfileColumn, row);
}

int ReadProfileWhole(const db::TextGrid& settings, int row) {
    return ui::ReadSettingsInteger(settings, ProfileColumn, row);
}

// Keeps the position within 0..100 because it later indexes LoosenessExponents: a stored 140
// becomes 100, a stored -5 becomes 0.
int SliderPosition(long long value) {
    return static_cast<int>(std::clamp<long long>(value, 0, 100));
}

const char* Flag(bool ticked) {
    return ticked ? "1" : "0";
}

double RoundToCents(double amount) {
    return base::RoundRatio(amount, 1, 100) / 100;
}

int Round(double value) {
    return static_cast<int>(base::RoundHalfEven(value));
}

// Scans for an exact match, trailing blank included. A name the grid does not hold falls through
// to the last cell, so the caller still gets a valid index.
eval::GridCell FindGridCell(const std::string& name) {
    const auto& grid = eval::StartingHandGrid();
    for (int row = 0; row < eval::GridSize; ++row) {
        for (int column = 0; column < eval::GridSize; ++column) {
            if (grid[row][column] == name)
                return {row, column};
        }
    }
    return {eval::GridSize - 1, eval::GridSize - 1};
}

std::string RuleAdvice(const PreflopProfile& profile, const PreflopInput& input,
                       PreflopDecision& decision) {
    const double toCall = input.amountToCall;
    const int situation = PotSituation(toCall, input.bigBlindAmount);
    const int position = SeatPosition(input.seatPercent);
    decision.curpot = std::string(SituationWords[situation]);
    decision.curpos = std::string(PositionWords[position]);

    const std::string name = ScreenHandName(input.rank1, input.suit1, input.rank2, input.suit2);
    // The search does not stop at the first hit, so a hand listed in several groups follows the
    // highest-numbered one. Plain text search is enough because names are three characters wide:
    // "AK " is not found inside "AKs ".
    int group = -1;
    for (int g = 0; g < GroupCount; ++g) {
        if (profile.actionrules.Cell(HandListColumn, 3 * g).find(name) != std::string::npos)
            group = g;
    }

    // A hand in no group keeps action 0 and so gets Check or Fold. That differs from a group whose
    // cell is empty, which returns no advice.
    long long action = 0;
    if (group >= 0) {
        const std::string& cell = profile.actionrules.Cell(situation, 3 * group + position);
        if (cell.empty())
            return {};
        const auto value = base::TryParseWholeNumber(cell);
        if (!value)
            throw ConversionError("pre-flop rule of group " + std::to_string(group) + ": '" + cell +
                                  "' is not a valid integer value");
        action = *value;
    }
    switch (action) {
    case 0:
        return toCall == 0 ? "Check" : "Fold";
    case 1:
        return toCall == 0 ? "Bet" : "Call";
    case 2:
        return "Raise";
    default:
        return {};
    }
}

std::string CalculationAdvice(const PreflopProfile& profile, const PreflopInput& input,
                              PreflopDecision& decision) {
    const double toCall = input.amountToCall;
    const double bigBlind = input.bigBlindAmount;
    // Seat and price become two penalties. Seat 50 gives 50 / 4 = 12.5, rounded half to even to
    // 12; a call of one big blind gives 13. Without a big blind the price counts as 100, and an
    // unticked box sets its penalty to 0.
    const int e = profile.poscheck ? Round(input.seatPercent / 4.0) : 0;
    int f = bigBlind > 0 ? static_cast<int>(base::RoundRatio(toCall, bigBlind, 13)) : 100;
    if (!profile.potcheck)
        f = 0;

    const std::string name = ScreenHandName(input.rank1, input.suit1, input.rank2, input.suit2);
    const eval::GridCell cell = FindGridCell(name);
    const int score = eval::StartingHandScores[cell.row][cell.column];
    const double exponent = eval::LoosenessExponents[std::clamp(profile.trackBar15, 0, 100)];
    const int strength = HandStrength(score, exponent);
    // The penalties combine like the sides of a right triangle: strength 60 with 12 and 13 gives
    // 60 - 17.7, so t is 42.
    const int t =
        Round(strength - std::sqrt(static_cast<double>(e) * e + static_cast<double>(f) * f));

    int limit = 90;
    if (profile.numbercheck) {
        // A later test overwrites the earlier ones, so the order matters: with two players all
        // three pass and 30 stands.
        if (input.activePlayers < 5)
            limit = 45;
        if (input.activePlayers < 4)
            limit = 40;
        if (input.activePlayers < 3)
            limit = 30;
    }
    const int groupValue = profile.groupValues[CalculationHandGroup(cell.row, cell.column)];

    // The last matching assignment wins, so Raise must stay at the end. With aggressiveness 50 a
    // raise needs t above 75, so a t of 42 calls. With nothing to call, weak and middling hands
    // both get "Check"; this mode does not answer "Bet".
    std::string advice;
    if (t <= 0)
        advice = toCall == 0 ? "Check" : "Fold";
    if (t > 0 || groupValue > limit)
        advice = toCall == 0 ? "Check" : "Call";
    if (t > 1.5 * profile.preflopAggression)
        advice = "Raise";

    // The marker follows the strength before the penalties: 100 gives 38, 50 gives 42 + 38 = 80, 0
    // gives 121. It is set before the play-money test, so "N/A" still comes with a marker.
    decision.shape1Top = Round((1 - strength / 100.0) * 83) + 38;
    if (input.isPlayMoney == 1 && input.playmoney == 0)
        advice = "N/A";
    return advice;
}

} // namespace

// Each set lists its rows as Early, Middle, Late. DefaultGroups refers to these sets by name, so a
// set renamed here must be renamed there too: SetDefaultGroups counts on finding it.
const std::array<ActionSet, 14> QuickSelectSets = {{
    {"All: Check/Fold", {CheckFold, CheckFold, CheckFold}},
    {"All: Check/Call",
     {Row{Check, Call, Call, Call}, Row{Check, Call, Call, Call}, Row{Check, Call, Call, Call}}},
    {"All: Check/Raise",
     {Row{Check, Raise, Raise, Raise}, Row{Check, Raise, Raise, Raise},
      Row{Check, Raise, Raise, Raise}}},
    {"All: Bet/Call",
     {Row{Bet, Call, Call, Call}, Row{Bet, Call, Call, Call}, Row{Bet, Call, Call, Call}}},
    {"All: Bet/Raise",
     {Row{Bet, Raise, Raise, Raise}, Row{Bet, Raise, Raise, Raise}, Row{Bet, Raise, Raise, Raise}}},
    {"1 - Worst", {CheckFold, CheckFold, CheckFold}},
    {"2 - Bad", {CheckFold, CheckFold, Row{Check, Call, Fold, Fold}}},
    {"3 - OK", {CheckFold, Row{Check, Call, Fold, Fold}, Row{Check, Call, Fold, Fold}}},
    {"4 - Good", {CheckFold, Row{Check, Call, Fold, Fold}, Row{Check, Call, Call, Fold}}},
    {"5 - Very Good",
     {Row{Check, Call, Fold, Fold}, Row{Check, Call, Call, Fold}, Row{Check, Call, Call, Fold}}},
    {"6 - Great",
     {Row{Check, Call, Call, Fold}, Row{Check, Call, Call, Call}, Row{Check, Raise, Call, Call}}},
    {"7 - Really Great",
     {Row{Check, Call, Call, Call}, Row{Check, Raise, Call, Call}, Row{Check, Raise, Call, Call}}},
    {"8 - Better",
     {Row{Check, Raise, Call, Call}, Row{Check, Raise, Call, Call},
      Row{Check, Raise, Raise, Call}}},
    {"9 - Best",
     {Row{Bet, Raise, Raise, Raise}, Row{Bet, Raise, Raise, Raise}, Row{Bet, Raise, Raise, Raise}}},
}};

// Names are three characters wide plus a blank, hence the double blank after pairs and unsuited
// hands; the search by name depends on that padding.
const std::array<DefaultGroup, 8> DefaultGroups = {{
    {"AA  KK  ", "9 - Best"},
    {"QQ  JJ  AKs ", "8 - Better"},
    {"TT  AQs AJs KQs AK   ", "7 - Really Great"},
    {"99  ATs KJs QJs JTs AQ  ", "6 - Great"},
    {"88  KTs QTs J9s T9s KQ  AJ  77  A9s 98s KJ  QJ  AT  ", "5 - Very Good"},
    {"66  55  A8s A7s A6s A5s A4s A3s A2s ", "4 - Good"},
    {"44  33  22  K9s 87s 76s 65s KT  QT  JT  A9  ", "3 - OK"},
    {"K8s K7s K6s K5s K4s K3s K2s Q9s T8s 97s K9  Q8s J8s 86s 75s 64s 54s 43s Q9  J9  T9  ",
     "2 - Bad"},
}};

const ActionSet* FindActionSet(std::string_view name) {
    for (const ActionSet& set : QuickSelectSets) {
        if (set.name == name)
            return &set;
    }
    return nullptr;
}

void WriteActionSet(db::TextGrid& groupvars, int group, const ActionSet& set) {
    for (int position = 0; position < PositionCount; ++position) {
        for (int situation = 0; situation < SituationCount; ++situation)
            groupvars.SetCell(situation, 3 * group + position,
                              std::to_string(set.actions[position][situation]));
    }
}

void ClearGroups(PreflopProfile& profile) {
    for (int row = 0; row < GroupvarsRows; ++row) {
        // The cells get "0" rather than empty text: a hand put into a cleared group then checks or
        // folds, while an empty cell would give no advice.
        for (int situation = 0; situation < SituationCount; ++situation)
            profile.groupvars.SetCell(situation, row, "0");
        profile.groupvars.SetCell(HandListColumn, row, "");
    }
    for (std::string& line : profile.grouplist)
        line.clear();
}

void SetDefaultGroups(PreflopProfile& profile) {
    // Clearing first leaves groups 8..29 with zeros. `actionrules` is not touched, so the decision
    // keeps the saved rules until the next save.
    ClearGroups(profile);
    profile.grouplist.assign(GroupCount, std::string());
    for (std::size_t g = 0; g < DefaultGroups.size(); ++g) {
        profile.grouplist[g] = std::string(DefaultGroups[g].hands);
        WriteActionSet(profile.groupvars, static_cast<int>(g),
                       *FindActionSet(DefaultGroups[g].actionSet));
    }
}

void SetPreflopDefaults(PreflopProfile& profile) {
    profile.trackBar1 = 50;
    profile.preflopAggression = 50; // moving the aggressiveness slider sets it at once
    profile.trackBar15 = 35;
    profile.potcheck = true;
    profile.poscheck = true;
    profile.numbercheck = true;
    profile.flopcheck = true;
}

bool PreflopProfilePresent(const db::TextGrid& settings) {
    // Rows 17 and 18 are not required: without them the stored profile still loads, with
    // auto-adjust off and the mode unchanged.
    for (int row : {RowAggressiveness, RowTightLoose, RowSmallBets, RowSmallBetsAgain, RowPosition,
                    RowOpponents}) {
        if (ProfileCell(settings, row).empty())
            return false;
    }
    return true;
}

void ApplyPreflopProfile(PreflopProfile& profile, const db::TextGrid& settings) {
    // Copying into a fresh grid gives `actionrules` the fixed 5 x 90 shape whatever was loaded
    // into `groupvars`.
    db::TextGrid committed(GroupvarsColumns, GroupvarsRows, 0, 0);
    for (int column = 0; column < GroupvarsColumns; ++column) {
        for (int row = 0; row < GroupvarsRows; ++row)
            committed.SetCell(column, row, profile.groupvars.Cell(column, row));
    }
    profile.actionrules = std::move(committed);
    // Another value than "1" does not switch rule mode off; it leaves the mode as it is.
    if (ProfileCell(settings, RowMode) == "1")
        profile.ruleBased = true;
    profile.preflopAggression = ReadProfileWhole(settings, RowAggressiveness);
    profile.trackBar15 = SliderPosition(ReadProfileWhole(settings, RowTightLoose));
}

void SavePreflopProfile(PreflopProfile& profile, db::TextGrid& settings) {
    profile.groupvars.SetColumnCount(GroupvarsColumns);
    for (int g = 0; g < GroupCount && g < static_cast<int>(profile.grouplist.size()); ++g)
        profile.groupvars.SetCell(HandListColumn, 3 * g, profile.grouplist[g]);
    settings.SetCell(ProfileColumn, RowMode, Flag(profile.ruleBased));
    // Stores the slider's position; ApplyPreflopProfile below reads it back into
    // `preflopAggression`, so the two agree after a save.
    settings.SetCell(ProfileColumn, RowAggressiveness, std::to_string(profile.trackBar1));
    settings.SetCell(ProfileColumn, RowTightLoose, std::to_string(profile.trackBar15));
    settings.SetCell(ProfileColumn, RowSmallBets, Flag(profile.potcheck));
    settings.SetCell(ProfileColumn, RowSmallBetsAgain, Flag(profile.potcheck));
    settings.SetCell(ProfileColumn, RowPosition, Flag(profile.poscheck));
    settings.SetCell(ProfileColumn, RowOpponents, Flag(profile.numbercheck));
    settings.SetCell(ProfileColumn, RowAutoAdjust, Flag(profile.flopcheck));
    ApplyPreflopProfile(profile, settings);
    profile.visible = false;
}

void StartPreflopProfile(db::DataFiles& files, PreflopProfile& profile, db::TextGrid& settings) {
    files.LoadGrid(profile.groupvars, db::PfgroupsFile);
    // The list lines start as the stored hand lists, so that the save of a first start keeps
    // the groups read from pfgroups.dat instead of writing empty lines over them.
    for (int g = 0; g < GroupCount; ++g)
        profile.grouplist[g] = profile.groupvars.Cell(HandListColumn, 3 * g);

    // On a first start the save also applies the defaults, so this branch can return early.
    if (!PreflopProfilePresent(settings)) {
        SetPreflopDefaults(profile);
        SavePreflopProfile(profile, settings);
        return;
    }
    ApplyPreflopProfile(profile, settings);
    // The stored "Take in consideration" and auto-adjust boxes act from the start, not only
    // after the window has been shown once.
    profile.potcheck = ProfileCell(settings, RowSmallBets) == "1";
    profile.poscheck = ProfileCell(settings, RowPosition) == "1";
    profile.numbercheck = ProfileCell(settings, RowOpponents) == "1";
    profile.flopcheck = ProfileCell(settings, RowAutoAdjust) == "1";
}

std::string ScreenHandName(int rank1, int suit1, int rank2, int suit2) {
    return eval::StartingHandName(rank1 - 2, suit1, rank2 - 2, suit2);
}

int PotSituation(double amountToCall, double bigBlindAmount) {
    if (amountToCall <= 0)
        return CheckOrBet;
    if (amountToCall <= bigBlindAmount)
        return NoRaises;
    if (amountToCall <= 2 * bigBlindAmount)
        return Raised;
    return Reraised;
}

int SeatPosition(int seatPercent) {
    if (seatPercent < 33)
        return Early;
    if (seatPercent < 66)
        return Middle;
    return Late;
}

// Score 50 with exponent 2 gives 100 * 0.25 = 25, and with exponent 1 stays 50; a score of 100
// stays 100.
int HandStrength(int score, double exponent) {
    // s^x / 100^x as (s / 100)^x: 100^300 is beyond the range of a double.
    const long double scaled =
        std::pow(static_cast<long double>(score) / 100.0L, static_cast<long double>(exponent));
    return Round(static_cast<double>(100.0L * scaled));
}

int CalculationHandGroup(int row, int column) {
    return CalculationGroups[row][column];
}

PreflopDecision PreflopAdvice(const PreflopProfile& profile, PreflopInput& input) {
    // Rounding first makes the comparisons with 0 and the big blind work on whole cents:
    // 0.30000000000000004 becomes 0.3 and equals a big blind of 0.3.
    input.bigBlindAmount = RoundToCents(input.bigBlindAmount);
    input.amountToCall = RoundToCents(input.amountToCall);
    PreflopDecision decision;
    decision.advice = profile.ruleBased ? RuleAdvice(profile, input, decision)
                                        : CalculationAdvice(profile, input, decision);
    return decision;
}

} // namespace veltrano::profiles
