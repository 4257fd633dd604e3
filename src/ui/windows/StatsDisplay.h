#pragma once

#include "play/AdviceView.h"
#include "ui/windows/FloatingWindow.h"

#include <QPoint>

#include <array>
#include <string>
#include <vector>

class QLabel;
class QTableWidget;

namespace veltrano::app {
class Controller;
}
namespace veltrano::program {
struct ChangeReport;
}

namespace veltrano::ui {

// The floating statistics display `Tstatswnd`: the players at the table with six figures each
// (name, WinQuote, the street's go-on and raise rates, style, games) under six header labels,
// two of which name the street. A floating window docked at (295, 2) from the main window; its
// close picture brings back the main window's `wndbutton5`. The header labels and the grid
// drag the window like its skin.
class StatsDisplay final : public FloatingWindow {
    Q_OBJECT

public:
    StatsDisplay(app::Controller& controller, QWidget& mainWindow, QWidget* parent = nullptr);

    static QImage PaintSkin(qreal ratio);

    // The grid's text at a cell, as shown.
    QString CellText(int column, int row) const;
    int RowCount() const;

signals:
    // A name in column 0 that the database knows was clicked: its statistics are on the sheet.
    void StatisticsRequested();
    // A name in column 1 that the database knows was clicked: its profit chart, by player row.
    void ProfitChartRequested(int playerRow);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Update(const program::ChangeReport& report);
    void ShowGrid(const play::OpponentGrid& grid);
    // Writes a cell only when its text differs from what it shows: the display does not flicker.
    void SetCell(int column, int row, const std::string& text);
    void CellClicked(int row, int column);
    bool GridKey(QKeyEvent& event);
    // The centred, empty items of a new row.
    void MakeItems(int row);
    void InsertRow(int row);

    app::Controller& m_controller;
    std::array<QLabel*, play::OpponentColumns> m_headers{};
    QTableWidget* m_grid;
    // The text of every grid row, as the tables hold it, row by row.
    std::vector<std::array<std::string, play::OpponentColumns>> m_rows;
    // Where the button went down on the grid, and whether the mouse has moved far enough since to
    // be dragging the window: a drag is no click.
    QPoint m_pressAt;
    bool m_dragged = false;
};

} // namespace veltrano::ui
