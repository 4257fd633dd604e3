/*
 * Keeps a dragged thing under the mouse by subtraction: the offset taken at the press is
 * subtracted from each later cursor position, so grabbing left edge 100 at 110 puts it at 140 for
 * cursor 150.
 */
#include "capture/WindowDrag.h"

namespace veltrano::capture {

ScreenPoint GrabOffset(ScreenPoint cursor, ScreenPoint topLeft) {
    return {cursor.x - topLeft.x, cursor.y - topLeft.y};
}

ScreenPoint DraggedTopLeft(ScreenPoint cursor, ScreenPoint grab, ScreenPoint topLeft) {
    ScreenPoint moved = topLeft;
    if (grab.x > 0)
        moved.x = cursor.x - grab.x;
    if (grab.y > 0)
        moved.y = cursor.y - grab.y;
    return moved;
}

int TickerGrab(int cursorX, int tickerLeft) {
    return cursorX - tickerLeft;
}

int DraggedTickerLeft(int cursorX, int grab) {
    return cursorX - grab;
}

} // namespace veltrano::capture
