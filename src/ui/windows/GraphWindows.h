#pragma once

#include "ui/windows/FloatingWindow.h"
#include "ui/windows/PlayersChartWindow.h"

namespace veltrano::app {
class Controller;
}
namespace veltrano::program {
struct ChangeReport;
}

namespace veltrano::ui {

class LineChart;

// What both graph windows share: a compact chart on a panel skin of the window's size, with
// the close picture `Image2`. The chart leaves the mouse to the window, so it drags the window.
class GraphWindow : public FloatingWindow {
    Q_OBJECT

public:
    LineChart& Chart() const { return *m_chart; }

protected:
    GraphWindow(Floating which, int seriesCount, app::Controller& controller, QWidget& mainWindow,
                QWidget* parent);

    // Draws the chart from the data as it is now.
    virtual void Draw() = 0;

    app::Controller& m_controller;
    LineChart* m_chart;

private:
    void Update(const program::ChangeReport& report);
};

// The own graph `Tmygraphwnd`, 300 x 142, docked at (6, 139): the user's profit chart (row 1),
// drawn anew whenever the players chart is.
class OwnGraphWindow final : public GraphWindow {
    Q_OBJECT

public:
    OwnGraphWindow(app::Controller& controller, QWidget& mainWindow, QWidget* parent = nullptr);

private:
    void Draw() override;
};

// The full graph `Tfullgraphwnd`, 300 x 142, docked at (6, 139): the players chart's eleven
// series, drawn anew whenever the players chart is, with the user's line stressed.
class FullGraphWindow final : public GraphWindow {
    Q_OBJECT

public:
    FullGraphWindow(app::Controller& controller, QWidget& mainWindow, QWidget* parent = nullptr);

private:
    void Draw() override;

    PlayersChartFeed m_feed;
};

} // namespace veltrano::ui
