#include "sim/windows/FeltOverlay.h"

#include "cards/TableRenderer.h"
#include "sim/PracticeSetup.h"
#include "ui/windows/Look.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPointF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace veltrano::sim {

namespace {

using capture::RoomFamily;

constexpr QSize PlateSize(96, 34); // two lines: the name and the stack
constexpr QSize BetSize(72, 18);
constexpr QSize ButtonSize(20, 20);
constexpr QSize PotSize(120, 22);
constexpr int Gap = 3; // between a mark and what it stands beside
// How far from the middle of a seat's cards the bet and the button would best stand; the button
// stands off the line from the seat to the table's middle that the bet stands on.
constexpr double BetDistance = 75;
constexpr double ButtonDistance = 60;
constexpr double ButtonTurn = 0.6; // radians

QRect RectOf(const platform::Rect& r) {
    return {r.left, r.top, r.Width(), r.Height()};
}

QRect Centred(QPointF centre, QSize size) {
    return {static_cast<int>(std::lround(centre.x() - size.width() / 2.0)),
            static_cast<int>(std::lround(centre.y() - size.height() / 2.0)), size.width(),
            size.height()};
}

// The places of a seat's marks, whether the seat is taken or not.
struct SeatPlaces {
    QRect plate;
    QRect bet;
    QRect button;
};

// Hands out places on the picture: inside its edge, clear of the cards, the action area and
// every place handed out before, by Gap. A place that cannot be found is a null rectangle.
class Placer {
public:
    Placer(RoomFamily family, QSize picture)
        : m_family(family), m_area(QRect(QPoint(0, 0), picture).adjusted(2, 2, -2, -2)) {}

    void Block(const QRect& r) { m_taken.push_back(r); }

    // The first free candidate, preferring those on the felt when `onFelt`.
    QRect First(const std::vector<QRect>& candidates, bool onFelt) {
        for (const bool feltOnly : {onFelt, false}) {
            for (const QRect& r : candidates) {
                if (Fits(r, feltOnly))
                    return Take(r);
            }
        }
        return {};
    }

    // The free place of a size nearest to `ideal`, preferring one on the felt when `onFelt`.
    QRect Nearest(QPointF ideal, QSize size, bool onFelt) {
        constexpr int Reach = 300;
        for (const bool feltOnly : {onFelt, false}) {
            for (int r = 0; r <= Reach; r += 2) {
                // Points about two pixels apart on the circle of radius r.
                const int points = std::max(1, static_cast<int>(std::numbers::pi * r));
                for (int i = 0; i < points; ++i) {
                    const double angle = 2 * std::numbers::pi * i / points;
                    const QRect place =
                        Centred(ideal + QPointF(r * std::cos(angle), r * std::sin(angle)), size);
                    if (Fits(place, feltOnly))
                        return Take(place);
                }
            }
        }
        return {};
    }

private:
    QRect Take(const QRect& r) {
        m_taken.push_back(r);
        return r;
    }
    bool Fits(const QRect& r, bool onFelt) const {
        const QRect spaced = r.adjusted(-Gap, -Gap, Gap, Gap);
        return m_area.contains(r) && (!onFelt || OnFelt(r)) &&
               std::ranges::none_of(m_taken, [&](const QRect& t) { return t.intersects(spaced); });
    }
    bool OnFelt(const QRect& r) const {
        return cards::OnFelt(m_family, r.left(), r.top()) &&
               cards::OnFelt(m_family, r.right(), r.top()) &&
               cards::OnFelt(m_family, r.left(), r.bottom()) &&
               cards::OnFelt(m_family, r.right(), r.bottom());
    }

