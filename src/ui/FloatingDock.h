#pragma once

#include <array>
#include <optional>
#include <vector>

namespace veltrano::ui {

// The floating windows by the main window's button that opens them (wndbutton1..5).
enum class Floating { Odds = 1, OpponentModeler = 2, FullGraph = 3, OwnGraph = 4, Statistics = 5 };

// A screen position in pixels.
struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

// A screen rectangle: its top-left corner and its size in pixels. Right and bottom are the
// first column and row outside it.
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int Right() const { return left + width; }
    int Bottom() const { return top + height; }
    Point TopLeft() const { return {left, top}; }
    bool operator==(const Rect&) const = default;
};

// Strict overlap: rectangles that only touch at an edge do not overlap.
bool Overlaps(const Rect& a, const Rect& b);

// Where a docked window sits: the main window's top-left corner plus the window's dock offset.
Point DockPosition(const Rect& mainWindow, Point dockOffset);

// A window's top-left corner moved as little as needed for a window of that size to lie within
// the screen's available area; a window larger than the area keeps its top-left corner on it,
// so that its title bar stays within reach.
Point OnScreen(Point topLeft, int width, int height, const Rect& screen);

// Where a window of that size docks on the screen: at its dock position, or, when that would
// leave the screen sideways, at the same distance on the main window's other side; then
// OnScreen.
Point DockPositionOnScreen(const Rect& mainWindow, Point dockOffset, int width, int height,
                           const Rect& screen);

// A floating window's dock offset from the main window's top-left corner: odds (-157, 17),
// opponent modeler, full graph and own graph (6, 139), statistics (295, 2).
Point DockOffset(Floating which);

// The object name of a floating window's class (`Toddswnd`, `Tstatswnd`, ...).
const char* ClassName(Floating which);

// The order in which the main window carries its docked windows along: full graph, own graph,
// odds, opponent modeler, statistics.
inline constexpr std::array<Floating, 5> CarryOrder{Floating::FullGraph, Floating::OwnGraph,
                                                    Floating::Odds, Floating::OpponentModeler,
                                                    Floating::Statistics};

// One floating window's drag state. Grab x and y are where the mouse took the window, relative
// to its top-left corner, 0 when no drag is going on. A docked window sits at its dock offset
// and does not follow the mouse; keep docked is the docked flag as it was when the mouse button
// was last released, and is what the main window's rules read.
struct DragState {
    int grabX = 0;
    int grabY = 0;
    bool docked = true;
    bool keepDocked = true;
    bool operator==(const DragState&) const = default;
};

// Mouse button down on the window's skin: the grab is the cursor's offset from the window's
// top-left corner.
void MouseDown(DragState& state, Point cursor, Point windowTopLeft);

// Mouse button up: keep docked takes the docked flag and the grab ends.
void MouseUp(DragState& state);

// Mouse move: the window's new top-left corner (its old one when it stays). A torn-off window
// follows the cursor on each axis whose grab is above 0; a docked window stays until the
// rectangle it would occupy at cursor - grab is clear of the main window, then jumps there and
// is torn off (docked and keep docked cleared). `window` is the window's current rectangle.
Point MouseMove(DragState& state, Point cursor, const Rect& window, const Rect& mainWindow);

// The window was moved while it is the active window: when keep docked is clear and the window
// overlaps the main window it snaps back to its dock position and is docked again; the new
// top-left corner then, nothing otherwise.
std::optional<Point> WindowMoved(DragState& state, const Rect& window, const Rect& mainWindow,
                                 Point dockOffset);

// A window as the main window's rules see it: whether it exists and its keep-docked flag.
struct DockedFlags {
    std::array<bool, 6> keepDocked{}; // by Floating, index 0 unused; false for a missing window
    bool operator[](Floating which) const { return keepDocked[static_cast<int>(which)]; }
    void Set(Floating which, bool docked) { keepDocked[static_cast<int>(which)] = docked; }
};

// The windows to hide when `shown` is shown, in the order they are hidden; the main window shows
// each one's button again. The own graph, the full graph and the opponent modeler share the dock
// offset (6, 139): showing one of them while it is docked hides each other one that is docked.
std::vector<Floating> HiddenWhenShowing(Floating shown, const DockedFlags& docked);

// Where the main window, now at `mainWindow`, carries its docked windows: one entry per window
// whose keep-docked flag is set, in carry order, each at its dock position.
struct Carried {
    Floating which;
    Point position;
    bool operator==(const Carried&) const = default;
};
std::vector<Carried> CarryAlong(const Rect& mainWindow, const DockedFlags& docked);

} // namespace veltrano::ui
