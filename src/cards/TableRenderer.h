#pragma once

#include "capture/CaptureState.h"
#include "cards/Decks.h"
#include "cards/Image.h"
#include "cards/RoomGeometry.h"

#include <array>
#include <optional>
#include <vector>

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
    bool operator==(const SeatHand&) const = default;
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

// Where a family's client draws at a table with no taller title bar (left, top, right, bottom):
// a seat's two cards (seat 0..SeatCount-1), a board card (0..BoardCards-1) and the action area,
// frames included. The cards' corners, which the card reader reads, lie inside.
platform::Rect SeatCardsBox(capture::RoomFamily family, int seat);
platform::Rect BoardCardBox(capture::RoomFamily family, int k);
platform::Rect ActionAreaBox(capture::RoomFamily family);
// Whether the pixel lies on the felt, inside the table's rail.
bool OnFelt(capture::RoomFamily family, int x, int y);

// Draws the scenes of one table window one after another, keeping the last image: only the
// cards and the action area that changed since the previous scene are drawn again, with what
// lies under and over them, so the image is always the one RenderTable gives for the scene.
class TableRenderer {
public:
    // The table's image for the scene, valid until the next call.
    const Image& Render(const TableScene& scene);
    // The parts of the image (left, top, right, bottom) the last Render changed; they may
    // overlap. All of it after the first scene or a change of family, deck or height.
    const std::vector<platform::Rect>& Changed() const { return m_changed; }

private:
    void RenderAll(const TableScene& scene);
    void Redraw(const TableScene& scene, const platform::Rect& box);

    std::optional<TableScene> m_scene; // the scene m_image shows
    Image m_image;
    Image m_background; // the title bar and the table of m_scene's family and height
    std::vector<platform::Rect> m_changed;
};

} // namespace veltrano::cards