    RoomFamily m_family;
    QRect m_area;
    std::vector<QRect> m_taken;
};

struct Places {
    std::vector<SeatPlaces> seats;
    QRect pot;
};

// The point at a distance from `from` in the direction of `to`, turned by an angle.
QPointF Towards(QPointF from, QPointF to, double distance, double turn = 0) {
    const QPointF way = to - from;
    const double length = std::max(1.0, std::hypot(way.x(), way.y()));
    const double c = std::cos(turn);
    const double n = std::sin(turn);
    return from +
           QPointF(way.x() * c - way.y() * n, way.x() * n + way.y() * c) * (distance / length);
}

Places PlacesOf(RoomFamily family, int seats, QSize picture) {
    Placer placer(family, picture);
    std::vector<QRect> cardBoxes;
    for (int s = 0; s < seats; ++s) {
        cardBoxes.push_back(RectOf(cards::SeatCardsBox(family, s)));
        placer.Block(cardBoxes.back());
    }
    QRect board;
    for (int k = 0; k < cards::BoardCards; ++k)
        board |= RectOf(cards::BoardCardBox(family, k));
    placer.Block(board);
    placer.Block(RectOf(cards::ActionAreaBox(family)));

    const QPointF middle(picture.width() / 2.0, picture.height() / 2.0);
    Places places;
    places.seats.resize(static_cast<std::size_t>(seats));
    // The plate below the cards where it fits, else on their side towards the middle, above
    // them, on their other side, or nearest to them.
    for (int s = 0; s < seats; ++s) {
        const QRect& c = cardBoxes[static_cast<std::size_t>(s)];
        const int w = PlateSize.width();
        const int h = PlateSize.height();
        const int x = c.center().x() - w / 2;
        const int y = c.center().y() - h / 2;
        const QRect right(c.right() + 1 + Gap, y, w, h);
        const QRect left(c.left() - Gap - w, y, w, h);
        const bool leftHalf = c.center().x() < middle.x();
        QRect& plate = places.seats[static_cast<std::size_t>(s)].plate;
        plate = placer.First({{x, c.bottom() + 1 + Gap, w, h},
                              leftHalf ? right : left,
                              {x, c.top() - Gap - h, w, h},
                              leftHalf ? left : right},
                             false);
        if (plate.isNull())
            plate = placer.Nearest(c.center(), PlateSize, false);
    }
    const int potX = board.center().x() - PotSize.width() / 2;
    places.pot = placer.First({QRect(QPoint(potX, board.top() - Gap - PotSize.height()), PotSize),
                               QRect(QPoint(potX, board.bottom() + 1 + Gap), PotSize)},
                              true);
    if (places.pot.isNull())
        places.pot = placer.Nearest(board.center(), PotSize, true);
    // The bet in front of the seat, towards the table's middle; the button a little aside.
    for (int s = 0; s < seats; ++s) {
        const QPointF seat = cardBoxes[static_cast<std::size_t>(s)].center();
        places.seats[static_cast<std::size_t>(s)].bet =
            placer.Nearest(Towards(seat, middle, BetDistance), BetSize, true);
    }
    for (int s = 0; s < seats; ++s) {
        const QPointF seat = cardBoxes[static_cast<std::size_t>(s)].center();
        places.seats[static_cast<std::size_t>(s)].button =
            placer.Nearest(Towards(seat, middle, ButtonDistance, ButtonTurn), ButtonSize, true);
    }
    return places;
}

QString Money(Chips amount, bool dollar) {
    return QString::fromStdString(MoneyText(amount, dollar));
}

} // namespace

std::vector<FeltMark> FeltMarks(const FeltView& felt, capture::RoomFamily family, bool dollar,
                                QSize picture) {
    const int seats = std::min(static_cast<int>(felt.seats.size()), cards::SeatCount);
    const Places places = PlacesOf(family, seats, picture);
    std::vector<FeltMark> marks;
    for (int s = 0; s < seats; ++s) {
        const FeltSeat& seat = felt.seats[static_cast<std::size_t>(s)];
        if (seat.name.empty())
            continue;
        const SeatPlaces& place = places.seats[static_cast<std::size_t>(s)];
        marks.push_back({.kind = FeltMark::Kind::Plate,
                         .seat = s,
                         .text = QString::fromStdString(seat.name),
                         .detail = Money(seat.stack, dollar),
                         .box = place.plate,
                         .toAct = felt.toAct == s,
                         .folded = seat.folded});
        if (seat.bet > 0) {
            marks.push_back({.kind = FeltMark::Kind::Bet,
                             .seat = s,
                             .text = Money(seat.bet, dollar),
                             .box = place.bet});
        }
        if (felt.button == s) {
            marks.push_back({.kind = FeltMark::Kind::Button,
                             .seat = s,
                             .text = QStringLiteral("D"),
                             .box = place.button});
        }
    }
    if (felt.pot > 0) {
        marks.push_back({.kind = FeltMark::Kind::Pot,
                         .text = QStringLiteral("Pot: ") + Money(felt.pot, dollar),
                         .box = places.pot});
    }
    // A mark that found no room is left out rather than laid over the cards.
    std::erase_if(marks, [](const FeltMark& mark) { return mark.box.isNull(); });
    return marks;
}

