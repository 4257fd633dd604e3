/*
 * Pins down how the in-memory desktop behaves, which the bridge tests take as their measure. The
 * early tests go through window order, titles, children, text limits and captures on a few windows
 * with known content. The later ones turn to partial work: UpdatePixels copies the changed
 * rectangles alone, and RefreshCapture brings a held buffer up to date from the mark an earlier
 * call returned, so buffer and mark must be passed on together. A whole CapturePixels serves as
 * the expected result of the random test.
 */
#include "platform/SimulatedDesktop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace veltrano::platform {
namespace {

TEST(SimulatedDesktop, WindowsInZOrderTopmostFirst) {
    SimulatedDesktop desktop;
    const WindowId a = desktop.CreateWindow("A", "first");
    const WindowId b = desktop.CreateWindow("B", "second");
    EXPECT_NE(a, 0u);
    // A new window goes on top, so the list starts with the one made last.
    EXPECT_EQ(desktop.TopLevelWindows(), (std::vector<WindowId>{b, a}));
    desktop.Raise(a);
    EXPECT_EQ(desktop.TopLevelWindows(), (std::vector<WindowId>{a, b}));
    EXPECT_EQ(desktop.FindWindowOfClass("B"), b);
    EXPECT_EQ(desktop.FindWindowOfClass("b"), 0u) << "top-level classes match exactly";
    // Using a closed window's handle is no error: it is just no window, with an empty title and
    // class.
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
    // Built with its length of 5, so that the zero byte and "cd" reach SetTitle; the title read
    // back ends before the zero.
    desktop.SetTitle(w, std::string("ab\0cd", 5));
    EXPECT_EQ(desktop.WindowTitle(w), "ab");
}

TEST(SimulatedDesktop, ChildrenByClassIgnoringCaseInCreationOrder) {
    SimulatedDesktop desktop;
    const WindowId table = desktop.CreateWindow("T", "table");
    const WindowId e1 = desktop.CreateChild(table, "Edit", "one");
    const WindowId s1 = desktop.CreateChild(table, "Static", "s");
    const WindowId e2 = desktop.CreateChild(table, "EDIT", "two");
    // The second argument is the child to search after, with 0 for the start, so passing each find
    // back in walks the edits: e1, e2, then 0.
    EXPECT_EQ(desktop.FindChild(table, 0, "edit"), e1);
    EXPECT_EQ(desktop.FindChild(table, e1, "edit"), e2);
    EXPECT_EQ(desktop.FindChild(table, e2, "edit"), 0u);
    EXPECT_EQ(desktop.FindChild(table, 0, "static"), s1);
    // Without a parent there is nothing to search, and under an unknown parent no child is made:
    // both give 0.
    EXPECT_EQ(desktop.FindChild(0, 0, "edit"), 0u);
    EXPECT_EQ(desktop.CreateChild(12345, "Edit"), 0u);
    // Children are listed in the order they were made, unlike top-level windows, where the newest
    // comes first.
    EXPECT_EQ(desktop.Children(table), (std::vector<WindowId>{e1, s1, e2}));
    EXPECT_TRUE(desktop.Children(12345).empty());
    desktop.CloseWindow(table);
    EXPECT_FALSE(desktop.IsWindow(e2)) << "children close with their parent";
}

TEST(SimulatedDesktop, GetTextFollowsTheLimitRule) {
    SimulatedDesktop desktop;
    const WindowId table = desktop.CreateWindow("T", "table");
    const WindowId edit = desktop.CreateChild(table, "edit", "hello world");
    // The limit counts a closing zero as well: 6 gives the 5 letters of "hello", 1 gives none, and
    // 0 must not wrap round to a huge length.
    EXPECT_EQ(desktop.GetText(edit, 6), "hello") << "at most limit - 1 characters";
    EXPECT_EQ(desktop.GetText(edit, 1), "");
    EXPECT_EQ(desktop.GetText(edit, 0), "");
    EXPECT_EQ(desktop.GetText(edit, 1000), "hello world");
    EXPECT_EQ(desktop.GetText(0, 1000), "");
    desktop.SetText(edit, std::string("ab\0cd", 5));
    EXPECT_EQ(desktop.GetText(edit, 1000), "ab") << "cut at the first zero byte";
    // The new text goes in behind the stored zero byte, so reading still stops at "ab" and does
    // not give "abmore".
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

    // Right and bottom are not included, which makes this 4 x 4 pixels, row after row. Screen
    // point (x, y) lies at (y - 1) * 4 + (x - 1), so (3,3) is at index 10.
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

    // Showing the window again needs no new SetPixels: its buffer and its place on top outlived
    // the hiding.
    desktop.SetShown(top, true);
    EXPECT_TRUE(desktop.IsShown(top));
    EXPECT_EQ(desktop.CapturePixels(Rect{1, 1, 2, 2})[0], 0xFF0000u);

    desktop.SetShown(999, true);
    EXPECT_FALSE(desktop.IsShown(999)) << "a missing window is never shown";
    EXPECT_FALSE(desktop.IsShown(0));
}

// A buffer that differs only inside the changed rectangles: those are copied, cut at the
// window's buffer; a buffer of another size replaces the window's as SetPixels does.
TEST(SimulatedDesktop, UpdatedPixelsCopyOnlyTheChangedRectangles) {
    struct Case {
        const char* name;
        int width, height;
        std::vector<Rect> changed;
        std::vector<Pixel> expected; // the window's 4 × 3 buffer afterwards, row by row
    };
    constexpr Pixel O = 0x111111; // as before
    constexpr Pixel N = 0x999999; // the new buffer
    // Right and bottom lie outside a rectangle: {1, 1, 3, 2} is the points (1,1) and (2,1), at
    // index 1 * 4 + 1 = 5 and at 6. {-2, 2, 9, 7} is cut to {0, 2, 4, 3}, the whole bottom row.
    // The 2 x 2 buffer names no rectangle and still comes through whole, since its size differs.
    const Case cases[] = {
        {"one rectangle", 4, 3, {{1, 1, 3, 2}}, {O, O, O, O, O, N, N, O, O, O, O, O}},
        {"two rectangles",
         4,
         3,
         {{0, 0, 1, 1}, {3, 2, 4, 3}},
         {N, O, O, O, O, O, O, O, O, O, O, N}},
        {"cut at the edges", 4, 3, {{-2, 2, 9, 7}}, {O, O, O, O, O, O, O, O, N, N, N, N}},
        {"nothing changed", 4, 3, {}, {O, O, O, O, O, O, O, O, O, O, O, O}},
        {"empty rectangle", 4, 3, {{2, 1, 2, 3}}, {O, O, O, O, O, O, O, O, O, O, O, O}},
        {"another size", 2, 2, {}, {N, N, N, N}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedDesktop desktop;
        const WindowId window = desktop.CreateWindow("A", "a", Rect{0, 0, 4, 3});
        desktop.SetPixels(window, 4, 3, std::vector<Pixel>(12, O));
        // The new buffer is N all over, outside the rectangles too, so a pixel copied too many
        // shows up in the capture.
        desktop.UpdatePixels(window, c.width, c.height,
                             std::vector<Pixel>(static_cast<std::size_t>(c.width * c.height), N),
                             c.changed);
        // The window lies at the origin, so screen and buffer coordinates agree.
        const std::vector<Pixel> shown = desktop.CapturePixels(Rect{0, 0, c.width, c.height});
        EXPECT_EQ(shown, c.expected);
    }
}

// Random changes to a few windows, each followed by a capture brought up to date from the one
// before: it must show what a whole capture shows.
TEST(SimulatedDesktop, ARefreshedCaptureShowsWhatAWholeCaptureShows) {
    // The fixed seed repeats the same steps on a later run, so a failing step can be looked at
    // again.
    std::mt19937 random(17);
    const auto between = [&](int low, int high) {
        return std::uniform_int_distribution(low, high)(random);
    };
    // The rectangle may start at negative coordinates, and it may be empty, as a width or height
    // of 0 can come up.
    const auto anyRect = [&] {
        const int left = between(-5, 30);
        const int top = between(-5, 30);
        return Rect{left, top, left + between(0, 25), top + between(0, 25)};
    };
    SimulatedDesktop desktop;
    std::vector<WindowId> windows;
    for (int i = 0; i < 3; ++i)
        windows.push_back(desktop.CreateWindow("W", "w", anyRect()));
    // The area starts at (2,3) and not at the origin, so a mix-up of screen and buffer coordinates
    // shows. Windows can lie partly or wholly outside its 32 x 26 pixels.
    const Rect area = {2, 3, 34, 29};
    std::vector<Pixel> held;
    // Mark 0 goes with a buffer that holds no capture yet, so the first refresh has to fill it
    // whole.
    std::uint64_t mark = 0;
    for (int step = 0; step < 400; ++step) {
        // A copy, since case 5 erases this value from the list, and a reference into the list
        // would change under it.
        const WindowId w = windows[static_cast<std::size_t>(between(0, 2))];
        const Pixel colour = static_cast<Pixel>(between(1, 0xFFFFFF));
        // Of eight equal draws, the six cases get one each and the default, the partial update,
        // gets two.
        switch (between(0, 7)) {
        case 0: {
            // The buffer's size is drawn apart from the window's rectangle, so it can be smaller,
            // larger or empty.
            const int width = between(0, 24);
            const int height = between(0, 24);
            desktop.SetPixels(w, width, height,
                              std::vector<Pixel>(static_cast<std::size_t>(width * height), colour));
            break;
        }
        case 1:
            desktop.SetPixel(w, between(-2, 24), between(-2, 24), colour);
            break;
        case 2:
            desktop.SetRect(w, anyRect());
            break;
        case 3:
            desktop.Raise(w);
            break;
        case 4:
            desktop.SetShown(w, between(0, 1) == 1);
            break;
        case 5: {
            // A window closed and another opened in its place.
            desktop.CloseWindow(w);
            // Dropping the closed window keeps three in the list, all of them open, which the
            // default case relies on when it reads through WindowRect.
            std::erase(windows, w);
            windows.push_back(desktop.CreateWindow("W", "w", anyRect()));
            break;
        }
        default: {
            const std::optional<Rect> rect = desktop.WindowRect(w);
            const int width = rect->Width();
            const int height = rect->Height();
            std::vector<Pixel> pixels = desktop.CapturePixels(*rect);
            pixels.resize(static_cast<std::size_t>(width * height));
            const Rect changed = anyRect();
            // The changed part is in window coordinates and is cut to the buffer, so that the
            // index stays inside it. For a width of 10, a left of -3 and a right of 14 give x from
            // 0 to 9.
            for (int y = std::max(changed.top, 0); y < std::min(changed.bottom, height); ++y)
                for (int x = std::max(changed.left, 0); x < std::min(changed.right, width); ++x)
                    pixels[static_cast<std::size_t>(y * width + x)] = colour;
            // The window's own buffer is what it shows where nothing covers it: redraw it
            // whole first so that only the changed part differs.
            desktop.Raise(w);
            desktop.SetPixels(w, width, height, desktop.CapturePixels(*rect));
            // Brings the buffer up to date before the partial update, so that the refresh after
            // the switch has only UpdatePixels to take in. Without it the whole SetPixels above
            // would be pending too and could hide a rectangle that UpdatePixels failed to report.
            mark = desktop.RefreshCapture(area, held, mark);
            desktop.UpdatePixels(w, width, height, pixels, {changed});
            break;
        }
        }
        SCOPED_TRACE("step " + std::to_string(step));
        mark = desktop.RefreshCapture(area, held, mark);
        ASSERT_NE(mark, 0u);
        // An ASSERT, because the next step builds on this buffer: after one mismatch the later
        // ones would tell nothing new.
        ASSERT_EQ(held, desktop.CapturePixels(area));
    }
}

// A mark of one desktop means nothing to another: the capture is taken whole, black where no
// window lies, over whatever the buffer held.
TEST(SimulatedDesktop, AnotherDesktopsMarkGivesAWholeCapture) {
    SimulatedDesktop first;
    SimulatedDesktop second;
    // The two windows lie in different halves of the 4 x 4 area: this one fills rows 0 and 1,
    // elements 0 to 7 of the capture, and the second desktop's fills rows 2 and 3.
    const WindowId a = first.CreateWindow("A", "a", Rect{0, 0, 4, 2});
    first.SetPixels(a, 4, 2, std::vector<Pixel>(8, 0x0000FF));
    const WindowId b = second.CreateWindow("B", "b", Rect{0, 2, 4, 4});
    second.SetPixels(b, 4, 2, std::vector<Pixel>(8, 0xFF0000));
    std::vector<Pixel> held;
    const std::uint64_t mark = first.RefreshCapture(Rect{0, 0, 4, 4}, held, 0);
    std::vector<Pixel> expected(16, 0);
    std::fill(expected.begin(), expected.begin() + 8, 0x0000FF);
    EXPECT_EQ(held, expected);
    // The buffer still carries the first desktop's pixels in its upper half. Had the second
    // desktop taken the mark for its own, it could have left them there, where zeros are expected.
    second.RefreshCapture(Rect{0, 0, 4, 4}, held, mark);
    std::fill(expected.begin(), expected.begin() + 8, 0);
    std::fill(expected.begin() + 8, expected.end(), 0xFF0000);
    EXPECT_EQ(held, expected);
}

} // namespace
} // namespace veltrano::platform
