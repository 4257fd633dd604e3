#pragma once

#include "eval/HandNames.h"
#include "ui/windows/FloatingWindow.h"

#include <array>

namespace veltrano::app {
class Controller;
}
namespace veltrano::program {
struct ChangeReport;
}

namespace veltrano::profiles {

class ModelerGrid;

// The opponent modeler `Topponentswnd`: over the 169 starting hands, how likely the advisor
// thinks it is that an opponent holds each one, from red (no weight) through yellow to green
// (full weight). A floating window docked at (6, 139) from the main window; its close picture
// brings back the main window's `wndbutton2`. The grid is repainted after every weighting and
// when the user clicks into it.
class OpponentModeler final : public ui::FloatingWindow {
    Q_OBJECT

public:
    OpponentModeler(app::Controller& controller, QWidget& mainWindow, QWidget* parent = nullptr);

    static QImage PaintSkin(qreal ratio);
    // The colour a cell shows now, as 0xRRGGBB.
    std::uint32_t CellColour(int row, int column) const;
    // Times the grid was painted anew.
    int Repaints() const;

private:
    void Update(const program::ChangeReport& report);

    app::Controller& m_controller;
    ModelerGrid* m_grid;
};

} // namespace veltrano::profiles
