#pragma once

#include "db/TextGrid.h"

#include <string>
#include <string_view>

namespace veltrano::db {

struct DataTables;

// The statistics sheet: 2 columns (label, value) × 22 rows.
inline constexpr int StatisticsRows = 22;
TextGrid MakeStatisticsSheet();

// The settings the figures depend on.
struct StatisticsSettings {
    int nogamestodefine = 1; // games before the figures below "Profit/Game" are shown
    int pfrThreshold = 4;    // TrackBar1, pre-flop raise percentage
    int flopThreshold = 50;  // TrackBar2, flop percentage
};

// Fills the sheet with the figures of the player named `name` (the last row holding the name):
// name and games always, profit from one game on, the percentages and style once the player
// has `nogamestodefine` games (a value below 1 counts as 1). An unknown or empty name gives
// "User not found" and nothing else. Reading a counter turns an empty cell into "0". Throws
// ConversionError when a counter is not a number; the sheet is then partly filled.
void ShowStatistics(DataTables& tables, const StatisticsSettings& settings, std::string_view name,
                    TextGrid& sheet);

// The playing style of a pre-flop raise percentage p and a flop percentage f: Tight when f is
// at most the flop threshold, else Loose; Aggressive when p is at least the PFR threshold, else
// Passive ("Tight/Aggressive", "Loose/Passive", ...).
std::string PlayingStyle(double p, double f, int pfrThreshold, int flopThreshold);

} // namespace veltrano::db
