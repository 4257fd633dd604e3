#include "cards/TableRenderer.h"

#include <algorithm>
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

// The table's oval, the rail's outer edge; the felt is the part within FeltReach of it.
struct Oval {
    double cx;
    double cy;
    double rx;
    double ry;
};
constexpr double FeltReach = 0.9; // of the squared distance

Oval OvalOf(int top, int height) {
    return {TableWidth / 2.0, top + height / 2.0, TableWidth / 2.0 - 20, height / 2.0 - 40};
}

// An oval: the rail and the felt inside it, filled row by row.
void DrawTable(Image& image, int top, int height, const TableLook& look) {
    const Oval oval = OvalOf(top, height);
    const auto span = [&](double dy, double limit, Pixel colour, int y) {
        const double reach = limit - dy * dy;
        if (reach < 0)
            return;
        const double half = oval.rx * std::sqrt(reach);
        const int x0 = static_cast<int>(std::ceil(oval.cx - half - 0.5));
        const int x1 = static_cast<int>(std::floor(oval.cx + half - 0.5));
        image.Fill(x0, y, x1 - x0 + 1, 1, colour);
    };
    for (int y = top; y < top + height; ++y) {
        const double dy = (y + 0.5 - oval.cy) / oval.ry;
        span(dy, 1.0, look.rail, y);
        span(dy, FeltReach, look.felt, y);
    }
}

// The card back of a layout: the back colour crossed by a lattice of diagonals six pixels apart.
Image MakeBack(const CardLayout& layout) {
    Image back(layout.faceWidth, layout.faceHeight);
    for (int y = 0; y < back.height; ++y) {
        for (int x = 0; x < back.width; ++x) {
            const bool lattice = (x + y) % 6 == 0 || (x - y + 600) % 6 == 0;
            back.pixels[static_cast<std::size_t>(y) * back.width + x] =
                lattice ? layout.backPattern : layout.back;
        }
    }
    return back;
}

// Drawn once per family: every face-down card is a copy.
const Image& BackOf(RoomFamily family) {
    static const std::array<Image, 3> backs = {MakeBack(LayoutOf(RoomFamily::Prima)),
                                               MakeBack(LayoutOf(RoomFamily::Party)),
                                               MakeBack(LayoutOf(RoomFamily::Paradise))};
    return backs[static_cast<std::size_t>(family)];
}

using platform::Rect;

// The rectangle of x, y, width and height.
Rect Box(int x, int y, int w, int h) {
    return {x, y, x + w, y + h};
}

