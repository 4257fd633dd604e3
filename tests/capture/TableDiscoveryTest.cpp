/*
 * Checks how a poker table is found among the desktop's windows and what is then read from it: its
 * name, the player's alias, the blind and whether other windows cover it. The tests set up a
 * SimulatedDesktop by hand, so titles, child controls, stacking and visibility are exact inputs. A
 * window created later lies above the earlier ones until Raise changes that, and id 0 stands for
 * no table. The alias tests keep one capture state and one set of tables across calls, because the
 * stored alias and the single login hint depend on what an earlier call left there.
 */
#include "capture/TableDiscovery.h"

#include "db/PlayerDatabase.h"
#include "platform/SimulatedDesktop.h"
#include "support/ScriptedPrompt.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace veltrano::capture {
namespace {

using platform::SimulatedDesktop;
using platform::WindowId;

// The title decides the family, except for Prima, where the window class is enough and even "Lobby
// whatever" is a table. Party refuses a lobby in either spelling; Paradise refuses it only with
// the capital L.
TEST(FindTableWindow, FamiliesAndLobbies) {
    const struct {
        const char* className;
        const char* title;
        bool found;
        RoomFamily family;
    } cases[] = {
        {"Other", "Holdem 2/4 - Good Luck Bob!", true, RoomFamily::Party},
        {"Other", "Lobby - Good Luck Bob!", false, {}},
        {"Other", "lobby - Good Luck Bob!", false, {}},
        {"Other", "Paradise - T1 (connected from 1.2.3.4)", true, RoomFamily::Paradise},
        {"Other", "Paradise Lobby (connected from 1.2.3.4)", false, {}},
        {"Other", "Paradise lobby (connected from 1.2.3.4)", true, RoomFamily::Paradise},
        {"POPUP_INT_DLG_WINDOW", "Lobby whatever", true, RoomFamily::Prima},
        {"Other", "Notepad", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        SimulatedDesktop desktop;
        const WindowId w = desktop.CreateWindow(c.className, c.title);
        // Preset to a real family, so that a miss which wrote Party or Prima here would fail the
        // last check.
        RoomFamily family = RoomFamily::Paradise;
        const WindowId found = FindTableWindow(desktop, TableMarker, family);
        EXPECT_EQ(found, c.found ? w : 0);
        if (c.found)
            EXPECT_EQ(family, c.family);
        else
            EXPECT_EQ(family, RoomFamily::Paradise) << "left unchanged";
    }
}

// The notepad lies on top and is passed over: the search goes down the stack to the first window
// that is a table of some family. Raising the Prima window reverses the answer, so the stacking
// order decides and no family has priority.
TEST(FindTableWindow, TopmostTableWinsAcrossFamilies) {
    SimulatedDesktop desktop;
    const WindowId prima = desktop.CreateWindow("POPUP_INT_DLG_WINDOW", "Expekt table");
    const WindowId party = desktop.CreateWindow("X", "T1 - Good Luck Ann!");
    desktop.CreateWindow("X", "Notepad");
    RoomFamily family{};
    EXPECT_EQ(FindTableWindow(desktop, TableMarker, family), party);
    EXPECT_EQ(family, RoomFamily::Party);
    desktop.Raise(prima);
    EXPECT_EQ(FindTableWindow(desktop, TableMarker, family), prima);
    EXPECT_EQ(family, RoomFamily::Prima);
}

// Prima names start after the first blank behind the slash and end one character before the
// bracket, whatever that character is: "Stockholm [" loses the blank, "Stockholm[" loses its m.
// Without a bracket the name is empty. Party takes the text before the first " - " and gives
// nothing when there is none. Paradise takes the text between "- " and "(connected"; positions
// count from 1, so starting at 2 drops the A of Aruba.
TEST(CutTableName, ByFamily) {
    const struct {
        RoomFamily family;
        const char* title;
        const char* name;
    } cases[] = {
        {RoomFamily::Prima, "Expekt - $2/$4 Stockholm [Hold'em] - Bob - x", "Stockholm"},
        {RoomFamily::Prima, "$2/$4 Stockholm[Hold'em]", "Stockhol"},
        {RoomFamily::Prima, "no slash [x]", "slash"}, // the whole title, after its first blank
        {RoomFamily::Prima, "$2/$4 Stockholm", ""},
        {RoomFamily::Party, "Table 12 - $2/$4 - Good Luck Bob!", "Table 12"},
        {RoomFamily::Party, "Table 12 Good Luck Bob!", ""},
        {RoomFamily::Paradise, "Paradise - Aruba (connected from 1.2.3.4)", "Aruba"},
        {RoomFamily::Paradise, "Paradise - (connected from 1.2.3.4)", ""},
        {RoomFamily::Paradise, "Aruba (connected from x)", "ruba"}, // no "- ": from position 2
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(CutTableName(c.title, c.family), c.name);
    }
}

// State and tables live as long as one test, so a second Read() sees the alias and the hint flag
// left by the first.
struct AliasFixture : ::testing::Test {
    SimulatedDesktop desktop;
    CaptureState state;
    db::DataTables tables;
    test::ScriptedPrompt prompt;

    std::string Read() { return ReadHeroAlias(desktop, state, tables, prompt); }
};

TEST_F(AliasFixture, CutsByFamily) {
    const struct {
        const char* className;
        const char* title;
        const char* alias;
    } cases[] = {
        {"POPUP_INT_DLG_WINDOW", "Expekt - $2/$4 Stockholm [x] - Bob - Hold'em", "Bob"},
        {"X", "Table 12 - $2/$4 - Good Luck Bob!", "Bob"},
        {"X", "Table 12 - $2/$4 - Good Luck  Spaced Name !", "Spaced Name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        SimulatedDesktop fresh;
        const WindowId w = fresh.CreateWindow(c.className, c.title);
        // Clears the window found for the previous row. The tables are kept, so each row's alias
        // has to replace the stored one in row 1.
        state = {};
        EXPECT_EQ(ReadHeroAlias(fresh, state, tables, prompt), c.alias);
        EXPECT_EQ(state.tableWindow, w);
        EXPECT_EQ(tables.spelardata.Cell(db::ColName, 1), c.alias);
    }
}

// An empty alias must not overwrite the stored one, whether there is no table at all or the
// table's title has nothing between "Good Luck" and the exclamation mark.
TEST_F(AliasFixture, EmptyAliasFallsBackToTheStoredOne) {
    tables.spelardata.SetCell(db::ColName, 1, "Stored");
    EXPECT_EQ(Read(), "Stored");
    EXPECT_EQ(state.tableWindow, 0u);
    desktop.CreateWindow("X", "Table - Good Luck !");
    EXPECT_EQ(Read(), "Stored");
}

// A Paradise table title carries no alias, so it comes from the title of a separate stats window.
// Two reads without that window show one hint, because the flag in the state holds back the
// second.
TEST_F(AliasFixture, ParadiseReadsTheStatsWindowAndHintsOnce) {
    desktop.CreateWindow("X", "Paradise - Aruba (connected from 1.2.3.4)");
    EXPECT_EQ(Read(), "");
    EXPECT_EQ(Read(), "");
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text,
              "Please log in to Paradise Poker and open the stats window (click on the % square)");
    EXPECT_TRUE(state.loginHintShown);

    const WindowId stats = desktop.CreateWindow("X", "Stats for Carol ");
    EXPECT_EQ(Read(), "Carol");
    desktop.CloseWindow(stats);
    EXPECT_EQ(Read(), "Carol") << "the stored alias stands in";
    // The alias is already stored by now, yet the hint appears again: it depends on the missing
    // stats window and the flag, not on the alias being empty.
    state.loginHintShown = false; // re-armed when a hand is counted
    Read();
    EXPECT_EQ(prompt.shown.size(), 2u);
}

TEST(TableStatus, FourthStaticChildAndTournamentBlind) {
    SimulatedDesktop desktop;
    const WindowId table = desktop.CreateWindow("X", "T - Good Luck A!");
    for (const char* text : {"s1", "s2", "s3"})
        desktop.CreateChild(table, "Static", text);
    EXPECT_EQ(ReadTableStatus(desktop, table), "");
    EXPECT_EQ(TournamentBlind(desktop, table), 1);
    desktop.CreateChild(table, "Edit", "not static");
    // The class is matched without regard to case and the Edit child is not counted, so this is
    // the fourth static child and becomes the status text.
    const WindowId status = desktop.CreateChild(table, "STATIC", "Trny: 12 (15/30)");
    EXPECT_EQ(ReadTableStatus(desktop, table), "Trny: 12 (15/30)");
    EXPECT_EQ(TournamentBlind(desktop, table), 15);
    // NL in the title doubles the number before the slash: 15 becomes 30. The next case shows that
    // the 30 behind the slash is not what is read, since "x/30" gives 1 * 2 = 2.
    desktop.SetTitle(table, "NL T - Good Luck A!");
    EXPECT_EQ(TournamentBlind(desktop, table), 30);
    desktop.SetText(status, "Trny: 12 (x/30)");
    EXPECT_EQ(TournamentBlind(desktop, table), 2) << "not a number: 1, doubled for NL";
    desktop.SetText(status, "Trny: 12 (7.5/30)");
    desktop.SetTitle(table, "T - Good Luck A!");
    EXPECT_EQ(TournamentBlind(desktop, table), 7.5);
}

// A table at (100, 100)-(500, 400) among other top-level windows, above or below it, shown
// or hidden.
TEST(TableCovered, OnlyShownWindowsAboveThatOverlapCount) {
    using platform::Rect;
    struct Other {
        Rect rect;
        bool above;
        bool shown = true;
    };
    // Right and bottom edges are exclusive. The table's last pixel is (499, 399), so a window
    // starting there covers it, while one starting at x = 500 only touches. A rectangle of zero
    // width covers nothing. A table that is itself hidden counts as covered whatever surrounds it.
    const struct {
        const char* name;
        std::vector<Other> others;
        bool tableShown;
        bool covered;
    } cases[] = {
        {"alone", {}, true, false},
        {"a window above over a corner", {{{400, 300, 700, 600}, true}}, true, true},
        {"a small window above inside", {{{200, 200, 210, 210}, true}}, true, true},
        {"a window above round the whole table", {{{0, 0, 900, 900}, true}}, true, true},
        {"a window above over the bottom-right pixel", {{{499, 399, 600, 500}, true}}, true, true},
        {"a window above touching the right edge", {{{500, 100, 700, 400}, true}}, true, false},
        {"a window above touching the top edge", {{{100, 0, 500, 100}, true}}, true, false},
        {"a window above far away", {{{900, 0, 1200, 300}, true}}, true, false},
        {"an empty window above inside", {{{200, 200, 200, 260}, true}}, true, false},
        {"a hidden window above over it", {{{100, 100, 500, 400}, true, false}}, true, false},
        {"a window below over it", {{{0, 0, 900, 900}, false}}, true, false},
        {"hidden above and apart above, one over it below",
         {{{150, 150, 300, 300}, true, false},
          {{600, 0, 700, 100}, true},
          {{100, 100, 500, 400}, false}},
         true,
         false},
        {"one overlapping window among others above",
         {{{600, 0, 700, 100}, true}, {{450, 350, 460, 360}, true}, {{0, 0, 50, 50}, true}},
         true,
         true},
        {"the table hidden or minimised", {}, false, true},
        {"the table hidden, windows only below", {{{0, 0, 900, 900}, false}}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedDesktop desktop;
        std::vector<std::pair<WindowId, bool>> shown;
        // Creation order gives the stacking: the windows below must exist before the table, and
        // those above are created after it.
        for (const Other& other : c.others) {
            if (!other.above)
                shown.emplace_back(desktop.CreateWindow("Below", "below", other.rect), other.shown);
        }
        const WindowId table =
            desktop.CreateWindow("X", "T - Good Luck A!", Rect{100, 100, 500, 400});
        for (const Other& other : c.others) {
            if (other.above)
                shown.emplace_back(desktop.CreateWindow("Above", "above", other.rect), other.shown);
        }
        for (const auto& [window, isShown] : shown)
            desktop.SetShown(window, isShown);
        desktop.SetShown(table, c.tableShown);
        EXPECT_EQ(TableCovered(desktop, table), c.covered);
    }
}

// The two windows share the area (300, 300)-(500, 400), so only their order decides. With no table
// or a closed one the answer is covered, which keeps a caller from reading a window that is not
// there.
TEST(TableCovered, RaisingAndClosingChangeIt) {
    SimulatedDesktop desktop;
    const WindowId table = desktop.CreateWindow("X", "T - Good Luck A!", {100, 100, 500, 400});
    const WindowId chat = desktop.CreateWindow("Chat", "chat", {300, 300, 600, 600});
    EXPECT_TRUE(TableCovered(desktop, table));
    desktop.Raise(table);
    EXPECT_FALSE(TableCovered(desktop, table)) << "the table brought to the top";
    desktop.Raise(chat);
    EXPECT_TRUE(TableCovered(desktop, table));
    desktop.CloseWindow(chat);
    EXPECT_FALSE(TableCovered(desktop, table));
    EXPECT_TRUE(TableCovered(desktop, 0)) << "no table: nothing to read";
    desktop.CloseWindow(table);
    EXPECT_TRUE(TableCovered(desktop, table)) << "a closed table";
}

} // namespace
} // namespace veltrano::capture
