#pragma once

#include "history/PlayersChart.h"

#include <QString>
#include <QWidget>

#include <filesystem>
#include <string_view>

class QPushButton;

namespace veltrano::app {
class Controller;
}
namespace veltrano::program {
struct ChangeReport;
}

namespace veltrano::ui {

class LineChart;

// The colour of players chart series `index` (0 to 9 the slots, 10 the zero line).
QColor PlayersSeriesColour(int index);

// The players chart's view as a chart shows it. It is built anew at every redraw but handed on
// only when it changed, so that the scans between counted hands cost no drawing.
class PlayersChartFeed {
public:
    // Builds the view of the block; true when it differs from the one built before (or is the
    // first).
    bool Rebuild(const history::PlayersChart& chart, int block);
    const history::PlayersChartView& View() const { return m_view; }

private:
    history::PlayersChartView m_view;
    history::PlayersChartView m_next;
    bool m_built = false;
};

// Shows a block of the players chart in `chart` (eleven series): the slots' names as series
// titles, a slot's series shown exactly when the slot has a name, every series' points replaced
// in one call, the zero line kept out of the legend, and the axes fitted.
void ShowPlayersChart(LineChart& chart, const history::PlayersChartView& view);

// Gives the ten slot lines width 1 and the line whose slot holds `userName` width 2.
void StressUserLine(LineChart& chart, const history::PlayersChartView& view,
                    std::string_view userName);

// The players chart `TForm3` ("Players Chart"): up to ten players of the table shown, each a
// line from when he joined the table's chart, and the zero line. It redraws the block the
// logic asks for after every event that requests a redraw. A click on a legend entry stresses
// that line. Created at start-up, hidden, 450 x 300 and centred on the screen.
class PlayersChartWindow final : public QWidget {
    Q_OBJECT

public:
    explicit PlayersChartWindow(app::Controller& controller, QWidget* parent = nullptr);

    LineChart& Chart() const { return *m_chart; }
    // Draws the block the logic last asked for.
    void Redraw();

signals:
    // "Statistics": the statistics window is to be shown.
    void StatisticsRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The chart fills the width and all but the bottom strip; the buttons keep to the right.
    void Layout();
    void Update(const program::ChangeReport& report);
    void ResetChartClick();
    void LegendClick(int index);

    app::Controller& m_controller;
    LineChart* m_chart;
    QPushButton* m_resetChart;
    QPushButton* m_statistics;
    PlayersChartFeed m_feed;
};

// Renders the players chart into `playersgraph.bmp` in `folder`, replacing an older file only
// once the new one is completely written. False, with `message` telling why, when it cannot.
bool SavePlayersGraph(const PlayersChartWindow& window, const std::filesystem::path& folder,
                      QString& message);

} // namespace veltrano::ui
