#pragma once

#include "db/TextGrid.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace veltrano::db {
class DataFiles;
}
namespace veltrano::platform {
class UserPrompt;
}

namespace veltrano::ui {

inline constexpr int SettingsColumns = 10;
inline constexpr int SettingsRows = 30;

// The settings table `settings`: 10 columns × 30 rows, no heading row or column.
db::TextGrid MakeSettingsTable();

// A settings text as an int: a whole number that fits one; nothing otherwise.
std::optional<int> SettingsInteger(std::string_view text);
// The int a settings cell holds. Throws ConversionError naming the cell when it holds none.
int ReadSettingsInteger(const db::TextGrid& settings, int column, int row);

// The program-wide values applied from the settings table.
struct SettingsValues {
    int pfrThreshold = 4;   // TrackBar1, 0..50
    int flopThreshold = 50; // TrackBar2, 0..100
    int nogamestodefine = 1;
    int nocallstodefine = 20;
    int nocheckstodefine = 20;
    int avgflop = 5;
    int flopDisplay = 0; // 0 from flop to river, 1 from flop to turn
    int oddsUnit = 0;    // 0 "%", 1 "Outs", 2 "Odds"
    int capturetime = 1000;
    std::string checkforupdates = "yes";
    int playmoney = 1;
    int fourcolordeck = 0;
    std::array<int, 16> handhit{5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
};

// What the settings dialog's controls hold: the six edits as typed, the sliders, check boxes
// and radio groups.
struct SettingsControls {
    int trackBar1 = 4;  // PFR threshold
    int trackBar2 = 50; // Flop threshold
    std::string nogamestodefine = "1";
    std::string nocallstodefine = "20";
    std::string nocheckstodefine = "20";
    std::string handhit = "5";
    std::string avgflop = "5";
    std::string capturetime = "1000";
    bool checkforupdates = true;
    bool playmoney = true;
    bool fourcolordeck = false;
    bool toturnradio = false; // "From flop to turn"; otherwise "From flop to river"
    int oddsUnit = 0;         // 0 procradio, 1 outsradio, 2 oddsradio
};

inline constexpr const char* BadValueMessage = "Bad value! Please change it and save again.";

// The dialog's controls set to the defaults (nothing stored or applied).
SettingsControls DefaultSettingsControls();

// The object name of the first edit whose text is no whole number in its range (the three
// minimum counts and the capture time at least 1, the two percentages 0 to 100); null when all
// are good.
const char* FirstBadEdit(const SettingsControls& controls);

// "Save Settings": writes the sliders, check boxes and radio groups into the table, checks the
// six edits and, when all are good, writes them too and applies the table. When an edit is bad
// the user is told BadValueMessage, the edits' cells keep their old contents and false is
// returned (the dialog stays open).
bool StoreSettings(const SettingsControls& controls, db::TextGrid& settings, SettingsValues& values,
                   platform::UserPrompt& prompt);

// Copies the table into the values, in a fixed order. Throws ConversionError at the first
// whole-number cell that is not a whole number; the values before it are applied.
void ApplySettings(const db::TextGrid& settings, SettingsValues& values);

// True when all 13 cells of columns 0 to 4 in use are non-empty.
bool SettingsComplete(const db::TextGrid& settings);

// The controls as the table sets them when the dialog is shown; a unit cell other than "0",
// "1" or "2" leaves the unit as it was in `current`.
SettingsControls ControlsFromSettings(const db::TextGrid& settings, SettingsControls current);

// Start-up of the settings: defaults stored and applied, then settings.dat loaded when it
// exists, widened to today's size and applied when complete, else the defaults stored again. A
// settings.dat that fails to load, or whose used cells cannot be applied, is moved aside and the
// defaults stay in force.
void StartSettings(db::DataFiles& files, db::TextGrid& settings, SettingsValues& values,
                   platform::UserPrompt& prompt);

} // namespace veltrano::ui
