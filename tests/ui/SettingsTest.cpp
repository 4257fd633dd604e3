/*
 * Checks how settings travel between the dialog's controls, a text grid, the parsed values and
 * settings.dat. StoreSettings takes controls into the grid and on into the values, ApplySettings
 * parses the grid alone, ControlsFromSettings goes back from grid to controls, and StartSettings
 * chooses between the saved file and the defaults. Each test gets a fresh grid, fresh values and a
 * scripted prompt that records what the user would have been told. Cells are addressed column
 * first, then row.
 */
#include "ui/Settings.h"

#include "base/Errors.h"
#include "db/DataFiles.h"
#include "db/GridFile.h"
#include "support/ScriptedPrompt.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace veltrano::ui {
namespace {

struct SettingsFixture : ::testing::Test {
    db::TextGrid table = MakeSettingsTable();
    SettingsValues values;
    test::ScriptedPrompt prompt;
};

TEST_F(SettingsFixture, DefaultsFillThirteenCells) {
    ASSERT_TRUE(StoreSettings(DefaultSettingsControls(), table, values, prompt));
    const struct {
        int column;
        int row;
        const char* text;
    } expected[] = {{0, 0, "4"},   {0, 1, "50"}, {1, 0, "1"}, {1, 1, "20"}, {1, 2, "20"},
                    {2, 2, "5"},   {2, 3, "5"},  {2, 4, "0"}, {2, 5, "0"},  {3, 0, "1000"},
                    {4, 0, "yes"}, {4, 1, "1"},  {4, 2, "0"}};
    int filled = 0;
    // Counting over the whole grid catches stray writes: the list of expected texts alone would
    // still pass if a fourteenth cell were filled.
    for (int c = 0; c < SettingsColumns; ++c) {
        for (int r = 0; r < SettingsRows; ++r)
            filled += table.Cell(c, r).empty() ? 0 : 1;
    }
    EXPECT_EQ(filled, 13);
    for (const auto& e : expected)
        EXPECT_EQ(table.Cell(e.column, e.row), e.text) << e.column << "," << e.row;
    EXPECT_TRUE(SettingsComplete(table));
    // The store has also parsed the grid into the values, with no separate call to ApplySettings.
    EXPECT_EQ(values.capturetime, 1000);
    EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(SettingsFixture, BadValuesAreRefusedAndKeepTheOldEdits) {
    ASSERT_TRUE(StoreSettings(DefaultSettingsControls(), table, values, prompt));
    const struct {
        const char* name;
        void (*change)(SettingsControls&);
        bool good;
    } cases[] = {
        {"games 0", [](SettingsControls& c) { c.nogamestodefine = "0"; }, false},
        {"calls 0", [](SettingsControls& c) { c.nocallstodefine = "0"; }, false},
        {"checks -1", [](SettingsControls& c) { c.nocheckstodefine = "-1"; }, false},
        {"capture 0", [](SettingsControls& c) { c.capturetime = "0"; }, false},
        {"avgflop abc", [](SettingsControls& c) { c.avgflop = "abc"; }, false},
        {"handhit 101", [](SettingsControls& c) { c.handhit = "101"; }, false},
        {"handhit -1", [](SettingsControls& c) { c.handhit = "-1"; }, false},
        {"games empty", [](SettingsControls& c) { c.nogamestodefine = ""; }, false},
        {"handhit 100", [](SettingsControls& c) { c.handhit = "100"; }, true},
        {"handhit 0", [](SettingsControls& c) { c.handhit = "0"; }, true},
        {"avgflop 100", [](SettingsControls& c) { c.avgflop = "100"; }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsControls controls = DefaultSettingsControls();
        // Two changes that are not typed edits. Their cells differ from the defaults, (0, 0) from
        // 4 and (2, 4) from 0, so they show whether writing went on past a bad edit.
        controls.trackBar1 = 9;
        controls.toturnradio = true;
        c.change(controls);
        prompt.shown.clear();
        // Taken after the defaults were stored, so a refused edit can be compared with the text
        // that stood there before.
        db::TextGrid before = table;
        EXPECT_EQ(StoreSettings(controls, table, values, prompt), c.good);
        // Sliders, boxes and radio buttons are written even when an edit is bad.
        EXPECT_EQ(table.Cell(0, 0), "9");
        EXPECT_EQ(table.Cell(2, 4), "1");
        if (!c.good) {
            ASSERT_EQ(prompt.shown.size(), 1u);
            EXPECT_EQ(prompt.shown[0].text, "Bad value! Please change it and save again.");
            // The cells of the six typed edits. One bad edit holds back all six, not just its own.
            for (auto [column, row] : {std::pair{1, 0}, {1, 1}, {1, 2}, {2, 2}, {2, 3}, {3, 0}})
                EXPECT_EQ(table.Cell(column, row), before.Cell(column, row));
        } else {
            EXPECT_TRUE(prompt.shown.empty());
            EXPECT_EQ(values.pfrThreshold, 9);
        }
        // A good case leaves 9 in the values and its own edit in the grid, so both are put back to
        // the defaults before the next case.
        table = MakeSettingsTable();
        ASSERT_TRUE(StoreSettings(DefaultSettingsControls(), table, values, prompt));
    }
}

TEST_F(SettingsFixture, ApplyStopsAtTheFirstNonNumber) {
    ASSERT_TRUE(StoreSettings(DefaultSettingsControls(), table, values, prompt));
    table.SetCell(0, 0, "7");
    table.SetCell(1, 2, "x");   // nocheckstodefine, applied fifth
    table.SetCell(3, 0, "250"); // capturetime, applied after it
    EXPECT_THROW(ApplySettings(table, values), ConversionError);
    // Values are taken over one by one with no rollback: the 7 has already arrived when the bad
    // text throws, while capturetime still holds 1000 although its cell says 250.
    EXPECT_EQ(values.pfrThreshold, 7);
    EXPECT_EQ(values.capturetime, 1000);

    table.SetCell(1, 2, "20");
    table.SetCell(2, 2, "33");
    ApplySettings(table, values);
    EXPECT_EQ(values.capturetime, 250);
    // One cell feeds the whole handhit array, so 33 must turn up in each entry.
    for (int hit : values.handhit)
        EXPECT_EQ(hit, 33);
}

TEST_F(SettingsFixture, ControlsFromTheTable) {
    ASSERT_TRUE(StoreSettings(DefaultSettingsControls(), table, values, prompt));
    table.SetCell(2, 5, "2");
    table.SetCell(2, 4, "1");
    table.SetCell(4, 0, "no");
    EXPECT_EQ(ControlsFromSettings(table, {}).oddsUnit, 2);
    EXPECT_TRUE(ControlsFromSettings(table, {}).toturnradio);
    EXPECT_FALSE(ControlsFromSettings(table, {}).checkforupdates);
    table.SetCell(2, 5, "7");
    // The unit is set to 1, which differs from the 2 read earlier, so the result can only come
    // from the controls passed in.
    SettingsControls current;
    current.oddsUnit = 1;
    EXPECT_EQ(ControlsFromSettings(table, current).oddsUnit, 1) << "other texts leave the unit";
}

TEST_F(SettingsFixture, StartUp) {
    test::TempFolder folder;
    db::DataFiles files(folder.Path());

    // No file: the defaults.
    StartSettings(files, table, values, prompt);
    EXPECT_EQ(table.Cell(3, 0), "1000");

    // A complete file is applied.
    table.SetCell(3, 0, "500");
    // This cell lies outside the thirteen settings; finding it again shows that the saved grid is
    // loaded whole.
    table.SetCell(7, 7, "kept");
    db::SaveGridFile(table, folder / "settings.dat");
    // A fresh grid, so that the 500 and the extra text can only come from the file.
    table = MakeSettingsTable();
    StartSettings(files, table, values, prompt);
    EXPECT_EQ(values.capturetime, 500);
    EXPECT_EQ(table.Cell(7, 7), "kept");

    // An incomplete one is replaced by the defaults.
    table.SetCell(4, 2, "");
    db::SaveGridFile(table, folder / "settings.dat");
    table = MakeSettingsTable();
    StartSettings(files, table, values, prompt);
    EXPECT_EQ(values.capturetime, 1000);
    EXPECT_EQ(table.Cell(3, 0), "1000");
    EXPECT_EQ(table.Cell(4, 2), "0");

    // A damaged one is moved aside and the defaults hold.
    folder.Write("settings.dat", "10\r\nbad\r\n");
    table = MakeSettingsTable();
    StartSettings(files, table, values, prompt);
    EXPECT_EQ(table.ColumnCount(), 10);
    EXPECT_EQ(table.Cell(3, 0), "1000");
    EXPECT_TRUE(folder.Exists("settings.dat.bad"));
    // The damage is reported as a message waiting in files; StartSettings itself does not throw.
    EXPECT_EQ(files.TakeMessages().size(), 1u);
}

} // namespace
} // namespace veltrano::ui
