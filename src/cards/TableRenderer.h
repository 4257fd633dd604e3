#pragma once

#include "capture/CaptureState.h"
#include "cards/Decks.h"
#include "cards/Image.h"
#include "cards/RoomGeometry.h"

#include <array>

namespace veltrano::cards {

// A card place with nothing in it.
inline constexpr int NoCardShown = -1;

enum class SeatShows { Nothing, FaceDown, FaceUp };

// What a seat shows: no cards, two card backs, or two cards face up (card-name indexes 0..51;
// `left` is read into slot 1, `right` into slot 2).
struct SeatHand {
    SeatShows shows = SeatShows::Nothing;
    int left = NoCardShown;
    int right = NoCardShown;
};

// A moment at a table, as the room's client would draw it.
struct TableScene {
    capture::RoomFamily family = capture::RoomFamily::Prima;
    Deck deck = Deck::Prima;
    std::array<SeatHand, SeatCount> seats{}; // seats 1..10 at 0..9
    std::array<int, BoardCards> board = {NoCardShown, NoCardShown, NoCardShown, NoCardShown,
                                         NoCardShown}; // left to right
    Pixel actionColour = Rgb(200, 160, 40);            // the action area's button
    int extraHeight = 0; // title-bar rows above the table, beyond the standard height
};

// The width of a room's table window.
inline constexpr int TableWidth = 800;

// The table window's pixels: TableWidth × (standard height + extraHeight). Face-up cards show
// the deck's corners where the card reader's edge search finds them; their faces carry the
// room's seat marker colour at the seat anchor.
Image RenderTable(const TableScene& scene);

} // namespace veltrano::cards
