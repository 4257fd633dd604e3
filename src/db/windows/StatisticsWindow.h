#pragma once

#include "db/TextGrid.h"

#include <QWidget>

class QLineEdit;
class QListView;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace veltrano::app {
class Controller;
}
namespace veltrano::program {
struct ChangeReport;
}

namespace veltrano::db {

class PlayerListModel;

// The statistics window `TForm4`: the statistics sheet `StringGrid1` of one player, looked up by
// the name typed into `Edit1` or picked from the player list `ListBox1` (the players at the
// table or all players of the database), with a "?" help button beside each row. It also
// offers the shown player's profit chart and the reset of that player. A framed window, created
// hidden; it repaints what the controller reports changed and sends the user's actions to it.
class StatisticsWindow final : public QWidget {
    Q_OBJECT

public:
    explicit StatisticsWindow(app::Controller& controller, QWidget* parent = nullptr);

    // Puts the window at the top of the screen with its right edge against the left edge of the
    // main window's frame. The frame of this window counts once it has been shown.
    void PlaceBeside(const QWidget& mainWindow);

    // The help text of the "?" button beside a sheet row (0 to 21), and of the one beside
    // "Reset Player".
    static QString RowHelp(int row);
    static QString ResetHelp();

signals:
    // "Profit-Chart" while the sheet shows a player of the database: that player's row.
    void ProfitChartRequested(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Update(const program::ChangeReport& report);
    // Writes the cells of the sheet whose text changed.
    void ShowSheet();
    void ShowListedPlayer(int row);
    void Search();
    void ClearNameAndSheet();
    void ProfitChartClick();
    void ResetPlayerClick();
    void ShowHelp(const QString& text);

    app::Controller& m_controller;
    QTableWidget* m_sheet;
    QLineEdit* m_edit1;
    QPushButton* m_search;
    QRadioButton* m_currentPlayers;
    QRadioButton* m_allPlayers;
    QListView* m_list;
    PlayerListModel* m_players;
    QPushButton* m_profitChart;
    QPushButton* m_resetPlayer;
    // What the sheet's cells show now.
    TextGrid m_shown;
};

} // namespace veltrano::db
