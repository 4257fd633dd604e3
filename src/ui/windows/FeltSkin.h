#pragma once

#include <QPalette>
#include <QString>

class QCheckBox;
class QPainter;
class QRect;

namespace veltrano::ui {

// The program's felt look for a framed window: the style sheet of its panels, buttons and
// fields, the palette the style draws the rest with, and the felt painted behind them.
QString FeltStyleSheet();
QPalette FeltPalette();
// Draws the box's indicator on the felt.
void UseFeltCheckBox(QCheckBox* box);
void PaintFelt(QPainter& painter, const QRect& area);

} // namespace veltrano::ui
