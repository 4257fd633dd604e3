#include "cards/TableRenderer.h"

#include "support/RoomFamilies.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace veltrano::cards {
namespace {

using capture::RoomFamily;
using platform::Rect;

// The same rectangle written pixel by pixel, each pixel checked against the image's edges.
Image FilledPixelByPixel(Image image, int x0, int y0, int w, int h, Pixel value) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            image.Set(x, y, value);
    return image;
}

Image DrawnPixelByPixel(Image image, const Image& source, int x0, int y0) {
    for (int y = 0; y < source.height; ++y)
        for (int x = 0; x < source.width; ++x)
            image.Set(x0 + x, y0 + y, source.At(x, y));
    return image;
}

// A source whose every pixel differs, so a shifted copy shows.
Image Numbered(int width, int height) {
    Image image(width, height);
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = static_cast<Pixel>(i + 1);
    return image;
}

TEST(ImageDrawing, FillAndDrawCutAtTheEdgesAsPixelByPixelWritingDoes) {
    struct Case {
        int x, y, w, h;
    };
    const Case cases[] = {
        {2, 3, 4, 5},  {0, 0, 12, 9}, {-3, 2, 6, 4}, {9, 7, 8, 8},     {-5, -5, 30, 30},
        {11, 8, 1, 1}, {12, 0, 3, 3}, {0, 9, 3, 3},  {-4, 0, 4, 9},    {3, 3, 0, 4},
        {3, 3, 4, 0},  {3, 3, -2, 4}, {3, 3, 4, -1}, {-20, -20, 5, 5}, {5, -2, 2, 3},
    };
    const Image canvas(12, 9, Rgb(10, 20, 30));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " " + std::to_string(c.w) +
                     "x" + std::to_string(c.h));
        Image filled = canvas;
        filled.Fill(c.x, c.y, c.w, c.h, Rgb(200, 0, 0));
        EXPECT_EQ(filled, FilledPixelByPixel(canvas, c.x, c.y, c.w, c.h, Rgb(200, 0, 0)));
        if (c.w <= 0 || c.h <= 0)
            continue;
        const Image source = Numbered(c.w, c.h);
        Image drawn = canvas;
        drawn.Draw(source, c.x, c.y);
        EXPECT_EQ(drawn, DrawnPixelByPixel(canvas, source, c.x, c.y));
    }
}

// The decks a family's client draws with.
std::vector<Deck> DecksOf(RoomFamily family) {
    switch (family) {
    case RoomFamily::Party:
        return {Deck::Party, Deck::Party4Color, Deck::Empire, Deck::Multi4Color, Deck::PartyNet};
    case RoomFamily::Paradise:
        return {Deck::Paradise};
    case RoomFamily::Prima:
        break;
    }
    return {Deck::Prima, Deck::Prima4Color, Deck::Expekt, Deck::Expekt4Color};
}

// Random scenes, each a few changes away from the one before, as a hand goes on: seats get,
// show or lose their cards, board cards come or the board is cleared, the action area
// changes; now and then the deck, the title bar's height or the room changes.
class SceneWalk {
public:
    SceneWalk(RoomFamily family, unsigned seed) : m_random(seed) { m_scene.family = family; }

    const TableScene& Next() {
        const int changes = Between(1, 4);
        for (int i = 0; i < changes; ++i)
            ChangeOne();
        return m_scene;
    }

private:
    int Between(int low, int high) { return std::uniform_int_distribution(low, high)(m_random); }
    int AnyCard() { return Between(0, DeckCards - 1); }

    void ChangeOne() {
        const int what = Between(0, 99);
        if (what < 45) {
            SeatHand& seat = m_scene.seats[static_cast<std::size_t>(Between(0, SeatCount - 1))];
            seat.shows = static_cast<SeatShows>(Between(0, 2));
            seat.left = seat.shows == SeatShows::FaceUp ? AnyCard() : NoCardShown;
            seat.right = seat.shows == SeatShows::FaceUp ? AnyCard() : NoCardShown;
        } else if (what < 70) {
            m_scene.board[static_cast<std::size_t>(Between(0, BoardCards - 1))] =
                Between(0, 3) == 0 ? NoCardShown : AnyCard();
        } else if (what < 75) {
            m_scene.board.fill(NoCardShown);
        } else if (what < 90) {
            static constexpr std::array<Pixel, 3> Colours = {Rgb(200, 160, 40), Rgb(210, 170, 50),
                                                             Rgb(30, 30, 200)};
            m_scene.actionColour = Colours[static_cast<std::size_t>(Between(0, 2))];
        } else if (what < 95) {
            const std::vector<Deck> decks = DecksOf(m_scene.family);
            m_scene.deck = decks[static_cast<std::size_t>(Between(0, int(decks.size()) - 1))];
        } else if (what < 98) {
            m_scene.extraHeight = std::array{0, 7, 30}[static_cast<std::size_t>(Between(0, 2))];
        } else {
            m_scene.family = veltrano::test::RoomFamilies[static_cast<std::size_t>(Between(0, 2))];
            m_scene.deck = DecksOf(m_scene.family).front();
        }
    }