bool IsEmpty(const Rect& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

// The common part of two rectangles; an empty one has no width or no height.
Rect Intersect(const Rect& a, const Rect& b) {
    const Rect common = {std::max(a.left, b.left), std::max(a.top, b.top),
                         std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    return IsEmpty(common) ? Rect{} : common;
}

// The bounds of two rectangles.
Rect Unite(const Rect& a, const Rect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

Rect WholeOf(const Image& image) {
    return {0, 0, image.width, image.height};
}

// Drawing cut to a box of the image, so that a part of the table can be drawn again on its own
// with exactly the pixels a whole drawing gives there.
class Canvas {
public:
    Canvas(Image& image, const Rect& clip)
        : m_image(image), m_clip(Intersect(clip, WholeOf(image))) {}

    // Whether drawing inside r can change a pixel.
    bool Touches(const Rect& r) const { return !IsEmpty(Intersect(r, m_clip)); }

    void Fill(int x, int y, int w, int h, Pixel value) {
        const Rect box = Intersect(Box(x, y, w, h), m_clip);
        m_image.Fill(box.left, box.top, box.Width(), box.Height(), value);
    }
    // Copies source with its top-left corner at (x0, y0).
    void Draw(const Image& source, int x0, int y0) {
        const Rect box = Intersect(Box(x0, y0, source.width, source.height), m_clip);
        for (int y = box.top; y < box.bottom; ++y) {
            const Pixel* from = source.Row(y - y0) + (box.left - x0);
            std::copy(from, from + box.Width(), m_image.Row(y) + box.left);
        }
    }

private:
    Image& m_image;
    Rect m_clip;
};

void DrawFrame(Canvas& canvas, int left, int top, const CardLayout& layout) {
    canvas.Fill(left - 1, top - 1, layout.faceWidth + 2, layout.faceHeight + 2, layout.border);
}

// A face-up card: border, face, the deck's corner and a large suit symbol at the bottom right.
void DrawFaceUp(Canvas& canvas, int left, int top, const CardLayout& layout, const Image& corner) {
    DrawFrame(canvas, left, top, layout);
    canvas.Fill(left, top, layout.faceWidth, layout.faceHeight, layout.face);
    canvas.Draw(corner, left, top + layout.cornerRow);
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
                canvas.Fill(x0 + 2 * x, y0 + 2 * (y - symbolTop), 2, 2, p);
        }
    }
}

void DrawFaceDown(Canvas& canvas, int left, int top, const CardLayout& layout, const Image& back) {
    DrawFrame(canvas, left, top, layout);
    canvas.Draw(back, left, top);
}

// Where a scene's cards and action area lie: everything of the scene but its background.
class TablePlan {
public:
    explicit TablePlan(const TableScene& scene)
        : m_scene(scene), m_room(GeometryOf(scene.family)), m_layout(LayoutOf(scene.family)) {}

    // The faces of a seat's two cards: the second, drawn first, and the first over it.
    std::array<Anchor, 2> SeatFaces(int seat) const {
        const Anchor first = FaceAt(m_room.seats[seat]);
        return {Anchor{first.x + m_layout.secondCard.x, first.y + m_layout.secondCard.y}, first};
    }
    Anchor BoardFace(int k) const { return FaceAt(m_room.board[k]); }
    Rect ActionArea() const {
        const Anchor action =
            m_scene.family == RoomFamily::Party ? ActionPixelGoodLuck : ActionPixel;
        return Box(action.x - 35, m_scene.extraHeight + action.y - 11, 70, 22);
    }

    // The pixels a seat's cards cover; none for a seat without cards.
    Rect SeatBox(int seat) const {
        if (m_scene.seats[seat].shows == SeatShows::Nothing)
            return {};
        const auto [second, first] = SeatFaces(seat);
        return Unite(CardBox(second), CardBox(first));
    }
    Rect BoardBox(int k) const {
        return m_scene.board[k] == NoCardShown ? Rect{} : CardBox(BoardFace(k));
    }

    // The cards and the action area in the order a whole drawing lays them down, each over
    // the ones before.
    void Draw(Canvas& canvas) const {
        const ReferenceDeck& deck = LoadDeck(m_scene.deck);
        for (int s = 0; s < SeatCount; ++s) {
            const SeatHand& hand = m_scene.seats[s];
            if (hand.shows == SeatShows::Nothing || !canvas.Touches(SeatBox(s)))
                continue;
            const auto [second, first] = SeatFaces(s);
            // The second card lies under the first; only its corner side shows.
            if (hand.shows == SeatShows::FaceDown) {
                const Image& back = BackOf(m_scene.family);
                DrawFaceDown(canvas, second.x, second.y, m_layout, back);
                DrawFaceDown(canvas, first.x, first.y, m_layout, back);
                continue;
            }
            DrawFaceUp(canvas, second.x, second.y, m_layout, deck.corners[hand.left]);
            DrawFaceUp(canvas, first.x, first.y, m_layout, deck.corners[hand.right]);
        }
        for (int k = 0; k < BoardCards; ++k) {
            if (m_scene.board[k] == NoCardShown || !canvas.Touches(BoardBox(k)))
                continue;
            const Anchor face = BoardFace(k);
            DrawFaceUp(canvas, face.x, face.y, m_layout, deck.corners[m_scene.board[k]]);
        }
        const Rect action = ActionArea();
        canvas.Fill(action.left, action.top, action.Width(), action.Height(), m_scene.actionColour);
    }

private:
    Anchor FaceAt(Anchor a) const {
        return {a.x - m_layout.anchor.x, m_scene.extraHeight + a.y - m_layout.anchor.y};
    }
    // A card with its frame; the corner and the symbol lie on the face.
    Rect CardBox(Anchor face) const {
        return Box(face.x - 1, face.y - 1, m_layout.faceWidth + 2, m_layout.faceHeight + 2);
    }

    const TableScene& m_scene;
    const RoomGeometry& m_room;
    CardLayout m_layout;
};

// The title bar and the table, with no cards.
Image DrawBackground(RoomFamily family, int extraHeight) {
    const TableLook look = LookOf(family);
    Image image(TableWidth, GeometryOf(family).standardHeight + extraHeight, look.background);
    image.Fill(0, 0, TableWidth, extraHeight, look.titleBar);
    DrawTable(image, extraHeight, GeometryOf(family).standardHeight, look);
    return image;
}

bool SameBackground(const TableScene& a, const TableScene& b) {
    return a.family == b.family && a.extraHeight == b.extraHeight;
}

} // namespace

