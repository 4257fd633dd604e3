/*
 * Works out, on plain rectangles, where floating windows go around the main window; callers get
 * positions back and do the moving themselves. A drag goes through MouseDown, MouseMove with
 * WindowMoved, and MouseUp, which share one DragState. Tearing off clears both flags at once,
 * while a snap back sets `docked` and leaves `keepDocked` to the release. CarryAlong combines
 * DockOffset and DockPosition to place the docked windows for a given main window rectangle.
 */
#include "ui/FloatingDock.h"

#include <algorithm>

namespace veltrano::ui {

bool Overlaps(const Rect& a, const Rect& b) {
    return a.left < b.Right() && b.left < a.Right() && a.top < b.Bottom() && b.top < a.Bottom();
}

Point DockPosition(const Rect& mainWindow, Point dockOffset) {
    return {mainWindow.left + dockOffset.x, mainWindow.top + dockOffset.y};
}

Point OnScreen(Point topLeft, int width, int height, const Rect& screen) {
    Point at = topLeft;
    // The left and top limits are applied last so that they win for an oversized window: at width
    // 900 on a screen from 0 to 800, min gives at most -100 and max brings it back to 0.
    at.x = std::max(std::min(at.x, screen.Right() - width), screen.left);
    at.y = std::max(std::min(at.y, screen.Bottom() - height), screen.top);
    return at;
}

Point DockPositionOnScreen(const Rect& mainWindow, Point dockOffset, int width, int height,
                           const Rect& screen) {
    Point at = DockPosition(mainWindow, dockOffset);
    // Leaving the screen at the top or bottom does not cause mirroring. With a main window from
    // 100 to 500 and a window 150 wide at -57, the right edge 93 leaves a gap of 7, so the
    // mirrored left edge is 500 + 7 = 507.
    if (at.x < screen.left || at.x + width > screen.Right()) {
        // The same gap between the two windows, on the main window's other side.
        const Point mirrored{at.x + width <= mainWindow.left + mainWindow.width / 2
                                 ? mainWindow.Right() + (mainWindow.left - (at.x + width))
                                 : mainWindow.left - (at.x - mainWindow.Right()) - width,
                             at.y};
        // If the other side has no room either, the dock position is kept and OnScreen pushes it
        // inwards, possibly over the main window.
        if (mirrored.x >= screen.left && mirrored.x + width <= screen.Right())
            at = mirrored;
    }
    return OnScreen(at, width, height, screen);
}

Point DockOffset(Floating which) {
    switch (which) {
    case Floating::Odds:
        return {-157, 17};
    case Floating::Statistics:
        return {295, 2};
    case Floating::OpponentModeler:
    case Floating::FullGraph:
    case Floating::OwnGraph:
        break;
    }
    return {6, 139};
}

const char* ClassName(Floating which) {
    switch (which) {
    case Floating::Odds:
        return "Toddswnd";
    case Floating::OpponentModeler:
        return "Topponentswnd";
    case Floating::FullGraph:
        return "Tfullgraphwnd";
    case Floating::OwnGraph:
        return "Tmygraphwnd";
    case Floating::Statistics:
        break;
    }
    return "Tstatswnd";
}

void MouseDown(DragState& state, Point cursor, Point windowTopLeft) {
    state.grabX = cursor.x - windowTopLeft.x;
    state.grabY = cursor.y - windowTopLeft.y;
}

void MouseUp(DragState& state) {
    state.keepDocked = state.docked;
    state.grabX = 0;
    state.grabY = 0;
}

Point MouseMove(DragState& state, Point cursor, const Rect& window, const Rect& mainWindow) {
    const Rect wouldBe{cursor.x - state.grabX, cursor.y - state.grabY, window.width, window.height};
    Point position = window.TopLeft();
    if (state.grabX > 0 && !state.docked)
        position.x = wouldBe.left;
    if (state.grabY > 0 && !state.docked)
        position.y = wouldBe.top;
    // The docked window stood still until now, so it jumps the whole distance the cursor has
    // covered since the grab.
    if (state.docked && state.grabX > 0 && state.grabY > 0 && !Overlaps(wouldBe, mainWindow)) {
        position = wouldBe.TopLeft();
        state.docked = false;
        state.keepDocked = false;
    }
    return position;
}

std::optional<Point> WindowMoved(DragState& state, const Rect& window, const Rect& mainWindow,
                                 Point dockOffset) {
    if (state.keepDocked || !Overlaps(window, mainWindow))
        return std::nullopt;
    // `keepDocked` stays clear until MouseUp, so after a snap in mid-drag MouseMove already treats
    // the window as docked, while rules that read `keepDocked` do not yet.
    state.docked = true;
    return DockPosition(mainWindow, dockOffset);
}

std::vector<Floating> HiddenWhenShowing(Floating shown, const DockedFlags& docked) {
    std::vector<Floating> others;
    switch (shown) {
    case Floating::OwnGraph:
        others = {Floating::OpponentModeler, Floating::FullGraph};
        break;
    case Floating::FullGraph:
        others = {Floating::OpponentModeler, Floating::OwnGraph};
        break;
    case Floating::OpponentModeler:
        others = {Floating::FullGraph, Floating::OwnGraph};
        break;
    case Floating::Odds:
    case Floating::Statistics:
        return {};
    }
    std::vector<Floating> hidden;
    if (!docked[shown])
        return hidden;
    for (const Floating other : others) {
        if (docked[other])
            hidden.push_back(other);
    }
    return hidden;
}

std::vector<Carried> CarryAlong(const Rect& mainWindow, const DockedFlags& docked) {
    std::vector<Carried> carried;
    for (const Floating which : CarryOrder) {
        if (docked[which])
            carried.push_back({which, DockPosition(mainWindow, DockOffset(which))});
    }
    return carried;
}

} // namespace veltrano::ui
