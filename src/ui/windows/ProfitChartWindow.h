#pragma once

#include <QWidget>

class QPushButton;

namespace veltrano::app {
class Controller;
}

namespace veltrano::ui {

class LineChart;

// The profit chart `TForm5` ("Chart") of one player: his profit series point by point against
// the games he played, and the zero line. It keeps the player's database row for as long as it
// is open; a click on the chart draws it anew, "Reset Player" resets the player (after the
// user confirms) and draws it anew. 450 x 300, centred on the screen.
class ProfitChartWindow final : public QWidget {
    Q_OBJECT

public:
    ProfitChartWindow(app::Controller& controller, int row, QWidget* parent = nullptr);

    int Row() const { return m_row; }
    LineChart& Chart() const { return *m_chart; }
    // Draws the chart of the window's row from the data as it is now.
    void Draw();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The chart fills the width and all but the bottom strip; the buttons keep to the right.
    void Layout();
    void ResetPlayerClick();

    app::Controller& m_controller;
    const int m_row;
    LineChart* m_chart;
    QPushButton* m_resetPlayer;
};

// Opens a new profit chart of the player in `row`, shown at once; it deletes itself when closed.
ProfitChartWindow* OpenProfitChart(app::Controller& controller, int row, QWidget* parent = nullptr);

} // namespace veltrano::ui