namespace {

// A scene of the family with every seat's cards and the whole board.
TableScene FullTable(RoomFamily family) {
    TableScene scene;
    scene.family = family;
    scene.seats.fill({SeatShows::FaceDown, NoCardShown, NoCardShown});
    scene.board.fill(0);
    return scene;
}

} // namespace

Rect SeatCardsBox(RoomFamily family, int seat) {
    return TablePlan(FullTable(family)).SeatBox(seat);
}

Rect BoardCardBox(RoomFamily family, int k) {
    return TablePlan(FullTable(family)).BoardBox(k);
}

Rect ActionAreaBox(RoomFamily family) {
    return TablePlan(FullTable(family)).ActionArea();
}

bool OnFelt(RoomFamily family, int x, int y) {
    const Oval oval = OvalOf(0, GeometryOf(family).standardHeight);
    const double dx = (x + 0.5 - oval.cx) / oval.rx;
    const double dy = (y + 0.5 - oval.cy) / oval.ry;
    return dx * dx + dy * dy <= FeltReach;
}

Image RenderTable(const TableScene& scene) {
    Image image = DrawBackground(scene.family, scene.extraHeight);
    Canvas canvas(image, WholeOf(image));
    TablePlan(scene).Draw(canvas);
    return image;
}

const Image& TableRenderer::Render(const TableScene& scene) {
    if (!m_scene || !SameBackground(*m_scene, scene) || m_scene->deck != scene.deck) {
        RenderAll(scene);
        return m_image;
    }
    // Every part whose drawing changed, where it was and where it is now.
    m_changed.clear();
    // A seat's cards lie where they lay: their part is drawn once.
    const auto change = [&](const Rect& box) {
        if (!IsEmpty(box) && std::ranges::find(m_changed, box) == m_changed.end())
            m_changed.push_back(box);
    };
    const TablePlan was(*m_scene);
    const TablePlan now(scene);
    for (int s = 0; s < SeatCount; ++s) {
        if (m_scene->seats[s] != scene.seats[s]) {
            change(was.SeatBox(s));
            change(now.SeatBox(s));
        }
    }
    for (int k = 0; k < BoardCards; ++k) {
        if (m_scene->board[k] != scene.board[k]) {
            change(was.BoardBox(k));
            change(now.BoardBox(k));
        }
    }
    if (m_scene->actionColour != scene.actionColour)
        change(now.ActionArea());
    for (const Rect& box : m_changed)
        Redraw(scene, box);
    m_scene = scene;
    return m_image;
}

void TableRenderer::RenderAll(const TableScene& scene) {
    if (!m_scene || !SameBackground(*m_scene, scene))
        m_background = DrawBackground(scene.family, scene.extraHeight);
    m_image = m_background;
    Canvas canvas(m_image, WholeOf(m_image));
    TablePlan(scene).Draw(canvas);
    m_changed.assign(1, WholeOf(m_image));
    m_scene = scene;
}

// The background under the box, then every card and the action area over it, cut to the box.
void TableRenderer::Redraw(const TableScene& scene, const Rect& box) {
    const Rect cut = Intersect(box, WholeOf(m_image));
    for (int y = cut.top; y < cut.bottom; ++y) {
        const Pixel* from = m_background.Row(y) + cut.left;
        std::copy(from, from + cut.Width(), m_image.Row(y) + cut.left);
    }
    Canvas canvas(m_image, cut);
    TablePlan(scene).Draw(canvas);
}

} // namespace veltrano::cards
