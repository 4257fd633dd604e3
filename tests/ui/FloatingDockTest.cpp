/*
 * Checks the rules that dock small windows to a main window, tear them off, snap them back, hide
 * them and carry them along. The rules are free functions over plain rectangles, points and flags,
 * so no real window is opened and each test walks a table of inputs and expected results. A drag
 * lives in a DragState that the caller passes through MouseDown, then MouseMove with WindowMoved
 * after each real move, then MouseUp. The single steps are tested first, and a later test chains
 * them in that order, feeding each resulting position into the next step.
 */
#include "ui/FloatingDock.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace veltrano::ui {

// GoogleTest finds this by argument-dependent lookup when it prints a failed comparison, which is
// why both printers stand outside the unnamed namespace below; without it a mismatch would show as
// raw bytes instead of coordinates.
void PrintTo(const Point& p, std::ostream* out) {
    *out << "(" << p.x << ", " << p.y << ")";
}

void PrintTo(Floating which, std::ostream* out) {
    *out << ClassName(which);
}

namespace {

// The main window at (1000, 100), 312 x 156, and the odds window docked at (-157, 17) from it.
constexpr Rect Main{1000, 100, 312, 156};
constexpr Point OddsOffset{-157, 17};
// Main's corner plus OddsOffset: 1000 - 157 = 843 and 100 + 17 = 117. The window is 150 wide, so
// its right edge is at 993, seven pixels short of the main window's left edge at 1000. Many
// expected values below depend on these numbers and must change with them.
constexpr Point OddsDocked{843, 117};
constexpr int OddsWidth = 150;
constexpr int OddsHeight = 66;

Rect OddsAt(Point p) {
    return {p.x, p.y, OddsWidth, OddsHeight};
}

// The resting state of a torn-off window: no grab, not docked, keepDocked clear. The clear
// keepDocked matters, because WindowMoved snaps a window back only in that state.
DragState Torn() {
    return {0, 0, false, false};
}

// Fixes the border case that the docking rules rest on: rectangles that merely share an edge or a
// corner do not overlap. A box at x 0 with width 10 ends where one at x 10 begins, which gives
// false; widening it to 11 gives true.
TEST(FloatingDock, StrictOverlap) {
    const struct {
        const char* name;
        Rect a;
        Rect b;
        bool overlaps;
    } cases[] = {
        {"inside", {10, 10, 5, 5}, {0, 0, 100, 100}, true},
        {"same rectangle", {0, 0, 10, 10}, {0, 0, 10, 10}, true},
        {"one pixel in on the left", {0, 0, 11, 10}, {10, 0, 10, 10}, true},
        {"touching on the left", {0, 0, 10, 10}, {10, 0, 10, 10}, false},
        {"touching on the right", {20, 0, 10, 10}, {10, 0, 10, 10}, false},
        {"touching above", {0, 0, 10, 10}, {0, 10, 10, 10}, false},
        {"touching below", {0, 20, 10, 10}, {0, 10, 10, 10}, false},
        {"one pixel in from below", {0, 19, 10, 10}, {0, 10, 10, 10}, true},
        {"corners touching", {0, 0, 10, 10}, {10, 10, 10, 10}, false},
        {"corners one pixel in", {0, 0, 11, 11}, {10, 10, 10, 10}, true},
        {"beside, rows overlapping", {30, 5, 10, 10}, {0, 0, 10, 10}, false},
        {"crossing", {5, -5, 2, 30}, {0, 0, 10, 10}, true},
        {"the docked odds window and the main window", OddsAt(OddsDocked), Main, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Overlaps(c.a, c.b), c.overlaps);
        // The same pair is tried with the arguments swapped, so a comparison that is strict on one
        // side and loose on the other can't pass.
        EXPECT_EQ(Overlaps(c.b, c.a), c.overlaps) << "overlap is symmetric";
    }
}

// Three of the windows share the offset (6, 139) and so dock on the same spot, (1006, 239) here;
// the exclusion test further down depends on that. The class names are compared as exact text.
TEST(FloatingDock, DockOffsetsPositionsAndNames) {
    const struct {
        Floating which;
        Point offset;
        Point docked;
        const char* className;
    } cases[] = {
        {Floating::Odds, {-157, 17}, {843, 117}, "Toddswnd"},
        {Floating::OpponentModeler, {6, 139}, {1006, 239}, "Topponentswnd"},
        {Floating::FullGraph, {6, 139}, {1006, 239}, "Tfullgraphwnd"},
        {Floating::OwnGraph, {6, 139}, {1006, 239}, "Tmygraphwnd"},
        {Floating::Statistics, {295, 2}, {1295, 102}, "Tstatswnd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className);
        EXPECT_EQ(DockOffset(c.which), c.offset);
        EXPECT_EQ(DockPosition(Main, DockOffset(c.which)), c.docked);
        EXPECT_EQ(std::string(ClassName(c.which)), c.className);
    }
    // A negative corner goes through the plain sum, -20 - 157 = -177 and -5 + 17 = 12.
    // DockPosition takes no screen and does no clamping; that belongs to DockPositionOnScreen.
    EXPECT_EQ(DockPosition({-20, -5, 312, 156}, OddsOffset), (Point{-177, 12}))
        << "off the screen's left edge the sum still holds";
}

// Windows open whole on the screen that shows the main window: a docked window that would
// leave it sideways takes the main window's other side, and any window is then moved onto it.
TEST(FloatingDock, WindowsStayOnTheScreen) {
    const Rect screen{0, 0, 1600, 900};
    const struct {
        const char* what;
        Rect main;
        Point offset;
        int width;
        int height;
        Point placed;
    } cases[] = {
        {"room on the screen: the dock position",
         {900, 100, 312, 156},
         {295, 2},
         336,
         163,
         {1195, 102}},
        {"statistics past the right edge: left of the main window",
         {1272, 0, 312, 156},
         {295, 2},
         336,
         163,
         {953, 2}},
        {"odds past the left edge: right of the main window",
         {100, 300, 312, 156},
         {-157, 17},
         150,
         120,
         {419, 317}},
        {"no room on either side: pushed onto the screen",
         {10, 0, 1580, 156},
         {295, 2},
         336,
         163,
         {305, 2}},
        {"below the bottom: lifted", {1000, 820, 312, 156}, {6, 139}, 300, 142, {1006, 758}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DockPositionOnScreen(c.main, c.offset, c.width, c.height, screen), c.placed);
    }
    EXPECT_EQ(OnScreen({-300, -40}, 400, 300, screen), (Point{0, 0}));
    // The furthest corner that still fits is the screen's size less the window's: 1600 - 400 =
    // 1200 and 900 - 300 = 600.
    EXPECT_EQ(OnScreen({1500, 800}, 400, 300, screen), (Point{1200, 600}));
    // For a window larger than the screen the far-edge limit is negative (1600 - 2000 = -400), so
    // the near edge has to win and the corner lands on the screen's origin.
    EXPECT_EQ(OnScreen({50, 50}, 2000, 1200, screen), (Point{0, 0})) << "the title bar in reach";
    // The limits count from the screen's own origin: x 1700 lies between 1600 and 1600 + 1920 -
    // 400 = 3120, so nothing moves.
    EXPECT_EQ(OnScreen({1700, 10}, 400, 300, {1600, 0, 1920, 1080}), (Point{1700, 10}))
        << "a second screen's own area";
}

// The tables below write {} for a docked window that nobody holds, so they rely on these defaults.
TEST(FloatingDock, StartsDockedWithoutADrag) {
    const DragState state;
    EXPECT_EQ(state.grabX, 0);
    EXPECT_EQ(state.grabY, 0);
    EXPECT_TRUE(state.docked);
    EXPECT_TRUE(state.keepDocked);
}

// MouseDown stores the cursor's offset from the window's corner, 850 - 843 = 7 and 130 - 117 = 13,
// replaces any older grab and leaves both flags alone. MouseUp clears the grab and sets keepDocked
// to whatever docked is by then, so a window torn off in the drag can snap back later, and one
// that snapped back rests as docked again.
TEST(FloatingDock, MouseDownAndUp) {
    const struct {
        const char* name;
        DragState before;
        Point cursor;
        Point window;
        DragState afterDown;
        DragState afterUp;
    } cases[] = {
        {"docked, inside", {}, {850, 130}, OddsDocked, {7, 13, true, true}, {0, 0, true, true}},
        {"at the window's top-left pixel",
         {},
         {843, 117},
         OddsDocked,
         {0, 0, true, true},
         {0, 0, true, true}},
        {"torn off, keep docked already clear",
         Torn(),
         {510, 520},
         {500, 500},
         {10, 20, false, false},
         {0, 0, false, false}},
        {"torn off by the drag that ends",
         {4, 4, false, true},
         {510, 520},
         {500, 500},
         {10, 20, false, true},
         {0, 0, false, false}},
        {"snapped back by the drag that ends",
         {4, 4, true, false},
         {850, 130},
         OddsDocked,
         {7, 13, true, false},
         {0, 0, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DragState state = c.before;
        MouseDown(state, c.cursor, c.window);
        EXPECT_EQ(state, c.afterDown);
        // Runs on the state MouseDown has just left, so afterUp follows from afterDown and not
        // from before.
        MouseUp(state);
        EXPECT_EQ(state, c.afterUp);
    }
}

// A grab of 0 on an axis means no movement on that axis, and it is also the value when no button
// is down. A torn-off window can therefore still slide along the other axis, while a docked one
// needs both parts to be nonzero before it can tear off. Tearing off clears docked and keepDocked
// together.
TEST(FloatingDock, MouseMove) {
    // The odds window grabbed at (7, 13) of its corner: a cursor at (x, y) puts its corner at
    // (x - 7, y - 13). Clear of the main window means a corner left of 850 or above 44 or below
    // 256 (the window is 150 x 66).
    const struct {
        const char* name;
        DragState before;
        Point window;
        Point cursor;
        Point position;
        DragState after;
    } cases[] = {
        {"docked, would-be place still overlaps: stays",
         {7, 13, true, true},
         OddsDocked,
         {900, 130},
         OddsDocked,
         {7, 13, true, true}},
        {"docked, would-be place one pixel into the main window: stays",
         {7, 13, true, true},
         OddsDocked,
         {858, 130},
         OddsDocked,
         {7, 13, true, true}},
        {"docked, would-be place touches the main window: torn off",
         {7, 13, true, true},
         OddsDocked,
         {857, 130},
         {850, 117},
         {7, 13, false, false}},
        {"docked, dragged left: torn off at the cursor",
         {7, 13, true, true},
         OddsDocked,
         {800, 200},
         {793, 187},
         {7, 13, false, false}},
        {"docked, dragged above the main window",
         {7, 13, true, true},
         OddsDocked,
         {950, 47},
         {943, 34},
         {7, 13, false, false}},
        {"docked, not grabbed (no button down)", {}, OddsDocked, {100, 100}, OddsDocked, {}},
        {"docked, grabbed at its left edge: never torn off",
         {0, 13, true, true},
         OddsDocked,
         {100, 100},
         OddsDocked,
         {0, 13, true, true}},
        {"docked, grabbed at its top edge: never torn off",
         {7, 0, true, true},
         OddsDocked,
         {100, 100},
         OddsDocked,
         {7, 0, true, true}},
        {"torn off: follows the cursor",
         {7, 13, false, false},
         {500, 500},
         {610, 420},
         {603, 407},
         {7, 13, false, false}},
        {"torn off: follows the cursor onto the main window",
         {7, 13, false, false},
         {500, 500},
         {1100, 150},
         {1093, 137},
         {7, 13, false, false}},
        {"torn off, grabbed at its left edge: moves up and down only",
         {0, 13, false, false},
         {500, 500},
         {610, 420},
         {500, 407},
         {0, 13, false, false}},
        {"torn off, grabbed at its top edge: moves left and right only",
         {7, 0, false, false},
         {500, 500},
         {610, 420},
         {603, 500},
         {7, 0, false, false}},
        {"torn off, not grabbed", Torn(), {500, 500}, {610, 420}, {500, 500}, Torn()},
        {"snapped back during the drag, still over the main window: stays docked",
         {7, 13, true, false},
         OddsDocked,
         {1100, 150},
         OddsDocked,
         {7, 13, true, false}},
        {"snapped back during the drag, dragged clear: torn off again",
         {7, 13, true, false},
         OddsDocked,
         {700, 150},
         {693, 137},
         {7, 13, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DragState state = c.before;
        // The window's current rectangle is passed in on each call because DragState holds only
        // the grab and the flags. The result is the place to put the window, equal to its present
        // corner when it should stay.
        EXPECT_EQ(MouseMove(state, c.cursor, OddsAt(c.window), Main), c.position);
        EXPECT_EQ(state, c.after);
    }
}

// A snap back needs three things at once: the window is not docked, keepDocked is clear, and it
// strictly overlaps the main window. At x 851 the right edge is 1001, one pixel in, so it snaps;
// at 850 it only touches and stays.
TEST(FloatingDock, WindowMovedWhileActive) {
    const struct {
        const char* name;
        DragState before;
        Point window;
        // Empty means leave the window where it is; otherwise this is the dock position it must be
        // moved to.
        std::optional<Point> position;
        // A snap sets docked but leaves the grab and the clear keepDocked as they were, so the
        // drag goes on and the window can tear off again. Only MouseUp sets keepDocked afterwards.
        DragState after;
    } cases[] = {
        {"torn off onto the main window: snaps back",
         Torn(),
         {1100, 150},
         OddsDocked,
         {0, 0, true, false}},
        {"torn off, one pixel onto the main window: snaps back",
         Torn(),
         {851, 150},
         OddsDocked,
         {0, 0, true, false}},
        {"torn off, touching the main window: stays", Torn(), {850, 150}, std::nullopt, Torn()},
        {"torn off, clear of the main window: stays", Torn(), {100, 100}, std::nullopt, Torn()},
        {"torn off during this drag, onto the main window: snaps back",
         {7, 13, false, false},
         {1100, 150},
         OddsDocked,
         {7, 13, true, false}},
        {"keep docked set, over the main window: stays",
         {7, 13, false, true},
         {1100, 150},
         std::nullopt,
         {7, 13, false, true}},
        {"docked: stays", {}, OddsDocked, std::nullopt, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DragState state = c.before;
        EXPECT_EQ(WindowMoved(state, OddsAt(c.window), Main, OddsOffset), c.position);
        EXPECT_EQ(state, c.after);
    }
}

// A whole drag as the window sees it: each mouse move places the window and, when it moved,
// the moved-while-active rule runs.
TEST(FloatingDock, DragsAsTheUserDoesThem) {
    const struct {
        const char* name;
        DragState start;
        Point window;
        std::vector<Point> cursor; // down at the first, moves through the others, up
        // Where the window stands after each move, any snap included, so there is one entry fewer
        // than in cursor.
        std::vector<Point> positions;
        DragState end;
    } cases[] = {
        {"tear off and drop clear",
         {},
         OddsDocked,
         {{850, 130}, {900, 130}, {880, 130}, {800, 300}, {700, 300}},
         {OddsDocked, OddsDocked, {793, 287}, {693, 287}},
         Torn()},
        {"tear off and drop back onto the main window",
         {},
         OddsDocked,
         {{850, 130}, {800, 130}, {1000, 200}, {1050, 200}},
         {{793, 117}, OddsDocked, OddsDocked},
         {}},
        {"a torn-off window dragged onto the main window snaps back at once, then tears off "
         "again once clear",
         Torn(),
         {500, 500},
         {{510, 510}, {1200, 150}, {1250, 150}, {400, 400}},
         {OddsDocked, OddsDocked, {390, 390}},
         Torn()},
        {"a press without a move changes nothing", {}, OddsDocked, {{850, 130}}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DragState state = c.start;
        Point at = c.window;
        MouseDown(state, c.cursor.front(), at);
        std::vector<Point> positions;
        for (std::size_t i = 1; i < c.cursor.size(); ++i) {
            const Point to = MouseMove(state, c.cursor[i], OddsAt(at), Main);
            // WindowMoved is asked only after a real change of place. In the second case the
            // cursor at (1000, 200) puts the window at (993, 187), over the main window, and it
            // snaps to (843, 117). The next move to (1050, 200) would still overlap, so MouseMove
            // returns the same corner and this step is skipped.
            if (to != at) {
                at = to;
                // It must see the new place, so at is updated first. A snapped position then
                // replaces it and becomes the window's corner for the next MouseMove, though the
                // grab still dates from the press.
                if (const auto back = WindowMoved(state, OddsAt(at), Main, OddsOffset))
                    at = *back;
            }
            positions.push_back(at);
        }
        MouseUp(state);
        EXPECT_EQ(positions, c.positions);
        EXPECT_EQ(state, c.end);
    }
}

// Windows not listed keep the default flag, which is not docked; Flags({}) therefore stands for
// nothing docked.
DockedFlags Flags(std::initializer_list<Floating> docked) {
    DockedFlags flags;
    for (const Floating which : docked)
        flags.Set(which, true);
    return flags;
}

// Only the three windows with the shared offset displace each other, and only when the shown one
// is itself docked: with OwnGraph missing from the flags, showing it hides nothing. Odds and
// Statistics have places of their own and leave the rest alone.
TEST(FloatingDock, ExclusionOfWindowsSharingTheDockOffset) {
    using enum Floating;
    const struct {
        const char* name;
        Floating shown;
        DockedFlags docked;
        // Compared as a vector, so the order counts too. It does not follow the order in which the
        // flags were set: FullGraph with OwnGraph and then OpponentModeler set still yields
        // OpponentModeler first.
        std::vector<Floating> hidden;
    } cases[] = {
        {"own graph, opponent modeler docked",
         OwnGraph,
         Flags({OwnGraph, OpponentModeler}),
         {OpponentModeler}},
        {"own graph, full graph docked", OwnGraph, Flags({OwnGraph, FullGraph}), {FullGraph}},
        {"own graph, both others docked",
         OwnGraph,
         Flags({OwnGraph, OpponentModeler, FullGraph}),
         {OpponentModeler, FullGraph}},
        {"own graph torn off", OwnGraph, Flags({OpponentModeler, FullGraph}), {}},
        {"own graph, the others torn off", OwnGraph, Flags({OwnGraph, Odds, Statistics}), {}},
        {"full graph, opponent modeler docked",
         FullGraph,
         Flags({FullGraph, OpponentModeler}),
         {OpponentModeler}},
        {"full graph, own graph docked", FullGraph, Flags({FullGraph, OwnGraph}), {OwnGraph}},
        {"full graph, both others docked",
         FullGraph,
         Flags({FullGraph, OwnGraph, OpponentModeler}),
         {OpponentModeler, OwnGraph}},
        {"full graph torn off", FullGraph, Flags({OwnGraph, OpponentModeler}), {}},
        {"opponent modeler, full graph docked",
         OpponentModeler,
         Flags({OpponentModeler, FullGraph}),
         {FullGraph}},
        {"opponent modeler, own graph docked",
         OpponentModeler,
         Flags({OpponentModeler, OwnGraph}),
         {OwnGraph}},
        {"opponent modeler, both others docked",
         OpponentModeler,
         Flags({OpponentModeler, OwnGraph, FullGraph}),
         {FullGraph, OwnGraph}},
        {"opponent modeler torn off", OpponentModeler, Flags({OwnGraph, FullGraph}), {}},
        {"odds never hides another", Odds, Flags({Odds, OwnGraph, FullGraph, OpponentModeler}), {}},
        {"statistics never hides another",
         Statistics,
         Flags({Statistics, OwnGraph, FullGraph, OpponentModeler}),
         {}},
        {"a missing window counts as not docked", FullGraph, Flags({FullGraph}), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HiddenWhenShowing(c.shown, c.docked), c.hidden);
    }
}

// When the main window moves, each docked window gets a fresh place from the new rectangle and its
// own offset, so no earlier position is needed: odds go to 400 - 157 = 243 and 50 + 17 = 67.
// Torn-off windows are left out of the result altogether.
TEST(FloatingDock, CarryAlong) {
    using enum Floating;
    const Rect moved{400, 50, 312, 156};
    const struct {
        const char* name;
        DockedFlags docked;
        // The order is part of the expectation and differs from the order in which the flags are
        // set: FullGraph, OwnGraph, Odds, OpponentModeler, Statistics.
        std::vector<Carried> carried;
    } cases[] = {
        {"all docked, in carry order",
         Flags({Odds, OpponentModeler, FullGraph, OwnGraph, Statistics}),
         {{FullGraph, {406, 189}},
          {OwnGraph, {406, 189}},
          {Odds, {243, 67}},
          {OpponentModeler, {406, 189}},
          {Statistics, {695, 52}}}},
        {"torn-off windows stay",
         Flags({Odds, Statistics}),
         {{Odds, {243, 67}}, {Statistics, {695, 52}}}},
        {"none docked", Flags({}), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CarryAlong(moved, c.docked), c.carried);
    }
}

} // namespace
} // namespace veltrano::ui
