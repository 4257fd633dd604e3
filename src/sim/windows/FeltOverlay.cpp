#include "sim/windows/FeltOverlay.h"

#include "ui/windows/Look.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPointF>
#include <QRect>
#include <QString>

#include <algorithm>

namespace veltrano::sim {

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

QRect RectOf(const platform::Rect& r) {
    return {r.left, r.top, r.Width(), r.Height()};
}

// A box narrowed to the width its text takes, centred where the box was.
QRectF Fitted(const QRect& box, const QFont& font, const QString& text, int padding) {
    const int width = std::min(box.width(), QFontMetrics(font).horizontalAdvance(text) + padding);
    return QRectF(box.center().x() + 0.5 - width / 2.0, box.top(), width, box.height());
}

void PaintPlate(QPainter& painter, const FeltMark& mark) {
    const QRect markBox = RectOf(mark.box);
    painter.setOpacity(mark.folded ? 0.55 : 1.0);
    const QRectF box = QRectF(markBox).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(mark.toAct ? QPen(TurnEdge, 2) : QPen(PlateEdge, 1));
    painter.setBrush(mark.toAct ? TurnFill : PlateFill);
    painter.drawRoundedRect(mark.toAct ? box.adjusted(0.5, 0.5, -0.5, -0.5) : box, 5, 5);

    const QFont nameFont = ui::look::Font(12, true);
    const QRect nameBox(markBox.left() + 5, markBox.top() + 2, markBox.width() - 10, 15);
    painter.setFont(nameFont);
    painter.setPen(mark.toAct ? TurnEdge : QColor(ui::look::SkinText));
    painter.drawText(nameBox, Qt::AlignCenter,
                     QFontMetrics(nameFont).elidedText(QString::fromStdString(mark.text),
                                                       Qt::ElideRight, nameBox.width()));
    const QRect stackBox(nameBox.left(), nameBox.bottom() + 1, nameBox.width(), 15);
    painter.setFont(ui::look::Font(12));
    painter.setPen(mark.toAct ? QColor(ui::look::SkinText) : StackText);
    painter.drawText(stackBox, Qt::AlignCenter, QString::fromStdString(mark.detail));
    painter.setOpacity(1.0);
}

void PaintBet(QPainter& painter, const FeltMark& mark) {
    const QFont font = ui::look::Font(11, true);
    const QString text = QString::fromStdString(mark.text);
    const QRectF pill = Fitted(RectOf(mark.box), font, text, 26);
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
    painter.drawText(pill.adjusted(pill.height() - 2, 0, -5, 0), Qt::AlignCenter, text);
}

void PaintButton(QPainter& painter, const FeltMark& mark) {
    const QRectF disc = QRectF(RectOf(mark.box)).adjusted(1, 1, -1, -1);
    painter.setPen(QPen(QColor(70, 70, 70), 1));
    painter.setBrush(Qt::white);
    painter.drawEllipse(disc);
    painter.setFont(ui::look::Font(11, true));
    painter.setPen(Qt::black);
    painter.drawText(disc, Qt::AlignCenter, QString::fromStdString(mark.text));
}

void PaintPot(QPainter& painter, const FeltMark& mark) {
    const QFont font = ui::look::Font(13, true);
    const QString text = QString::fromStdString(mark.text);
    const QRectF plate = Fitted(RectOf(mark.box), font, text, 18);
    painter.setPen(Qt::NoPen);
    painter.setBrush(PlateFill);
    painter.drawRoundedRect(plate, 6, 6);
    painter.setFont(font);
    painter.setPen(QColor(ui::look::SkinText));
    painter.drawText(plate, Qt::AlignCenter, text);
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
