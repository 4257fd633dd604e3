#pragma once

namespace veltrano::capture {

// A point in screen pixels.
struct ScreenPoint {
    int x = 0;
    int y = 0;
    bool operator==(const ScreenPoint&) const = default;
};

// Where the mouse grabbed a window: the cursor's offset from the window's top-left corner.
ScreenPoint GrabOffset(ScreenPoint cursor, ScreenPoint topLeft);

// The window's top-left corner while it is dragged with the given grab offset. An axis whose
// offset is 0 or below keeps the window where it is on that axis, so a press exactly on the
// window's left edge never moves it sideways; the offsets are 0 when no drag is going on.
ScreenPoint DraggedTopLeft(ScreenPoint cursor, ScreenPoint grab, ScreenPoint topLeft);

// The ticker's left edge while it is dragged: the cursor minus where it grabbed the ticker
// (cursor x at the press minus the ticker's left then).
int TickerGrab(int cursorX, int tickerLeft);
int DraggedTickerLeft(int cursorX, int grab);

} // namespace veltrano::capture
