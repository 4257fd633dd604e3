/*
 * Rasterises card corners by testing a grid of sample points in each pixel against geometric
 * shapes. DrawCorner takes a deck's colours and measurements from StyleOf, decodes the card's name
 * into rank and suit, and paints the background and trim. It then turns the unit-box strokes of
 * RankStrokes into pixel segments, counts the samples that fall on a stroke or inside the suit
 * symbol, and blends the suit colour in by that share. DrawDeckStrip repeats this for each card of
 * the deck. The functions keep no state between calls, so a corner depends on its deck and card
 * index.
 */
#include "cards/generator/DeckArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace veltrano::cards {

namespace {

// Used in two coordinate systems: the unit box of RankStrokes and InSuit, and corner pixels once
// DrawCorner has placed the strokes. A Path joins its consecutive points with straight segments; a
// Glyph lifts the pen between its paths.
struct Point {
    double x;
    double y;
};
using Path = std::vector<Point>;
using Glyph = std::vector<Path>;

// How a deck writes its ranks: the rank box in corner pixels, pen, slant and letter forms.
struct GlyphStyle {
    double left;
    double top;
    double width;
    double height;
    // Centred on the stroke's line, so ink reaches half of this beyond the rank box.
    double pen;   // stroke width in pixels
    double slant; // how far the top of a glyph leans right of its foot, in pixels
    bool serifs;  // feet on the straight strokes
    bool tenAsT;  // "T" for the ten instead of "10"
};

// Where a deck puts its suit symbol, in corner pixels.
struct SuitStyle {
    double left;
    double top;
    double width;
    double height;
};

// LeftRule is one column, TopRule is rows 0 and 2 with a gap between, and Band is the top two
// rows.
enum class Trim { None, LeftRule, TopRule, Band };

// StyleOf fills this and its nested structs by position, so moving a field among others of the
// same type would shift the values without a compile error.
struct DeckStyle {
    Pixel background;
    Trim trim;
    Pixel trimColour;
    // The order must match SuitOfName and the cases of InSuit, since one suit number indexes all
    // of them.
    std::array<Pixel, 4> suitColours; // r (diamonds), k (clubs), h (hearts), s (spades)
    GlyphStyle glyph;
    SuitStyle suit;
};

constexpr Pixel PrimaFace = Rgb(0xFE, 0xFE, 0xFE);
constexpr Pixel White = Rgb(0xFF, 0xFF, 0xFF);

DeckStyle StyleOf(Deck deck) {
    // Two-colour and four-colour decks of a room share everything but the suit colours.
    switch (deck) {
    case Deck::Prima:
    case Deck::Prima4Color: {
        DeckStyle s{PrimaFace,
                    Trim::None,
                    0,
                    {Rgb(212, 20, 28), Rgb(16, 16, 16), Rgb(212, 20, 28), Rgb(16, 16, 16)},
                    {1.6, 6.0, 8.2, 10.0, 1.5, 0.0, false, false},
                    {2.0, 17.5, 9.0, 9.0}};
        // As in the other four-colour decks, only diamonds and clubs change; hearts and spades
        // keep their two-colour values.
        if (deck == Deck::Prima4Color)
            s.suitColours = {Rgb(31, 79, 208), Rgb(19, 138, 46), Rgb(212, 20, 28), Rgb(16, 16, 16)};
        return s;
    }
    case Deck::Expekt:
    case Deck::Expekt4Color: {
        DeckStyle s{Rgb(230, 238, 248),
                    Trim::LeftRule,
                    Rgb(40, 70, 140),
                    {Rgb(224, 48, 30), Rgb(26, 36, 64), Rgb(224, 48, 30), Rgb(26, 36, 64)},
                    {2.2, 4.5, 7.6, 11.0, 2.0, 1.4, false, false},
                    {3.0, 17.5, 8.5, 8.5}};
        if (deck == Deck::Expekt4Color)
            s.suitColours = {Rgb(232, 122, 0), Rgb(0, 127, 127), Rgb(224, 48, 30), Rgb(26, 36, 64)};
        return s;
    }
    case Deck::Empire:
    case Deck::Empire4Color: {
        DeckStyle s{White,
                    Trim::TopRule,
                    Rgb(150, 20, 30),
                    {Rgb(176, 0, 0), Rgb(0, 0, 0), Rgb(176, 0, 0), Rgb(0, 0, 0)},
                    {2.0, 6.5, 8.0, 10.0, 1.3, 0.0, true, false},
                    {2.0, 18.5, 9.0, 8.5}};
        if (deck == Deck::Empire4Color)
            s.suitColours = {Rgb(0, 80, 176), Rgb(0, 128, 42), Rgb(176, 0, 0), Rgb(0, 0, 0)};
        return s;
    }
    case Deck::Multi:
    case Deck::Multi4Color: {
        DeckStyle s{Rgb(250, 246, 232),
                    Trim::None,
                    0,
                    {Rgb(200, 16, 46), Rgb(38, 38, 38), Rgb(200, 16, 46), Rgb(38, 38, 38)},
                    {3.0, 3.5, 6.4, 13.0, 1.4, 0.0, false, false},
                    {2.0, 18.0, 9.0, 9.0}};
        if (deck == Deck::Multi4Color)
            s.suitColours = {Rgb(32, 96, 224), Rgb(46, 139, 34), Rgb(200, 16, 46), Rgb(38, 38, 38)};
        return s;
    }
    case Deck::Party:
    case Deck::Party4Color: {
        DeckStyle s{White,
                    Trim::None,
                    0,
                    {Rgb(226, 0, 26), Rgb(0, 0, 0), Rgb(226, 0, 26), Rgb(0, 0, 0)},
                    {1.5, 5.0, 9.0, 10.5, 1.8, 0.0, false, false},
                    {1.5, 17.0, 10.0, 10.0}};
        if (deck == Deck::Party4Color)
            s.suitColours = {Rgb(10, 100, 216), Rgb(10, 154, 60), Rgb(226, 0, 26), Rgb(0, 0, 0)};
        return s;
    }
    case Deck::PartyNet:
    case Deck::PartyNet4Color: {
        DeckStyle s{Rgb(240, 240, 250),
                    Trim::Band,
                    Rgb(120, 110, 190),
                    {Rgb(216, 27, 96), Rgb(32, 32, 64), Rgb(216, 27, 96), Rgb(32, 32, 64)},
                    {2.2, 5.0, 8.0, 10.5, 1.6, 1.0, false, true},
                    {2.5, 17.5, 8.5, 9.0}};
        if (deck == Deck::PartyNet4Color)
            s.suitColours = {Rgb(21, 101, 192), Rgb(46, 125, 50), Rgb(216, 27, 96),
                             Rgb(32, 32, 64)};
        return s;
    }
    // Leaves the switch for the return below, which also serves any deck value without a case of
    // its own.
    case Deck::Paradise:
        break;
    }
    return {White,
            Trim::LeftRule,
            Rgb(196, 160, 60),
            {Rgb(196, 30, 58), Rgb(11, 11, 11), Rgb(196, 30, 58), Rgb(11, 11, 11)},
            {2.0, 4.0, 8.0, 12.0, 1.2, 0.0, true, false},
            {2.0, 18.0, 9.0, 9.0}};
}

// An elliptic arc from angle a0 to a1 (degrees; 0 points right, 90 down).
Path Arc(double cx, double cy, double rx, double ry, double a0, double a1, int steps = 16) {
    Path path;
    // Includes both ends, giving steps + 1 points. Angles may pass 360 or run downwards: 200 to
    // 380 goes over the top and ends at 20 degrees, while 295 to 180 runs anticlockwise on screen.
    for (int i = 0; i <= steps; ++i) {
        const double a = (a0 + (a1 - a0) * i / steps) * std::numbers::pi / 180.0;
        path.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return path;
}

Path Ellipse(double cx, double cy, double rx, double ry) {
    return Arc(cx, cy, rx, ry, 0, 360, 28);
}

// The last point of the first path and the first point of the second become neighbours, so any gap
// between them is drawn as a straight stroke.
Path Then(Path first, const Path& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The strokes of a rank in a unit box (x right, y down), ranks 2..14 of the screen card.
Glyph RankStrokes(int rank, const GlyphStyle& style) {
    // A rank without a case returns an empty glyph, which leaves a corner with only its suit
    // symbol. Coordinates may slightly overrun the unit box, as the queen's tail and the ace's
    // serifs do.
    Glyph g;
    const auto serif = [&](double x0, double x1, double y) {
        if (style.serifs)
            g.push_back({{x0, y}, {x1, y}});
    };
    switch (rank) {
    case 2:
        // The arc ends at the right, 20 degrees below its centre; joining it to (0.04, 1.0) draws
        // the diagonal, and the last point adds the foot.
        g.push_back(Then(Arc(0.5, 0.3, 0.42, 0.3, 200, 380, 12), {{0.04, 1.0}, {0.96, 1.0}}));
        break;
    case 3:
        // Ends at 450, that is 90 degrees, at the bottom of the upper bowl (y 0.52). The lower
        // bowl starts at its own top (y 0.48), close enough for the pen width to close the join.
        g.push_back(Arc(0.5, 0.26, 0.4, 0.26, 200, 450, 12));
        g.push_back(Arc(0.5, 0.74, 0.44, 0.26, 270, 520, 12));
        break;
    case 4:
        g.push_back({{0.72, 1.0}, {0.72, 0.0}, {0.04, 0.7}, {0.98, 0.7}});
        serif(0.5, 0.94, 1.0);
        break;
    case 5:
        g.push_back(
            Then({{0.9, 0.0}, {0.18, 0.0}, {0.12, 0.46}}, Arc(0.48, 0.7, 0.44, 0.3, 225, 510, 14)));
        break;
    case 6:
        // The stem runs backwards down to the left side, where the closed bowl begins at the same
        // angle of 180 degrees.
        g.push_back(Then(Arc(0.55, 0.55, 0.45, 0.55, 295, 180, 10),
                         Arc(0.5, 0.72, 0.42, 0.28, 180, 540, 20)));
        break;
    case 7:
        g.push_back({{0.04, 0.0}, {0.96, 0.0}, {0.38, 1.0}});
        break;
    case 8:
        g.push_back(Ellipse(0.5, 0.25, 0.36, 0.25));
        g.push_back(Ellipse(0.5, 0.73, 0.43, 0.27));
        break;
    case 9:
        g.push_back(Ellipse(0.5, 0.3, 0.42, 0.3));
        g.push_back(Then({{0.92, 0.3}}, Arc(0.45, 0.45, 0.47, 0.55, 0, 115, 10)));
        break;
    case 10:
        if (style.tenAsT) {
            g.push_back({{0.02, 0.0}, {0.98, 0.0}});
            g.push_back({{0.5, 0.0}, {0.5, 1.0}});
            serif(0.3, 0.7, 1.0);
        } else {
            g.push_back({{0.0, 0.18}, {0.24, 0.0}, {0.24, 1.0}});
            g.push_back(Ellipse(0.72, 0.5, 0.25, 0.5));
            serif(0.06, 0.42, 1.0);
        }
        break;
    case 11:
        // The arc starts where the stem ends, at (0.78, 0.72), so the joining segment has
        // practically no length; SegmentDistance copes with that.
        g.push_back(Then({{0.78, 0.0}, {0.78, 0.72}}, Arc(0.46, 0.72, 0.32, 0.28, 0, 170, 10)));
        g.push_back({{0.45, 0.0}, {1.0, 0.0}});
        break;
    case 12:
        g.push_back(Ellipse(0.5, 0.48, 0.45, 0.48));
        g.push_back({{0.55, 0.72}, {0.98, 1.04}});
        break;
    case 13:
        g.push_back({{0.12, 0.0}, {0.12, 1.0}});
        g.push_back({{0.92, 0.0}, {0.12, 0.62}});
        g.push_back({{0.38, 0.45}, {0.96, 1.0}});
        serif(-0.05, 0.3, 0.0);
        serif(-0.05, 0.3, 1.0);
        break;
    case 14:
        g.push_back({{0.02, 1.0}, {0.5, 0.0}, {0.98, 1.0}});
        g.push_back({{0.24, 0.64}, {0.76, 0.64}});
        serif(-0.08, 0.14, 1.0);
        serif(0.86, 1.08, 1.0);
        break;
    default:
        break;
    }
    return g;
}

double SegmentDistance(Point p, Point a, Point b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    // The projection of p onto the line, as a fraction from a to b. A segment of no length takes t
    // = 0, which avoids dividing by zero and measures the distance to a.
    double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0.0;
    // Clamping measures beyond the ends to the nearest end point, which gives strokes round caps
    // and leaves no notches where segments meet.
    t = std::clamp(t, 0.0, 1.0);
    const double ex = a.x + t * dx - p.x;
    const double ey = a.y + t * dy - p.y;
    return std::sqrt(ex * ex + ey * ey);
}

bool InCircle(double u, double v, double cx, double cy, double r) {
    return (u - cx) * (u - cx) + (v - cy) * (v - cy) <= r * r;
}

bool InTriangle(double u, double v, Point a, Point b, Point c) {
    const auto side = [&](Point p, Point q) {
        return (q.x - p.x) * (v - p.y) - (q.y - p.y) * (u - p.x);
    };
    // Each value tells which side of an edge the point is on. Mixed signs mean outside; a zero
    // counts for neither sign, so edges belong to the triangle, and the corners may be given in
    // either turning direction.
    const double s1 = side(a, b);
    const double s2 = side(b, c);
    const double s3 = side(c, a);
    const bool anyNegative = s1 < 0 || s2 < 0 || s3 < 0;
    const bool anyPositive = s1 > 0 || s2 > 0 || s3 > 0;
    return !(anyNegative && anyPositive);
}

// Whether the point (u, v) of a unit box lies inside the symbol of suit 0..3 (r k h s).
bool InSuit(int suit, double u, double v) {
    switch (suit) {
    case 0: // diamond
        return std::abs(u - 0.5) / 0.46 + std::abs(v - 0.5) / 0.5 <= 1.0;
    case 1: // club
        return InCircle(u, v, 0.5, 0.25, 0.23) || InCircle(u, v, 0.24, 0.57, 0.23) ||
               InCircle(u, v, 0.76, 0.57, 0.23) ||
               (u >= 0.42 && u <= 0.58 && v >= 0.3 && v <= 0.7) ||
               InTriangle(u, v, {0.5, 0.5}, {0.3, 1.0}, {0.7, 1.0});
    case 2: // heart
        // The triangle's top edge runs from 0.02 to 0.98, exactly the outer reach of the two
        // circles, so the outline has no step there.
        return InCircle(u, v, 0.27, 0.28, 0.25) || InCircle(u, v, 0.73, 0.28, 0.25) ||
               InTriangle(u, v, {0.02, 0.3}, {0.98, 0.3}, {0.5, 1.0});
    default: // spade
        return InCircle(u, v, 0.27, 0.6, 0.24) || InCircle(u, v, 0.73, 0.6, 0.24) ||
               InTriangle(u, v, {0.5, 0.0}, {0.03, 0.56}, {0.97, 0.56}) ||
               InTriangle(u, v, {0.5, 0.55}, {0.28, 1.0}, {0.72, 1.0});
    }
}

// Mixes each channel linearly and rounds to the nearest value: 254 under 212 at coverage 0.5 gives
// 233. Coverage 0 keeps `under` and 1 gives `over`.
Pixel Blend(Pixel under, Pixel over, double coverage) {
    const auto mix = [&](int a, int b) {
        return static_cast<int>(std::lround(a + (b - a) * coverage));
    };
    return Rgb(mix(RedOf(under), RedOf(over)), mix(GreenOf(under), GreenOf(over)),
               mix(BlueOf(under), BlueOf(over)));
}

// Skips the suit letter and reads the rest as decimal digits: "h10" gives 1, then 10. The
// characters are not checked.
int RankOfName(std::string_view name) {
    int rank = 0;
    for (char c : name.substr(1))
        rank = rank * 10 + (c - '0');
    return rank;
}

// The position in "rkhs" is the suit number, so the name must begin with one of these letters.
int SuitOfName(std::string_view name) {
    return static_cast<int>(std::string_view("rkhs").find(name[0]));
}

// Samples per pixel side: 8 × 8 = 64 samples, so coverage moves in steps of 1/64.
constexpr int Supersampling = 8;

} // namespace

Image DrawCorner(Deck deck, int cardIndex) {
    const DeckStyle style = StyleOf(deck);
    const std::string_view name = CardNames[cardIndex];
    const int rank = RankOfName(name);
    const int suit = SuitOfName(name);

    // Background and trim come first because the ink is later blended over whatever the pixel
    // already holds.
    Image corner(CornerWidth, CornerHeight, style.background);
    switch (style.trim) {
    case Trim::None:
        break;
    case Trim::LeftRule:
        corner.Fill(0, 0, 1, CornerHeight, style.trimColour);
        break;
    case Trim::TopRule:
        corner.Fill(0, 0, CornerWidth, 1, style.trimColour);
        corner.Fill(0, 2, CornerWidth, 1, style.trimColour);
        break;
    case Trim::Band:
        corner.Fill(0, 0, CornerWidth, 2, style.trimColour);
        break;
    }

    // The rank's strokes in corner pixels: the ten is half as wide again, centred on the box.
    GlyphStyle g = style.glyph;
    if (rank == 10 && !g.tenAsT) {
        // Leaves a pixel of the corner's width free. For Prima, 8.2 × 1.5 = 12.3 is cut to 12, and
        // centring would put the left edge at 1.6 - 1.9 = -0.3, so it is held at 0.5.
        const double wider = std::min(g.width * 1.5, CornerWidth - 1.0);
        g.left = std::max(0.5, g.left - (wider - g.width) / 2);
        g.width = wider;
    }
    std::vector<std::pair<Point, Point>> segments;
    for (const Path& path : RankStrokes(rank, g)) {
        // Written as i + 1 < size because size() - 1 would wrap round for an empty path.
        for (std::size_t i = 0; i + 1 < path.size(); ++i) {
            const auto place = [&](Point p) {
                // The slant is full at the top and nothing at the foot: with 1.4, a point halfway
                // down moves 0.7 to the right. Placing points before measuring distances keeps the
                // pen equally wide although the box is stretched unevenly.
                return Point{g.left + p.x * g.width + g.slant * (1.0 - p.y),
                             g.top + p.y * g.height};
            };
            segments.emplace_back(place(path[i]), place(path[i + 1]));
        }
    }

    const SuitStyle& s = style.suit;
    for (int y = 0; y < CornerHeight; ++y) {
        for (int x = 0; x < CornerWidth; ++x) {
            int inked = 0;
            for (int sy = 0; sy < Supersampling; ++sy) {
                for (int sx = 0; sx < Supersampling; ++sx) {
                    // Samples sit at the centres of their cells, from 0.0625 to 0.9375 within the
                    // pixel.
                    const Point p{x + (sx + 0.5) / Supersampling, y + (sy + 0.5) / Supersampling};
                    bool ink = InSuit(suit, (p.x - s.left) / s.width, (p.y - s.top) / s.height) &&
                               p.x >= s.left && p.y >= s.top && p.x <= s.left + s.width &&
                               p.y <= s.top + s.height;
                    // Stops at the first hit, so a sample counts once and crossing strokes do not
                    // come out darker.
                    for (std::size_t i = 0; !ink && i < segments.size(); ++i)
                        ink =
                            SegmentDistance(p, segments[i].first, segments[i].second) <= g.pen / 2;
                    inked += ink ? 1 : 0;
                }
            }
            if (inked > 0) {
                const double coverage =
                    static_cast<double>(inked) / (Supersampling * Supersampling);
                // Each pixel is read once, before it is written, so the blend starts from plain
                // background or trim.
                corner.Set(x, y, Blend(corner.At(x, y), style.suitColours[suit], coverage));
            }
        }
    }
    return corner;
}

Image DrawDeckStrip(Deck deck) {
    // Card i fills the 13 columns from i × 13, so the last one, 51, starts at column 663. Readers
    // of the strip find a card by this offset.
    Image strip(CornerWidth * DeckCards, CornerHeight);
    for (int i = 0; i < DeckCards; ++i)
        strip.Draw(DrawCorner(deck, i), i * CornerWidth, 0);
    return strip;
}

} // namespace veltrano::cards
