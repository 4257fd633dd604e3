#include "sim/FeltLayout.h"

#include "cards/TableRenderer.h"
#include "sim/PracticeSetup.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace veltrano::sim {

namespace {

using capture::RoomFamily;
using platform::Rect;

struct Size {
    int width;
    int height;
};

struct Point {
    double x;
    double y;
};

constexpr Size PlateSize{96, 34}; // two lines: the name and the stack
constexpr Size BetSize{72, 18};
constexpr Size ButtonSize{20, 20};
constexpr Size PotSize{120, 22};
constexpr int Gap = 3; // between a mark and what it stands beside
// How far from the middle of a seat's cards the bet and the button would best stand; the button
// stands off the line from the seat to the table's middle that the bet stands on.
constexpr double BetDistance = 75;
constexpr double ButtonDistance = 60;
constexpr double ButtonTurn = 0.6; // radians

Rect At(int left, int top, Size size) {
    return {left, top, left + size.width, top + size.height};
}

bool Empty(const Rect& r) {
    return r.Width() <= 0 || r.Height() <= 0;
}

// The middle pixel of a rectangle, rounded up and left.
int MiddleX(const Rect& r) {
    return (r.left + r.right - 1) / 2;
}
int MiddleY(const Rect& r) {
    return (r.top + r.bottom - 1) / 2;
}
Point Middle(const Rect& r) {
    return {static_cast<double>(MiddleX(r)), static_cast<double>(MiddleY(r))};
}

Rect Centred(Point centre, Size size) {
    return At(static_cast<int>(std::lround(centre.x - size.width / 2.0)),
              static_cast<int>(std::lround(centre.y - size.height / 2.0)), size);
}

Rect Widened(const Rect& r, int by) {
    return {r.left - by, r.top - by, r.right + by, r.bottom + by};
}

bool Contains(const Rect& outer, const Rect& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// The places of a seat's marks, whether the seat is taken or not.
struct SeatPlaces {
    Rect plate;
    Rect bet;
    Rect button;
};

// Hands out places on the picture: inside its edge, clear of the cards, the action area and
// every place handed out before, by Gap. A place that cannot be found is an empty rectangle.
class Placer {
public:
    Placer(RoomFamily family, int width, int height)
        : m_family(family), m_area{2, 2, width - 2, height - 2} {}

    void Block(const Rect& r) { m_taken.push_back(r); }

    // The first free candidate, preferring those on the felt when `onFelt`.
    Rect First(const std::vector<Rect>& candidates, bool onFelt) {
        for (const bool feltOnly : {onFelt, false}) {
            for (const Rect& r : candidates) {
                if (Fits(r, feltOnly))
                    return Take(r);
            }
        }
        return {};
    }

    // The free place of a size nearest to `ideal`, preferring one on the felt when `onFelt`.
    Rect Nearest(Point ideal, Size size, bool onFelt) {
        constexpr int Reach = 300;
        for (const bool feltOnly : {onFelt, false}) {
            for (int r = 0; r <= Reach; r += 2) {
                // Points about two pixels apart on the circle of radius r.
                const int points = std::max(1, static_cast<int>(std::numbers::pi * r));
                for (int i = 0; i < points; ++i) {
                    const double angle = 2 * std::numbers::pi * i / points;
                    const Rect place = Centred(
                        {ideal.x + r * std::cos(angle), ideal.y + r * std::sin(angle)}, size);
                    if (Fits(place, feltOnly))
                        return Take(place);
                }
            }
        }
        return {};
    }

private:
    Rect Take(const Rect& r) {
        m_taken.push_back(r);
        return r;
    }
    bool Fits(const Rect& r, bool onFelt) const {
        const Rect spaced = Widened(r, Gap);
        return Contains(m_area, r) && (!onFelt || OnFelt(r)) &&
               std::ranges::none_of(m_taken, [&](const Rect& t) { return Overlaps(t, spaced); });
    }
    bool OnFelt(const Rect& r) const {
        return cards::OnFelt(m_family, r.left, r.top) &&
               cards::OnFelt(m_family, r.right - 1, r.top) &&
               cards::OnFelt(m_family, r.left, r.bottom - 1) &&
               cards::OnFelt(m_family, r.right - 1, r.bottom - 1);
    }

    RoomFamily m_family;
    Rect m_area;
    std::vector<Rect> m_taken;
};

struct Places {
    std::vector<SeatPlaces> seats;
    Rect pot;
};

// The point at a distance from `from` in the direction of `to`, turned by an angle.
Point Towards(Point from, Point to, double distance, double turn = 0) {
    const double wayX = to.x - from.x;
    const double wayY = to.y - from.y;
    const double length = std::max(1.0, std::hypot(wayX, wayY));
    const double c = std::cos(turn);
    const double n = std::sin(turn);
    const double scale = distance / length;
    return {from.x + (wayX * c - wayY * n) * scale, from.y + (wayX * n + wayY * c) * scale};
}

Places PlacesOf(RoomFamily family, int seats, int width, int height) {
    Placer placer(family, width, height);
    std::vector<Rect> cardBoxes;
    for (int s = 0; s < seats; ++s) {
        cardBoxes.push_back(cards::SeatCardsBox(family, s));
        placer.Block(cardBoxes.back());
    }
    Rect board = cards::BoardCardBox(family, 0);
    for (int k = 1; k < cards::BoardCards; ++k) {
        const Rect card = cards::BoardCardBox(family, k);
        board = {std::min(board.left, card.left), std::min(board.top, card.top),
                 std::max(board.right, card.right), std::max(board.bottom, card.bottom)};
    }
    placer.Block(board);
    placer.Block(cards::ActionAreaBox(family));

    const Point middle{width / 2.0, height / 2.0};
    Places places;
    places.seats.resize(static_cast<std::size_t>(seats));
    // The plate below the cards where it fits, else on their side towards the middle, above
    // them, on their other side, or nearest to them.
    for (int s = 0; s < seats; ++s) {
        const Rect& c = cardBoxes[static_cast<std::size_t>(s)];
        const int x = MiddleX(c) - PlateSize.width / 2;
        const int y = MiddleY(c) - PlateSize.height / 2;
        const Rect right = At(c.right + Gap, y, PlateSize);
        const Rect left = At(c.left - Gap - PlateSize.width, y, PlateSize);
        const bool leftHalf = MiddleX(c) < middle.x;
        Rect& plate = places.seats[static_cast<std::size_t>(s)].plate;
        plate = placer.First({At(x, c.bottom + Gap, PlateSize), leftHalf ? right : left,
                              At(x, c.top - Gap - PlateSize.height, PlateSize),
                              leftHalf ? left : right},
                             false);
        if (Empty(plate))
            plate = placer.Nearest(Middle(c), PlateSize, false);
    }
    const int potX = MiddleX(board) - PotSize.width / 2;
    places.pot = placer.First({At(potX, board.top - Gap - PotSize.height, PotSize),
                               At(potX, board.bottom + Gap, PotSize)},
                              true);
    if (Empty(places.pot))
        places.pot = placer.Nearest(Middle(board), PotSize, true);
    // The bet in front of the seat, towards the table's middle; the button a little aside.
    for (int s = 0; s < seats; ++s) {
        const Point seat = Middle(cardBoxes[static_cast<std::size_t>(s)]);
        places.seats[static_cast<std::size_t>(s)].bet =
            placer.Nearest(Towards(seat, middle, BetDistance), BetSize, true);
    }
    for (int s = 0; s < seats; ++s) {
        const Point seat = Middle(cardBoxes[static_cast<std::size_t>(s)]);
        places.seats[static_cast<std::size_t>(s)].button =
            placer.Nearest(Towards(seat, middle, ButtonDistance, ButtonTurn), ButtonSize, true);
    }
    return places;
}

} // namespace

bool Overlaps(const platform::Rect& a, const platform::Rect& b) {
    return !Empty(a) && !Empty(b) && a.left < b.right && b.left < a.right && a.top < b.bottom &&
           b.top < a.bottom;
}

std::vector<FeltMark> FeltMarks(const FeltView& felt, capture::RoomFamily family, bool dollar,
                                int width, int height) {
    const int seats = std::min(static_cast<int>(felt.seats.size()), cards::SeatCount);
    const Places places = PlacesOf(family, seats, width, height);
    std::vector<FeltMark> marks;
    for (int s = 0; s < seats; ++s) {
        const FeltSeat& seat = felt.seats[static_cast<std::size_t>(s)];
        if (seat.name.empty())
            continue;
        const SeatPlaces& place = places.seats[static_cast<std::size_t>(s)];
        marks.push_back({.kind = FeltMark::Kind::Plate,
                         .seat = s,
                         .text = seat.name,
                         .detail = MoneyText(seat.stack, dollar),
                         .box = place.plate,
                         .toAct = felt.toAct == s,
                         .folded = seat.folded});
        if (seat.bet > 0) {
            marks.push_back({.kind = FeltMark::Kind::Bet,
                             .seat = s,
                             .text = MoneyText(seat.bet, dollar),
                             .box = place.bet});
        }
        if (felt.button == s) {
            marks.push_back(
                {.kind = FeltMark::Kind::Button, .seat = s, .text = "D", .box = place.button});
        }
    }
    if (felt.pot > 0) {
        marks.push_back({.kind = FeltMark::Kind::Pot,
                         .text = "Pot: " + MoneyText(felt.pot, dollar),
                         .box = places.pot});
    }
    // A mark that found no room is left out rather than laid over the cards.
    std::erase_if(marks, [](const FeltMark& mark) { return Empty(mark.box); });
    return marks;
}

} // namespace veltrano::sim
