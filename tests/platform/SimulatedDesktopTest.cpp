#include "platform/SimulatedDesktop.h"

#include <gtest/gtest.h>

namespace veltrano::platform {
namespace {

TEST(SimulatedDesktop, WindowsInZOrderTopmostFirst) {
    SimulatedDesktop desktop;
    const WindowId a = desktop.CreateWindow("A", "first");
    const WindowId b = desktop.CreateWindow("B", "second");
    EXPECT_NE(a, 0u);
    EXPECT_EQ(desktop.TopLevelWindows(), (std::vector<WindowId>{b, a}));
    desktop.Raise(a);
    EXPECT_EQ(desktop.TopLevelWindows(), (std::vector<WindowId>{a, b}));
    EXPECT_EQ(desktop.FindWindowOfClass("B"), b);
    EXPECT_EQ(desktop.FindWindowOfClass("b"), 0u) << "top-level classes match exactly";
    desktop.CloseWindow(a);
    EXPECT_FALSE(desktop.IsWindow(a));
    EXPECT_EQ(desktop.WindowTitle(a), "");
    EXPECT_EQ(desktop.WindowClass(a), "");
    EXPECT_EQ(desktop.TopLevelWindows(), (std::vector<WindowId>{b}));
}

TEST(SimulatedDesktop, TitlesAreCutAt254Characters) {
    SimulatedDesktop desktop;
    const WindowId w = desktop.CreateWindow("C", std::string(300, 'x'));
    EXPECT_EQ(desktop.WindowTitle(w).size(), 254u);
    desktop.SetTitle(w, std::string("ab\0cd", 5));
    EXPECT_EQ(desktop.WindowTitle(w), "ab");
}

TEST(SimulatedDesktop, ChildrenByClassIgnoringCaseInCreationOrder) {
    SimulatedDesktop desktop;
    const WindowId table = desktop.CreateWindow("T", "table");
    const WindowId e1 = desktop.CreateChild(table, "Edit", "one");
    const WindowId s1 = desktop.CreateChild(table, "Static", "s");
    const WindowId e2 = desktop.CreateChild(table, "EDIT", "two");
    EXPECT_EQ(desktop.FindChild(table, 0, "edit"), e1);
    EXPECT_EQ(desktop.FindChild(table, e1, "edit"), e2);
    EXPECT_EQ(desktop.FindChild(table, e2, "edit"), 0u);
    EXPECT_EQ(desktop.FindChild(table, 0, "static"), s1);
    EXPECT_EQ(desktop.FindChild(0, 0, "edit"), 0u);
    EXPECT_EQ(desktop.CreateChild(12345, "Edit"), 0u);
    EXPECT_EQ(desktop.Children(table), (std::vector<WindowId>{e1, s1, e2}));
    EXPECT_TRUE(desktop.Children(12345).empty());
    desktop.CloseWindow(table);
    EXPECT_FALSE(desktop.IsWindow(e2)) << "children close with their parent";
}

TEST(SimulatedDesktop, GetTextFollowsTheLimitRule) {
    SimulatedDesktop desktop;
    const WindowId table = desktop.CreateWindow("T", "table");
    const WindowId edit = desktop.CreateChild(table, "edit", "hello world");
    EXPECT_EQ(desktop.GetText(edit, 6), "hello") << "at most limit - 1 characters";
    EXPECT_EQ(desktop.GetText(edit, 1), "");
    EXPECT_EQ(desktop.GetText(edit, 0), "");
    EXPECT_EQ(desktop.GetText(edit, 1000), "hello world");
    EXPECT_EQ(desktop.GetText(0, 1000), "");
    desktop.SetText(edit, std::string("ab\0cd", 5));
    EXPECT_EQ(desktop.GetText(edit, 1000), "ab") << "cut at the first zero byte";
    desktop.AppendText(edit, "more");
    EXPECT_EQ(desktop.GetText(edit, 1000), "ab");
}

TEST(SimulatedDesktop, DropDownRequestsAreCounted) {
    SimulatedDesktop desktop;
    const WindowId table = desktop.CreateWindow("T", "table");
    const WindowId combo = desktop.CreateChild(table, "ComboBox", "Dealer");
    desktop.ShowDropDown(combo);
    desktop.ShowDropDown(0);
    EXPECT_EQ(desktop.DropDownCount(combo), 1);
}

TEST(SimulatedDesktop, CapturedPixelsShowTheTopmostWindow) {
    SimulatedDesktop desktop;
    const WindowId bottom = desktop.CreateWindow("A", "a", Rect{0, 0, 4, 4});
    desktop.SetPixels(bottom, 4, 4, std::vector<Pixel>(16, 0x0000FF));
    const WindowId top = desktop.CreateWindow("B", "b", Rect{2, 2, 6, 6});
    desktop.SetPixels(top, 4, 4, std::vector<Pixel>(16, 0xFF0000));
    desktop.SetPixel(top, 1, 1, 0x00FF00);

    const std::vector<Pixel> pixels = desktop.CapturePixels(Rect{1, 1, 5, 5});
    ASSERT_EQ(pixels.size(), 16u);
    EXPECT_EQ(pixels[0], 0x0000FFu);         // (1,1): only the bottom window
    EXPECT_EQ(pixels[1 * 4 + 1], 0xFF0000u); // (2,2): the top window covers it
    EXPECT_EQ(pixels[2 * 4 + 2], 0x00FF00u); // (3,3): the top window's pixel (1,1)
    EXPECT_EQ(desktop.WindowRect(top), (Rect{2, 2, 6, 6}));

    desktop.Raise(bottom);
    EXPECT_EQ(desktop.CapturePixels(Rect{2, 2, 3, 3})[0], 0x0000FFu);
    EXPECT_EQ(desktop.CapturePixels(Rect{10, 10, 11, 11})[0], 0u) << "off every window is black";
    EXPECT_FALSE(desktop.WindowRect(999).has_value());
}

// A hidden window keeps its place in the Z order, but the screen shows what lies below it.
TEST(SimulatedDesktop, AHiddenWindowPutsNoPixelsOnTheScreen) {
    SimulatedDesktop desktop;
    const WindowId bottom = desktop.CreateWindow("A", "a", Rect{0, 0, 4, 4});
    desktop.SetPixels(bottom, 4, 4, std::vector<Pixel>(16, 0x0000FF));
    const WindowId top = desktop.CreateWindow("B", "b", Rect{0, 0, 4, 4});
    desktop.SetPixels(top, 4, 4, std::vector<Pixel>(16, 0xFF0000));
    EXPECT_TRUE(desktop.IsShown(top)) << "a new window is shown";
    EXPECT_EQ(desktop.CapturePixels(Rect{1, 1, 2, 2})[0], 0xFF0000u);

    desktop.SetShown(top, false);
    EXPECT_FALSE(desktop.IsShown(top));
    EXPECT_TRUE(desktop.IsShown(bottom));
    EXPECT_EQ(desktop.CapturePixels(Rect{1, 1, 2, 2})[0], 0x0000FFu);
    EXPECT_EQ(desktop.TopLevelWindows(), (std::vector<WindowId>{top, bottom}));

    desktop.SetShown(bottom, false);
    EXPECT_EQ(desktop.CapturePixels(Rect{1, 1, 2, 2})[0], 0u) << "nothing shown: black";

    desktop.SetShown(top, true);
    EXPECT_TRUE(desktop.IsShown(top));
    EXPECT_EQ(desktop.CapturePixels(Rect{1, 1, 2, 2})[0], 0xFF0000u);

    desktop.SetShown(999, true);
    EXPECT_FALSE(desktop.IsShown(999)) << "a missing window is never shown";
    EXPECT_FALSE(desktop.IsShown(0));
}

} // namespace
} // namespace veltrano::platform
