#include "play/windows/AdvicePictures.h"

#include "ui/windows/Look.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace veltrano::play {

namespace {

namespace look = ui::look;

struct Badge {
    ActionImage image;
    const char* word;
    QRgb face;
};

// Red for folding, cool colours for the passive words, warm ones for putting money in.
constexpr Badge Badges[] = {
    {ActionImage::Fold, "Fold", 0xFFB0362C},         {ActionImage::Check, "Check", 0xFF46708F},
    {ActionImage::CheckRaise, "Check!", 0xFF7A4FA8}, {ActionImage::Bet, "Bet", 0xFF2E8B4A},
    {ActionImage::Raise, "Raise", 0xFFD07A1E},       {ActionImage::Call, "Call", 0xFF2C6FB8},
};

// A clear picture of `size` in the window's pixels, painted at the screen's (`ratio` of them).
QPixmap Transparent(QSize size, qreal ratio) {
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

} // namespace

QPixmap AdvicePicture(ActionImage image, qreal ratio) {
    const Badge* badge = nullptr;
    for (const Badge& b : Badges) {
        if (b.image == image)
            badge = &b;
    }
    if (badge == nullptr)
        return {};
    QPixmap pixmap = Transparent(AdvicePictureSize, ratio);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body =
        QRectF(QPointF(0, 0), QSizeF(AdvicePictureSize)).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor face(badge->face);
    QLinearGradient fill(body.topLeft(), body.bottomLeft());
    fill.setColorAt(0, face.lighter(125));
    fill.setColorAt(1, face.darker(115));
    p.setPen(QPen(QColor(look::Gold), 1));
    p.setBrush(fill);
    p.drawRoundedRect(body, 7, 7);
    p.setFont(look::Font(13, true));
    // A dark copy one pixel down keeps the word legible on the light end of the gradient.
    p.setPen(QColor(0, 0, 0, 110));
    p.drawText(body.translated(0, 1), Qt::AlignCenter, QString::fromLatin1(badge->word));
    p.setPen(Qt::white);
    p.drawText(body, Qt::AlignCenter, QString::fromLatin1(badge->word));
    return pixmap;
}

QPixmap MarkerPicture(qreal ratio) {
    QPixmap pixmap = Transparent(MarkerSize, ratio);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor gold(look::Gold);
    // The pointer on the left, its tip on the scale; a line across the bar marks the level.
    QPainterPath pointer;
    pointer.moveTo(0.5, 0.5);
    pointer.lineTo(9.5, 4.5);
    pointer.lineTo(0.5, 8.5);
    pointer.closeSubpath();
    p.setPen(QPen(QColor(look::Inset), 1));
    p.setBrush(gold);
    p.drawPath(pointer);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(9, 3, 14, 3), QColor(look::Inset));
    p.fillRect(QRect(9, 4, 14, 1), gold.lighter(130));
    return pixmap;
}

QPixmap MarkerScalePicture(qreal ratio) {
    const QSize size(MarkerSize.width(), MarkerRange + MarkerSize.height());
    QPixmap pixmap = Transparent(size, ratio);
    QPainter p(&pixmap);
    // The bar spans the marker's middle from its top place to its bottom place.
    const int half = MarkerSize.height() / 2;
    const QRect bar(11, half - 1, 9, MarkerRange + 3);
    p.fillRect(bar.adjusted(-1, -1, 1, 1), QColor(look::Inset));
    QLinearGradient fill(bar.topLeft(), bar.bottomLeft());
    fill.setColorAt(0.0, QColor(0x2E, 0xC2, 0x4A));
    fill.setColorAt(0.5, QColor(0xE8, 0xD2, 0x3A));
    fill.setColorAt(1.0, QColor(0xD2, 0x35, 0x2A));
    p.fillRect(bar, fill);
    p.setPen(QColor(look::Gold));
    p.drawRect(bar.adjusted(-1, -1, 0, 0));
    return pixmap;
}

QPixmap HitOnTurnPicture(qreal ratio) {
    QPixmap pixmap = Transparent(HitOnTurnSize, ratio);
    QPainter p(&pixmap);
    const QRect box(QPoint(0, 0), HitOnTurnSize);
    p.fillRect(box, QColor(look::Inset));
    p.setPen(QColor(look::Gold));
    p.drawRect(box.adjusted(0, 0, -1, -1));
    p.setFont(look::Font(9));
    p.setPen(QColor(look::SkinText));
    p.drawText(box, Qt::AlignCenter,
               QStringLiteral("Better hands counted\nfor the turn card only"));
    return pixmap;
}

} // namespace veltrano::play
