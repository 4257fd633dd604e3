/*
 * Shows that DesktopSwitch hands calls to the desktop that is its target at that moment. Each
 * probe makes one call and writes its answer as text; the test asks both desktops directly, makes
 * sure they differ, and then compares the switch's answer after each change of target.
 * ShowDropDown has no answer to compare, so it is checked by the counts the desktops keep.
 */
#include "platform/DesktopSwitch.h"

#include "platform/SimulatedDesktop.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace veltrano::platform {
namespace {

// Two desktops whose windows have the same handles but nothing else in common, so that every
// answer tells which desktop gave it.
struct SwitchFixture : ::testing::Test {
    SimulatedDesktop first;
    SimulatedDesktop second;
    WindowId table = 0; // the same handle on both
    WindowId edit = 0;

    // The windows are made in the same order on both desktops, and the asserts stop a test whose
    // handles came out different.
    void SetUp() override {
        table = first.CreateWindow("PartyTable", "Table 1", Rect{0, 0, 4, 4});
        edit = first.CreateChild(table, "RichEdit", "Dealer: one");
        first.SetPixels(table, 4, 4, std::vector<Pixel>(16, 0x0000FF));
        ASSERT_EQ(second.CreateWindow("PokerStarsTableFrameClass", "Table 2", Rect{0, 0, 2, 2}),
                  table);
        ASSERT_EQ(second.CreateChild(table, "Edit", "Dealer: two"), edit);
        // A third window, on this desktop alone, tells TopLevelWindows and IsWindow apart; hiding
        // the table does so for IsShown.
        second.CreateWindow("Other", "Other");
        second.SetShown(table, false);
        second.SetTrouble("bridge not answering");
    }
};

// One call of the interface, its answer written out.
struct Probe {
    const char* call;
    std::function<std::string(Desktop&, WindowId table, WindowId edit)> answer;
};

// Puts a space after each value, so that 1, 23 and 12, 3 stay apart; an empty list gives an empty
// text.
template <typename Value> std::string Joined(const std::vector<Value>& values) {
    std::ostringstream out;
    for (const Value value : values)
        out << value << ' ';
    return out.str();
}

const std::vector<Probe>& Probes() {
    static const std::vector<Probe> probes = {
        {"TopLevelWindows",
         [](Desktop& d, WindowId, WindowId) { return Joined(d.TopLevelWindows()); }},
        {"WindowTitle", [](Desktop& d, WindowId t, WindowId) { return d.WindowTitle(t); }},
        {"WindowClass", [](Desktop& d, WindowId t, WindowId) { return d.WindowClass(t); }},
        {"IsShown", [](Desktop& d, WindowId t, WindowId) { return std::to_string(d.IsShown(t)); }},
        {"IsWindow",
         [](Desktop& d, WindowId, WindowId) { return std::to_string(d.IsWindow(0x10030)); }},
        {"FindWindowOfClass",
         [](Desktop& d, WindowId, WindowId) {
             return std::to_string(d.FindWindowOfClass("PartyTable"));
         }},
        {"FindChild", [](Desktop& d, WindowId t,
                         WindowId) { return std::to_string(d.FindChild(t, 0, "richedit")); }},
        {"GetText", [](Desktop& d, WindowId, WindowId e) { return d.GetText(e, 100); }},
        {"WindowRect",
         [](Desktop& d, WindowId t, WindowId) { return std::to_string(d.WindowRect(t)->right); }},
        {"CapturePixels",
         [](Desktop& d, WindowId, WindowId) {
             // Two pixels of the top row: 0x0000FF twice from the first desktop, zero twice from
             // the second, whose table is hidden.
             return Joined(d.CapturePixels(Rect{0, 0, 2, 1}));
         }},
        {"Trouble", [](Desktop& d, WindowId, WindowId) { return d.Trouble(); }},
    };
    return probes;
}

TEST_F(SwitchFixture, EveryCallReachesTheCurrentTarget) {
    DesktopSwitch desktop(first);
    for (const Probe& probe : Probes()) {
        SCOPED_TRACE(probe.call);
        const std::string fromFirst = probe.answer(first, table, edit);
        const std::string fromSecond = probe.answer(second, table, edit);
        // Equal answers would let a switch that ignores its target pass.
        ASSERT_NE(fromFirst, fromSecond) << "the two desktops must answer apart";
        desktop.SetTarget(first);
        EXPECT_EQ(probe.answer(desktop, table, edit), fromFirst);
        desktop.SetTarget(second);
        EXPECT_EQ(probe.answer(desktop, table, edit), fromSecond);
        EXPECT_EQ(&desktop.Target(), &second);
    }
}

TEST_F(SwitchFixture, DropDownRequestsGoToTheCurrentTarget) {
    DesktopSwitch desktop(second);
    // One request goes to the second desktop and two to the first: the counts differ, so requests
    // sent to the wrong one show up.
    desktop.ShowDropDown(edit);
    desktop.SetTarget(first);
    desktop.ShowDropDown(edit);
    desktop.ShowDropDown(edit);
    EXPECT_EQ(second.DropDownCount(edit), 1);
    EXPECT_EQ(first.DropDownCount(edit), 2);
}

} // namespace
} // namespace veltrano::platform
