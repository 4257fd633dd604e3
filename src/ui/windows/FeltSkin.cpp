/*
 * Gives the windows their felt look through four separate means: a style sheet, a palette, a style
 * for check boxes and a painted background. The sheet and the check box style spell their colours
 * out as numbers, while the palette and PaintFelt take theirs from the look constants, so a change
 * of colour has to be made in both places. UseFeltCheckBox hands one shared style object to the
 * boxes it is given.
 */
#include "ui/windows/FeltSkin.h"

#include "ui/windows/Look.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>

namespace veltrano::ui {

// The `#` selectors match object names, so renaming the widget `tablePicture`, `tableStatus` or
// `turnText` loses its rule. The `yourTurn` rule depends on a dynamic property, and Qt needs the
// widget polished again after that property changes. Of two rules equally specific the later wins,
// so a QPlainTextEdit gets padding 2px, not 3px 6px.
QString FeltStyleSheet() {
    return QStringLiteral(R"(
* { font-family: "DejaVu Sans"; font-size: 9pt; color: #EDE6D3; }
QLabel, QCheckBox, QRadioButton { background: transparent; }
QToolTip {
    color: #EDE6D3; background-color: #0F261F; border: 1px solid #C9A24A; padding: 3px;
}
QLabel#tablePicture { border: 1px solid #C9A24A; background: #0F261F; }
QLabel#tableStatus, QLabel#turnText, QPlainTextEdit {
    background: #0F261F; border: 1px solid #C9A24A; padding: 3px 6px;
}
QLabel#turnText[yourTurn="true"] { color: #F2D27A; font-weight: bold; }
QPlainTextEdit { padding: 2px; selection-background-color: #3A7A62; }
QPushButton {
    background: #2E6450; border: 1px solid #C9A24A; border-radius: 3px;
    padding: 4px 14px; min-height: 18px;
}
QPushButton:hover { background: #3A7A62; }
QPushButton:pressed { background: #1F4A3A; }
QPushButton:disabled { background: #21463A; border-color: #6F6A4C; color: #8FA398; }
QComboBox, QLineEdit {
    background: #0F261F; border: 1px solid #C9A24A; border-radius: 3px; padding: 2px 6px;
    min-height: 18px;
}
QComboBox QAbstractItemView {
    background: #0F261F; border: 1px solid #C9A24A; selection-background-color: #3A7A62;
}
QComboBox:disabled, QLineEdit:disabled { color: #8FA398; }
QGroupBox {
    border: 1px solid #C9A24A; border-radius: 3px; margin-top: 10px; padding: 8px 6px 6px 6px;
}
QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; }
QDialog { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,
                                      stop:0 #17362C, stop:0.5 #24503F, stop:1 #17362C); }
QScrollBar:vertical { background: #0F261F; width: 10px; margin: 0; }
QScrollBar::handle:vertical { background: #2E6450; border: 1px solid #C9A24A; min-height: 20px; }
QScrollBar::add-line, QScrollBar::sub-line { height: 0; }
QScrollBar::add-page, QScrollBar::sub-page { background: none; }
)");
}

QPalette FeltPalette() {
    // Check boxes and radio buttons are drawn by the style from these colours.
    QPalette palette;
    const QColor text = QColor::fromRgb(look::SkinText);
    const QColor inset = QColor::fromRgb(look::Inset);
    // Without a colour group, setColor sets active, inactive and disabled alike, so the palette
    // does not dim disabled text; the dimmed colours for buttons, combo boxes and line edits are
    // in the style sheet.
    palette.setColor(QPalette::Window, QColor::fromRgb(look::FeltMiddle));
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, inset);
    palette.setColor(QPalette::AlternateBase, QColor::fromRgb(look::FeltEdge));
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, QColor::fromRgb(look::ButtonFace));
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::Highlight, QColor::fromRgb(look::ButtonHover));
    palette.setColor(QPalette::HighlightedText, text);
    palette.setColor(QPalette::Light, QColor::fromRgb(look::Gold));
    palette.setColor(QPalette::Dark, QColor::fromRgb(look::Gold));
    return palette;
}

namespace {

// Check boxes drawn on the felt: a dark inset square with a gold rim, ticked in the text colour.
class FeltCheckStyle final : public QProxyStyle {
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element != PE_IndicatorCheckBox) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // A pen 1 wide is centred on its path, so the half-pixel inset puts the rim on whole
        // pixels: for a rectangle from 0 to 16 the path runs from 0.5 to 15.5.
        const QRectF box = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
        const bool hover = (option->state & State_MouseOver) != 0;
        painter->setPen(QPen(QColor(0xC9, 0xA2, 0x4A), 1));
        painter->setBrush(hover ? QColor(0x17, 0x36, 0x2C) : QColor(0x0F, 0x26, 0x1F));
        painter->drawRoundedRect(box, 2, 2);
        if ((option->state & State_On) != 0) {
            const qreal w = box.width();
            const qreal h = box.height();
            QPainterPath tick;
            // The tick is laid out in fractions of the box so that it scales with it: in a box 20
            // by 20 it runs from (4.4, 10.4) down to (8.4, 14.4) and up to (15.6, 5.6).
            tick.moveTo(box.left() + 0.22 * w, box.top() + 0.52 * h);
            tick.lineTo(box.left() + 0.42 * w, box.top() + 0.72 * h);
            tick.lineTo(box.left() + 0.78 * w, box.top() + 0.28 * h);
            painter->setPen(
                QPen(QColor(0xED, 0xE6, 0xD3), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            // drawPath also fills with the current brush, which is still the box's; without one
            // just the stroke is drawn.
            painter->setBrush(Qt::NoBrush);
            painter->drawPath(tick);
        }
        painter->restore();
    }
};

} // namespace

void UseFeltCheckBox(QCheckBox* box) {
    // One style for all boxes, deleted with the application.
    static QPointer<QStyle> style;
    // QWidget::setStyle does not take ownership, so the application object is made the parent and
    // has to exist before the first call. The QPointer turns null when the style is deleted, and a
    // later call then builds a new one instead of using a dangling pointer.
    if (style.isNull()) {
        style = new FeltCheckStyle;
        style->setParent(QCoreApplication::instance());
    }
    box->setStyle(style);
}

void PaintFelt(QPainter& painter, const QRect& area) {
    // The gradient spans the height of `area`, so pass the whole surface rather than an exposed
    // strip, which would get the full edge-middle-edge run squeezed into it.
    QLinearGradient felt(area.topLeft(), area.bottomLeft());
    felt.setColorAt(0, QColor::fromRgb(look::FeltEdge));
    felt.setColorAt(0.5, QColor::fromRgb(look::FeltMiddle));
    felt.setColorAt(1, QColor::fromRgb(look::FeltEdge));
    painter.fillRect(area, felt);
}

} // namespace veltrano::ui
