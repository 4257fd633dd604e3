/*
 * Paints the main window's look with QPainter. MainSkin composes the background once for a given
 * size, PlayPicture makes a still picture, and the two button classes repaint themselves from
 * their current pressed and hover state. SkinButton and PlayPicture share PaintButtonBody, so the
 * picture has the same face and rim as a button at rest.
 */
#include "capture/windows/Skin.h"

#include "ui/windows/FloatingWindow.h"
#include "ui/windows/Look.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace veltrano::capture {

namespace {

namespace look = ui::look;

constexpr int CornerRadius = 9;
constexpr int ButtonRadius = 3;

QColor Face(bool down, bool hover) {
    // Pressed wins over hover, since the pointer is normally still over a button while it is held
    // down.
    if (down)
        return QColor(look::ButtonDown);
    return QColor(hover ? look::ButtonHover : look::ButtonFace);
}

// A skin button's body: the face in its state with the gold outline.
void PaintButtonBody(QPainter& p, QRect area, bool down, bool hover) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(look::Gold), 1));
    p.setBrush(Face(down, hover));
    // The pen straddles the path, so moving it in by half a pixel puts the rim on whole pixels: a
    // body 20 wide has its path from 0.5 to 19.5 and its stroke from 0 to 20.
    p.drawRoundedRect(QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5), ButtonRadius, ButtonRadius);
}

} // namespace

QImage MainSkin(QSize size, const std::vector<QRect>& insets, QRect title, qreal ratio) {
    QImage skin = ui::SkinImage(size, ratio);
    // The key colour goes down first over the whole picture; the felt then covers all but the
    // corners outside the outline, which keep it.
    skin.fill(QColor(ui::SkinKey));
    QPainter p(&skin);
    // The outline is drawn without antialiasing: a blended edge pixel would be neither the key
    // colour nor the felt and show as a fringe around the window.
    QPainterPath outline;
    outline.addRoundedRect(QRectF(0, 0, size.width(), size.height()), CornerRadius, CornerRadius);
    QLinearGradient felt(0, 0, 0, size.height());
    felt.setColorAt(0.0, QColor(look::FeltEdge));
    felt.setColorAt(0.5, QColor(look::FeltMiddle));
    felt.setColorAt(1.0, QColor(look::FeltEdge));
    p.fillPath(outline, felt);
    p.setPen(QPen(QColor(look::Gold), 1));
    p.setBrush(Qt::NoBrush);
    // One less than the size keeps the right and bottom rim inside the picture: at width 312 the
    // right line lies at x = 311.
    p.drawRoundedRect(QRectF(0, 0, size.width() - 1, size.height() - 1), CornerRadius,
                      CornerRadius);

    for (const QRect& inset : insets) {
        p.setPen(QColor(look::Gold).darker(160));
        p.setBrush(QColor(look::Inset));
        // The outline adds a pixel to the right and below, so a panel 50 wide is drawn as 49 and
        // covers exactly its own 50 columns.
        p.drawRect(inset.adjusted(0, 0, -1, -1));
    }

    // Switched on only now, when the outline against the key colour is finished; the title blends
    // with what is already painted under it.
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(look::Font(12, true));
    p.setPen(QColor(look::Gold));
    p.drawText(title, Qt::AlignCenter, QStringLiteral("Veltrano"));
    return skin;
}

SkinButton::SkinButton(const QString& caption, QRect place, QWidget* parent)
    : QAbstractButton(parent) {
    setText(caption);
    setGeometry(place);
    // Makes Qt repaint on enter and leave, which paintEvent needs because it picks the face from
    // underMouse().
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::NoFocus);
    setFont(look::Font(10));
}

void SkinButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    PaintButtonBody(p, rect(), isDown(), underMouse());
    const QColor ink = isEnabled() ? QColor(look::SkinText) : QColor(look::SkinText).darker(170);
    if (!text().isEmpty()) {
        p.setPen(ink);
        p.drawText(rect(), Qt::AlignCenter, text());
        return;
    }
    // The pause sign: two bars.
    const int h = height() / 2;
    // For a 30 by 20 button, h is 10, top is 5 and mid is 15: the bars fill columns 11 to 13 and
    // 16 to 18, with a gap of two.
    const int top = (height() - h) / 2;
    const int mid = width() / 2;
    // PaintButtonBody left antialiasing on in this painter; the bars are to have hard edges.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(mid - 4, top, 3, h), ink);
    p.fillRect(QRect(mid + 1, top, 3, h), ink);
}

RoundButton::RoundButton(Sign sign, QPoint place, QWidget* parent)
    : QAbstractButton(parent), m_sign(sign) {
    setGeometry(QRect(place, QSize(11, 11)));
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::NoFocus);
}

void RoundButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor gold(look::Gold);
    if (isDown())
        gold = gold.darker(125);
    else if (underMouse())
        gold = gold.lighter(120);
    p.setPen(Qt::NoPen);
    p.setBrush(gold);
    p.drawEllipse(QRectF(0, 0, 11, 11));
    p.setPen(QPen(QColor(look::Inset), 1.6, Qt::SolidLine, Qt::RoundCap));
    // Both strokes of the cross pass through (5.5, 5.5), the centre of the 11 pixel disc.
    if (m_sign == Sign::Close) {
        p.drawLine(QPointF(3.3, 3.3), QPointF(7.7, 7.7));
        p.drawLine(QPointF(7.7, 3.3), QPointF(3.3, 7.7));
    } else {
        p.drawLine(QPointF(3.0, 5.5), QPointF(8.0, 5.5));
    }
}

QPixmap PlayPicture(QSize size, qreal ratio) {
    // Painted at the screen's pixels, laid out in the window's.
    QPixmap picture(size * ratio);
    // Set before the painter is opened, so the drawing below uses window units: 30 by 20 at ratio
    // 1.5 is 45 by 30 real pixels.
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    PaintButtonBody(p, QRect(QPoint(0, 0), size), false, false);
    const double h = size.height() / 2.0;
    const double top = (size.height() - h) / 2.0;
    // At height 20, h is 10: the triangle starts 4 left of the middle and its tip lies 8.5 further
    // on, 4.5 right of it.
    const double left = size.width() / 2.0 - h / 2.5;
    QPainterPath sign;
    sign.moveTo(left, top);
    sign.lineTo(left + h * 0.85, top + h / 2);
    sign.lineTo(left, top + h);
    sign.closeSubpath();
    p.fillPath(sign, QColor(look::SkinText));
    return picture;
}

} // namespace veltrano::capture
