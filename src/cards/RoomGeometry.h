#pragma once

#include "capture/CaptureState.h"

#include <array>
#include <string_view>

namespace veltrano::cards {

// A point of the captured table image.
struct Anchor {
    int x = 0;
    int y = 0;
    bool operator==(const Anchor&) const = default;
};

inline constexpr int SeatCount = 10;
inline constexpr int BoardCards = 5;

// How far an edge search goes: the pixel this far from the start is examined but not passed.
inline constexpr int EdgeSearchLimit = 40;

// Where a room family's client draws its table, in pixels of the captured image.
struct RoomGeometry {
    int standardHeight;          // the window's height without a taller title bar
    std::string_view seatMarker; // colour text at the anchor of the user's seat
    int stepX;                   // +1 scans rightwards, -1 leftwards
    int stepY;                   // +1 scans downwards, -1 upwards
    int correctionX;             // added to the x where a row scan stops
    int correctionY;             // added to the y where a column scan stops
    // The second hole card. By scan (Prima): x by a row scan from (seat x + secondCard.x,
    // seat y), y as the first card's. Otherwise the first card's position plus secondCard.
    bool secondCardByScan;
    Anchor secondCard;
    std::array<Anchor, BoardCards> board;
    std::array<Anchor, SeatCount> seats; // seats 1..10 at 0..9
};

const RoomGeometry& GeometryOf(capture::RoomFamily family);

// The watched pixel of the table's action area: ActionPixelGoodLuck when the table title holds
// "Good Luck", ActionPixel otherwise.
inline constexpr Anchor ActionPixel = {409, 441};
inline constexpr Anchor ActionPixelGoodLuck = {309, 487};

} // namespace veltrano::cards