    std::mt19937 m_random;
    TableScene m_scene;
};

bool Inside(const std::vector<Rect>& rects, int x, int y) {
    for (const Rect& r : rects) {
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom)
            return true;
    }
    return false;
}

// How many pixels differ between two images of one size outside the rectangles.
int ChangedOutside(const Image& before, const Image& after, const std::vector<Rect>& rects) {
    int changed = 0;
    for (int y = 0; y < after.height; ++y) {
        for (int x = 0; x < after.width; ++x) {
            if (after.At(x, y) != before.At(x, y) && !Inside(rects, x, y))
                ++changed;
        }
    }
    return changed;
}

// Every scene drawn on the last one's image gives the whole drawing of it, and every pixel
// that changed lies in a part the renderer reports: the practice client copies only those.
TEST(TableRenderer, EachSceneGivesTheWholeDrawingOfIt) {
    for (RoomFamily family : veltrano::test::RoomFamilies) {
        for (unsigned seed = 1; seed <= 2; ++seed) {
            SceneWalk walk(family, seed * 7919 + static_cast<unsigned>(family));
            TableRenderer renderer;
            Image before;
            for (int step = 0; step < 80; ++step) {
                const TableScene& scene = walk.Next();
                const Image& image = renderer.Render(scene);
                const Image whole = RenderTable(scene);
                SCOPED_TRACE("family " + std::to_string(static_cast<int>(family)) + " seed " +
                             std::to_string(seed) + " step " + std::to_string(step));
                ASSERT_EQ(image.width, whole.width);
                ASSERT_EQ(image.height, whole.height);
                ASSERT_TRUE(image.pixels == whole.pixels);
                if (before.width != image.width || before.height != image.height) {
                    EXPECT_EQ(renderer.Changed(),
                              (std::vector<Rect>{{0, 0, image.width, image.height}}));
                } else {
                    EXPECT_EQ(ChangedOutside(before, image, renderer.Changed()), 0);
                }
                before = image;
            }
        }
    }
}

// Everything a seat's cards, a board card or the action area draw lies in its box, which the
// practice window keeps clear of its marks; the felt is where the table is green.
TEST(TableRenderer, CardsStayInTheirBoxes) {
    for (RoomFamily family : veltrano::test::RoomFamilies) {
        SCOPED_TRACE(static_cast<int>(family));
        TableScene empty;
        empty.family = family;
        const Image bare = RenderTable(empty);
        for (int s = 0; s < SeatCount; ++s) {
            for (const SeatShows shows : {SeatShows::FaceUp, SeatShows::FaceDown}) {
                TableScene scene = empty;
                scene.seats[static_cast<std::size_t>(s)] = {shows, 51, 12};
                EXPECT_EQ(ChangedOutside(bare, RenderTable(scene), {SeatCardsBox(family, s)}), 0)
                    << "seat " << s;
            }
        }
        for (int k = 0; k < BoardCards; ++k) {
            TableScene scene = empty;
            scene.board[static_cast<std::size_t>(k)] = 51;
            EXPECT_EQ(ChangedOutside(bare, RenderTable(scene), {BoardCardBox(family, k)}), 0)
                << "board " << k;
        }
        TableScene action = empty;
        action.actionColour = Rgb(1, 2, 3);
        EXPECT_EQ(ChangedOutside(bare, RenderTable(action), {ActionAreaBox(family)}), 0);

        const Pixel felt = bare.At(TableWidth / 2, bare.height / 2);
        int disagree = 0;
        for (int y = 0; y < bare.height; ++y) {
            for (int x = 0; x < bare.width; ++x) {
                if (!Inside({ActionAreaBox(family)}, x, y))
                    disagree += OnFelt(family, x, y) == (bare.At(x, y) == felt) ? 0 : 1;
            }
        }
        EXPECT_EQ(disagree, 0);
    }
}

// A scene drawn again unchanged changes nothing; one change is reported as a part of the
// table, not the whole window.
TEST(TableRenderer, ReportsOnlyWhatChanged) {
    TableScene scene;
    scene.deck = Deck::Expekt;
    scene.seats[2] = {SeatShows::FaceDown, NoCardShown, NoCardShown};
    TableRenderer renderer;
    const Image& first = renderer.Render(scene);
    EXPECT_EQ(renderer.Changed(), (std::vector<Rect>{{0, 0, first.width, first.height}}));

    renderer.Render(scene);
    EXPECT_TRUE(renderer.Changed().empty());

    scene.board[0] = 12;
    renderer.Render(scene);
    ASSERT_EQ(renderer.Changed().size(), 1u);
    const Rect card = renderer.Changed().front();
    EXPECT_LT(card.Width() * card.Height(), first.width * first.height / 50);
}

} // namespace
} // namespace veltrano::cards
