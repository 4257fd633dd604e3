#include "cards/TableRenderer.h"

#include <cmath>

namespace veltrano::cards {

namespace {

using capture::RoomFamily;

// How a room's client draws a card, in table pixels. The seat or board anchor falls on the
// face at `anchor`, where the edge search starts; the rows and columns it walks to the card's
// border are plain face.
struct CardLayout {
    int faceWidth;
    int faceHeight;
    Anchor anchor;     // anchor point within the face
    int cornerRow;     // face row of the corner's top
    Anchor secondCard; // the second hole card's face relative to the first
    Pixel face;
    Pixel border;
    Pixel back;
    Pixel backPattern;
};

struct TableLook {
    Pixel background;
    Pixel rail;
    Pixel felt;
    Pixel titleBar;
};

CardLayout LayoutOf(RoomFamily family) {
    switch (family) {
    case RoomFamily::Party:
        return {53,
                70,
                {40, 30},
                3,
                {-17, -2},
                Rgb(0xFF, 0xFF, 0xFF),
                Rgb(70, 70, 70),
                Rgb(150, 20, 30),
                Rgb(196, 60, 70)};
    case RoomFamily::Paradise:
        return {48,
                64,
                {34, 26},
                3,
                {-16, -2},
                Rgb(0xFF, 0xFF, 0xFF),
                Rgb(60, 60, 80),
                Rgb(20, 90, 60),
                Rgb(190, 160, 70)};
    case RoomFamily::Prima:
        break;
    }
    return {46,
            80,
            {14, 60},
            0,
            {-30, 0},
            Rgb(0xFE, 0xFE, 0xFE),
            Rgb(90, 90, 90),
            Rgb(30, 50, 120),
            Rgb(70, 100, 170)};
}

TableLook LookOf(RoomFamily family) {
    switch (family) {
    case RoomFamily::Party:
        return {Rgb(24, 24, 40), Rgb(90, 50, 20), Rgb(10, 96, 44), Rgb(0, 84, 166)};
    case RoomFamily::Paradise:
        return {Rgb(30, 20, 16), Rgb(120, 90, 40), Rgb(20, 70, 120), Rgb(90, 40, 20)};
    case RoomFamily::Prima:
        break;
    }
    return {Rgb(40, 40, 40), Rgb(60, 40, 30), Rgb(24, 110, 64), Rgb(10, 36, 106)};
}

// An oval: the rail and the felt inside it, filled row by row.
void DrawTable(Image& image, int top, int height, const TableLook& look) {
    const double cx = TableWidth / 2.0;
    const double cy = top + height / 2.0;
    const double rx = TableWidth / 2.0 - 20;
    const double ry = height / 2.0 - 40;
    const auto span = [&](double dy, double limit, Pixel colour, int y) {
        const double reach = limit - dy * dy;
        if (reach < 0)
            return;
        const double half = rx * std::sqrt(reach);
        const int x0 = static_cast<int>(std::ceil(cx - half - 0.5));
        const int x1 = static_cast<int>(std::floor(cx + half - 0.5));
        image.Fill(x0, y, x1 - x0 + 1, 1, colour);
    };
    for (int y = top; y < top + height; ++y) {
        const double dy = (y + 0.5 - cy) / ry;
        span(dy, 1.0, look.rail, y);
        span(dy, 0.9, look.felt, y);
    }
}

void DrawFrame(Image& image, int left, int top, const CardLayout& layout) {
    image.Fill(left - 1, top - 1, layout.faceWidth + 2, layout.faceHeight + 2, layout.border);
}

// A face-up card: border, face, the deck's corner and a large suit symbol at the bottom right.
void DrawFaceUp(Image& image, int left, int top, const CardLayout& layout, const Image& corner) {
    DrawFrame(image, left, top, layout);
    image.Fill(left, top, layout.faceWidth, layout.faceHeight, layout.face);
    image.Draw(corner, left, top + layout.cornerRow);
    // The corner's suit symbol, twice as large, where no edge search passes (column 0 is left
    // out: some decks draw a rule there).
    const Pixel paper = corner.At(CornerWidth - 1, CornerHeight - 1);
    const int symbolTop = 17;
    const int x0 = left + layout.faceWidth - 2 * CornerWidth - 3;
    const int y0 = top + layout.faceHeight - 2 * (CornerHeight - symbolTop) - 3;
    for (int y = symbolTop; y < CornerHeight; ++y) {
        for (int x = 1; x < CornerWidth; ++x) {
            const Pixel p = corner.At(x, y);
            if (p != paper)
                image.Fill(x0 + 2 * x, y0 + 2 * (y - symbolTop), 2, 2, p);
        }
    }
}

void DrawFaceDown(Image& image, int left, int top, const CardLayout& layout) {
    DrawFrame(image, left, top, layout);
    for (int y = 0; y < layout.faceHeight; ++y) {
        for (int x = 0; x < layout.faceWidth; ++x) {
            const bool lattice = (x + y) % 6 == 0 || (x - y + 600) % 6 == 0;
            image.Set(left + x, top + y, lattice ? layout.backPattern : layout.back);
        }
    }
}

} // namespace

Image RenderTable(const TableScene& scene) {
    const RoomGeometry& room = GeometryOf(scene.family);
    const CardLayout layout = LayoutOf(scene.family);
    const TableLook look = LookOf(scene.family);
    const int top = scene.extraHeight;
    Image image(TableWidth, room.standardHeight + top, look.background);
    image.Fill(0, 0, TableWidth, top, look.titleBar);
    DrawTable(image, top, room.standardHeight, look);

    const ReferenceDeck& deck = LoadDeck(scene.deck);
    const auto faceAt = [&](Anchor a) {
        return Anchor{a.x - layout.anchor.x, top + a.y - layout.anchor.y};
    };

    for (int s = 0; s < SeatCount; ++s) {
        const SeatHand& hand = scene.seats[s];
        if (hand.shows == SeatShows::Nothing)
            continue;
        const Anchor first = faceAt(room.seats[s]);
        const Anchor second = {first.x + layout.secondCard.x, first.y + layout.secondCard.y};
        // The second card lies under the first; only its corner side shows.
        if (hand.shows == SeatShows::FaceDown) {
            DrawFaceDown(image, second.x, second.y, layout);
            DrawFaceDown(image, first.x, first.y, layout);
            continue;
        }
        DrawFaceUp(image, second.x, second.y, layout, deck.corners[hand.left]);
        DrawFaceUp(image, first.x, first.y, layout, deck.corners[hand.right]);
    }
    for (int k = 0; k < BoardCards; ++k) {
        if (scene.board[k] == NoCardShown)
            continue;
        const Anchor face = faceAt(room.board[k]);
        DrawFaceUp(image, face.x, face.y, layout, deck.corners[scene.board[k]]);
    }

    const Anchor action = scene.family == RoomFamily::Party ? ActionPixelGoodLuck : ActionPixel;
    image.Fill(action.x - 35, top + action.y - 11, 70, 22, scene.actionColour);
    return image;
}

} // namespace veltrano::cards
