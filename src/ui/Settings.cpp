/*
 * Converts the settings between three forms: the dialog's controls, a table of texts that can be
 * loaded from a file, and the typed values in force. StoreSettings goes from controls through the
 * table to the values, ApplySettings does the second half alone, and ControlsFromSettings fills
 * the controls from the table. StartSettings runs the first two around the file load and falls
 * back to the defaults. The fixed cell positions tie the forms together, so moving one changes the
 * meaning of existing files.
 */
#include "ui/Settings.h"

#include "base/Errors.h"
#include "base/Numbers.h"
#include "db/DataFiles.h"
#include "platform/UserPrompt.h"

#include <algorithm>
#include <climits>
#include <optional>

namespace veltrano::ui {

namespace {

struct CellRef {
    int column;
    int row;
};

constexpr CellRef CellPfr{0, 0};
constexpr CellRef CellFlop{0, 1};
constexpr CellRef CellGames{1, 0};
constexpr CellRef CellCalls{1, 1};
constexpr CellRef CellChecks{1, 2};
constexpr CellRef CellHandhit{2, 2};
constexpr CellRef CellAvgflop{2, 3};
constexpr CellRef CellFlopDisplay{2, 4};
constexpr CellRef CellUnit{2, 5};
constexpr CellRef CellCapture{3, 0};
constexpr CellRef CellUpdates{4, 0};
constexpr CellRef CellPlaymoney{4, 1};
constexpr CellRef CellFourColor{4, 2};

// SettingsComplete goes through this list, so a new cell has to be entered here to be checked. A
// file that leaves the new cell empty then counts as incomplete, and StartSettings puts the
// defaults in its used cells.
constexpr CellRef UsedCells[] = {
    CellPfr,         CellFlop, CellGames,   CellCalls,   CellChecks,    CellHandhit,  CellAvgflop,
    CellFlopDisplay, CellUnit, CellCapture, CellUpdates, CellPlaymoney, CellFourColor};

std::string Get(const db::TextGrid& grid, CellRef cell) {
    return grid.Cell(cell.column, cell.row);
}

void Put(db::TextGrid& grid, CellRef cell, std::string text) {
    grid.SetCell(cell.column, cell.row, std::move(text));
}

int ReadWhole(const db::TextGrid& grid, CellRef cell) {
    return ReadSettingsInteger(grid, cell.column, cell.row);
}

} // namespace

std::optional<int> SettingsInteger(std::string_view text) {
    // The range is checked before the cast: 3000000000 is a whole number but gives nothing here,
    // where a bare cast would change its value.
    const auto value = base::TryParseWholeNumber(text);
    if (!value || *value < INT_MIN || *value > INT_MAX)
        return std::nullopt;
    return static_cast<int>(*value);
}

int ReadSettingsInteger(const db::TextGrid& settings, int column, int row) {
    const std::string text = settings.Cell(column, row);
    const auto value = SettingsInteger(text);
    if (!value)
        throw ConversionError("settings cell (" + std::to_string(column) + "," +
                              std::to_string(row) + "): '" + text +
                              "' is not a valid integer value");
    return *value;
}

db::TextGrid MakeSettingsTable() {
    return db::TextGrid(SettingsColumns, SettingsRows, 0, 0);
}

SettingsControls DefaultSettingsControls() {
    return SettingsControls{};
}

const char* FirstBadEdit(const SettingsControls& controls) {
    struct Edit {
        const char* name;
        const std::string& text;
        long long lowest;
        long long highest;
    };
    // The order decides which name is returned when several edits are bad. LLONG_MAX adds no limit
    // of its own, since SettingsInteger already refuses what does not fit an int; a `handhit` of
    // 101 fails against its 100.
    const Edit edits[] = {
        {"nogamestodefine", controls.nogamestodefine, 1, LLONG_MAX},
        {"nocallstodefine", controls.nocallstodefine, 1, LLONG_MAX},
        {"nocheckstodefine", controls.nocheckstodefine, 1, LLONG_MAX},
        {"handhit", controls.handhit, 0, 100},
        {"avgflop", controls.avgflop, 0, 100},
        {"capturetime", controls.capturetime, 1, LLONG_MAX},
    };
    for (const Edit& edit : edits) {
        const auto value = SettingsInteger(edit.text);
        if (!value || *value < edit.lowest || *value > edit.highest)
            return edit.name;
    }
    return nullptr;
}

bool StoreSettings(const SettingsControls& controls, db::TextGrid& settings, SettingsValues& values,
                   platform::UserPrompt& prompt) {
    Put(settings, CellFlop, std::to_string(controls.trackBar2));
    Put(settings, CellPfr, std::to_string(controls.trackBar1));
    Put(settings, CellUpdates, controls.checkforupdates ? "yes" : "no");
    Put(settings, CellPlaymoney, controls.playmoney ? "1" : "0");
    Put(settings, CellFourColor, controls.fourcolordeck ? "1" : "0");
    Put(settings, CellFlopDisplay, controls.toturnradio ? "1" : "0");
    Put(settings, CellUnit, std::to_string(controls.oddsUnit));

    // The check sits between two groups of writes: on a bad edit the sliders, boxes and radio
    // choices are already in the table, but `values` stays as it was because ApplySettings is not
    // reached.
    if (FirstBadEdit(controls) != nullptr) {
        prompt.ShowMessage("", BadValueMessage);
        return false;
    }

    Put(settings, CellGames, controls.nogamestodefine);
    Put(settings, CellCalls, controls.nocallstodefine);
    Put(settings, CellChecks, controls.nocheckstodefine);
    Put(settings, CellHandhit, controls.handhit);
    Put(settings, CellAvgflop, controls.avgflop);
    Put(settings, CellCapture, controls.capturetime);
    // The cells just written convert without an exception: the edits passed the same
    // SettingsInteger that ReadWhole relies on, and the other number cells were written from ints
    // or as 0 and 1.
    ApplySettings(settings, values);
    return true;
}

void ApplySettings(const db::TextGrid& settings, SettingsValues& values) {
    values.pfrThreshold = ReadWhole(settings, CellPfr);
    values.flopThreshold = ReadWhole(settings, CellFlop);
    values.nogamestodefine = ReadWhole(settings, CellGames);
    values.nocallstodefine = ReadWhole(settings, CellCalls);
    values.nocheckstodefine = ReadWhole(settings, CellChecks);
    values.avgflop = ReadWhole(settings, CellAvgflop);
    values.flopDisplay = ReadWhole(settings, CellFlopDisplay);
    values.oddsUnit = ReadWhole(settings, CellUnit);
    values.capturetime = ReadWhole(settings, CellCapture);
    values.checkforupdates = Get(settings, CellUpdates);
    values.playmoney = ReadWhole(settings, CellPlaymoney);
    values.fourcolordeck = ReadWhole(settings, CellFourColor);
    // One cell fills all 16 entries. It is read last, so a bad cell before it leaves the old
    // entries in place.
    values.handhit.fill(ReadWhole(settings, CellHandhit));
}

bool SettingsComplete(const db::TextGrid& settings) {
    for (const CellRef& cell : UsedCells) {
        if (Get(settings, cell).empty())
            return false;
    }
    return true;
}

SettingsControls ControlsFromSettings(const db::TextGrid& settings, SettingsControls current) {
    SettingsControls c = current;
    // A slider cell without a number keeps the position passed in. The edits below take the cell's
    // text unchecked, which leaves it to FirstBadEdit to judge them when the user saves.
    c.trackBar1 = SettingsInteger(Get(settings, CellPfr)).value_or(c.trackBar1);
    c.trackBar2 = SettingsInteger(Get(settings, CellFlop)).value_or(c.trackBar2);
    c.nogamestodefine = Get(settings, CellGames);
    c.nocallstodefine = Get(settings, CellCalls);
    c.nocheckstodefine = Get(settings, CellChecks);
    c.handhit = Get(settings, CellHandhit);
    c.avgflop = Get(settings, CellAvgflop);
    // The comparison is exact: "01" would count as a number elsewhere but leaves this flag off.
    c.toturnradio = Get(settings, CellFlopDisplay) == "1";
    const std::string& unit = Get(settings, CellUnit);
    if (unit == "0" || unit == "1" || unit == "2")
        c.oddsUnit = unit[0] - '0';
    c.capturetime = Get(settings, CellCapture);
    c.checkforupdates = Get(settings, CellUpdates) == "yes";
    c.playmoney = Get(settings, CellPlaymoney) == "1";
    c.fourcolordeck = Get(settings, CellFourColor) == "1";
    return c;
}

void StartSettings(db::DataFiles& files, db::TextGrid& settings, SettingsValues& values,
                   platform::UserPrompt& prompt) {
    const SettingsControls defaults = DefaultSettingsControls();
    // Done before the file is read so that `values` is usable on the early return too. The default
    // edits lie within FirstBadEdit's ranges, so no message appears.
    StoreSettings(defaults, settings, values, prompt);
    // A failed load leaves the table with the defaults just stored.
    if (files.LoadGrid(settings, db::SettingsFile) != db::DataFiles::LoadResult::Loaded)
        return;
    // A smaller table from an older file keeps its cells and gets the cells of today's.
    settings.SetColumnCount(std::max(settings.ColumnCount(), SettingsColumns));
    settings.SetRowCount(std::max(settings.RowCount(), SettingsRows));
    if (!SettingsComplete(settings)) {
        // Replaces the used cells together, not just the empty ones, so that file contents and
        // defaults are not mixed among them.
        StoreSettings(defaults, settings, values, prompt);
        return;
    }
    try {
        ApplySettings(settings, values);
    } catch (const ConversionError& error) {
        // A used cell that is not a number would stop every start: the file is damaged.
        files.SetAside({db::SettingsFile}, std::string(db::SettingsFile) +
                                               " could not be applied: " + error.what() + ".");
        // A fresh table drops what the file brought in. Storing the defaults afterwards also
        // resets the values that ApplySettings had changed before it threw.
        settings = MakeSettingsTable();
        StoreSettings(defaults, settings, values, prompt);
    }
}

} // namespace veltrano::ui
