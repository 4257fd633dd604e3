/*
 * Checks the arithmetic of dragging the window and the ticker, without any real window. Both
 * remember the distance from the dragged thing to the cursor at the press and subtract it from the
 * later cursor position. They differ in what a distance of zero or less means.
 */
#include "capture/WindowDrag.h"

#include <gtest/gtest.h>

namespace veltrano::capture {
namespace {

// Pressing at (110, 20) on a window at (100, 0) gives the offset (10, 20), so a cursor at (150,
// 70) puts the window at (140, 50). An axis whose offset is not above 0 keeps its old coordinate.
TEST(WindowDrag, TheWindowFollowsTheCursorOnTheAxesGrabbedInside) {
    struct Case {
        const char* name;
        ScreenPoint press;   // cursor at the press
        ScreenPoint topLeft; // window at the press
        ScreenPoint cursor;  // cursor now
        ScreenPoint expected;
    };
    const Case cases[] = {
        {"inside: both axes follow", {110, 20}, {100, 0}, {150, 70}, {140, 50}},
        {"moved back to where it started", {110, 20}, {100, 0}, {110, 20}, {100, 0}},
        {"left edge: x offset 0 keeps x", {100, 20}, {100, 0}, {160, 90}, {100, 70}},
        {"top edge: y offset 0 keeps y", {130, 0}, {100, 0}, {40, 90}, {10, 0}},
        {"top-left corner: nothing moves", {100, 0}, {100, 0}, {300, 300}, {100, 0}},
        {"cursor left of the window: no offset above 0", {95, -5}, {100, 0}, {0, 0}, {100, 0}},
        {"window partly off screen to the left", {-40, 30}, {-50, 10}, {20, 40}, {10, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScreenPoint grab = GrabOffset(c.press, c.topLeft);
        EXPECT_EQ(DraggedTopLeft(c.cursor, grab, c.topLeft), c.expected);
    }
}

// Here a negative offset is valid: 60 - 70 = -10, and 60 - (-10) = 70 again.
TEST(WindowDrag, TheTickerKeepsItsDistanceToTheCursor) {
    struct Case {
        int pressX, tickerLeft, cursorX, expected;
    };
    const Case cases[] = {
        {60, 10, 80, 30},  // dragged right
        {60, 10, 20, -30}, // dragged left past the panel's edge
        {60, 70, 60, 70},  // grabbed left of the text (negative offset) and not moved
        {5, -200, 105, -100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "press " << c.pressX << " left " << c.tickerLeft);
        EXPECT_EQ(DraggedTickerLeft(c.cursorX, TickerGrab(c.pressX, c.tickerLeft)), c.expected);
    }
}

} // namespace
} // namespace veltrano::capture
