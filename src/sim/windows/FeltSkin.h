#pragma once

#include <QString>

class QPainter;
class QRect;

namespace veltrano::sim {

// The program's felt look for a framed window: the style sheet of its panels, buttons and
// fields, and the felt painted behind them.
QString FeltStyleSheet();
void PaintFelt(QPainter& painter, const QRect& area);

} // namespace veltrano::sim
