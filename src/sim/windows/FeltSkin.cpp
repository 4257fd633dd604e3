#include "sim/windows/FeltSkin.h"

#include <QLinearGradient>
#include <QPainter>

namespace veltrano::sim {

QString FeltStyleSheet() {
    return QStringLiteral(R"(
* { font-family: "DejaVu Sans"; font-size: 9pt; color: #EDE6D3; }
QLabel, QCheckBox, QRadioButton { background: transparent; }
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
QComboBox, QSpinBox, QLineEdit {
    background: #0F261F; border: 1px solid #C9A24A; border-radius: 3px; padding: 2px 6px;
    min-height: 18px;
}
QComboBox QAbstractItemView {
    background: #0F261F; border: 1px solid #C9A24A; selection-background-color: #3A7A62;
}
QComboBox:disabled, QSpinBox:disabled, QLineEdit:disabled { color: #8FA398; }
QCheckBox::indicator, QRadioButton::indicator {
    width: 12px; height: 12px; border: 1px solid #C9A24A; background: #0F261F;
}
QRadioButton::indicator { border-radius: 6px; }
QCheckBox::indicator:checked, QRadioButton::indicator:checked { background: #C9A24A; }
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

void PaintFelt(QPainter& painter, const QRect& area) {
    QLinearGradient felt(area.topLeft(), area.bottomLeft());
    felt.setColorAt(0, QColor(0x17, 0x36, 0x2C));
    felt.setColorAt(0.5, QColor(0x24, 0x50, 0x3F));
    felt.setColorAt(1, QColor(0x17, 0x36, 0x2C));
    painter.fillRect(area, felt);
}

} // namespace veltrano::sim