FeltOverlay::FeltOverlay(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("feltOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void FeltOverlay::SetMarks(std::vector<FeltMark> marks) {
    if (marks == m_marks)
        return;
    m_marks = std::move(marks);
    update();
}

namespace {

const QColor PlateFill(0, 0, 0, 170);
const QColor PlateEdge(255, 255, 255, 50);
const QColor TurnEdge(0xF2, 0xD2, 0x7A);
const QColor TurnFill(40, 30, 0, 200);
const QColor StackText(0xF2, 0xD2, 0x7A);
const QColor BetText(0xFF, 0xF1, 0xB8);
const QColor ChipFill(0xC0, 0x39, 0x2B);

// A box narrowed to the width its text takes, centred where the box was.
QRectF Fitted(const QRect& box, const QFont& font, const QString& text, int padding) {
    const int width = std::min(box.width(), QFontMetrics(font).horizontalAdvance(text) + padding);
    return QRectF(box.center().x() + 0.5 - width / 2.0, box.top(), width, box.height());
}

void PaintPlate(QPainter& painter, const FeltMark& mark) {
    painter.setOpacity(mark.folded ? 0.55 : 1.0);
    const QRectF box = QRectF(mark.box).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(mark.toAct ? QPen(TurnEdge, 2) : QPen(PlateEdge, 1));
    painter.setBrush(mark.toAct ? TurnFill : PlateFill);
    painter.drawRoundedRect(mark.toAct ? box.adjusted(0.5, 0.5, -0.5, -0.5) : box, 5, 5);

    const QFont nameFont = ui::look::Font(12, true);
    const QRect nameBox(mark.box.left() + 5, mark.box.top() + 2, mark.box.width() - 10, 15);
    painter.setFont(nameFont);
    painter.setPen(mark.toAct ? TurnEdge : QColor(ui::look::SkinText));
    painter.drawText(nameBox, Qt::AlignCenter,
                     QFontMetrics(nameFont).elidedText(mark.text, Qt::ElideRight, nameBox.width()));
    const QRect stackBox(nameBox.left(), nameBox.bottom() + 1, nameBox.width(), 15);
    painter.setFont(ui::look::Font(12));
    painter.setPen(mark.toAct ? QColor(ui::look::SkinText) : StackText);
    painter.drawText(stackBox, Qt::AlignCenter, mark.detail);
    painter.setOpacity(1.0);
}

void PaintBet(QPainter& painter, const FeltMark& mark) {
    const QFont font = ui::look::Font(11, true);
    const QRectF pill = Fitted(mark.box, font, mark.text, 26);
    painter.setPen(Qt::NoPen);
    painter.setBrush(PlateFill);
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    // A chip at the left end, then the amount.
    const QPointF chip(pill.left() + pill.height() / 2, pill.center().y());
    painter.setBrush(ChipFill);
    painter.setPen(QPen(Qt::white, 1.5, Qt::DashLine));
    painter.drawEllipse(chip, 5.5, 5.5);
    painter.setFont(font);
    painter.setPen(BetText);
    painter.drawText(pill.adjusted(pill.height() - 2, 0, -5, 0), Qt::AlignCenter, mark.text);
}

void PaintButton(QPainter& painter, const FeltMark& mark) {
    const QRectF disc = QRectF(mark.box).adjusted(1, 1, -1, -1);
    painter.setPen(QPen(QColor(70, 70, 70), 1));
    painter.setBrush(Qt::white);
    painter.drawEllipse(disc);
    painter.setFont(ui::look::Font(11, true));
    painter.setPen(Qt::black);
    painter.drawText(disc, Qt::AlignCenter, mark.text);
}

void PaintPot(QPainter& painter, const FeltMark& mark) {
    const QFont font = ui::look::Font(13, true);
    const QRectF plate = Fitted(mark.box, font, mark.text, 18);
    painter.setPen(Qt::NoPen);
    painter.setBrush(PlateFill);
    painter.drawRoundedRect(plate, 6, 6);
    painter.setFont(font);
    painter.setPen(QColor(ui::look::SkinText));
    painter.drawText(plate, Qt::AlignCenter, mark.text);
}

} // namespace

void FeltOverlay::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const FeltMark& mark : m_marks) {
        switch (mark.kind) {
        case FeltMark::Kind::Plate:
            PaintPlate(painter, mark);
            break;
        case FeltMark::Kind::Bet:
            PaintBet(painter, mark);
            break;
        case FeltMark::Kind::Button:
            PaintButton(painter, mark);
            break;
        case FeltMark::Kind::Pot:
            PaintPot(painter, mark);
            break;
        }
    }
}

} // namespace veltrano::sim
