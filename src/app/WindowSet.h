#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QSettings;
class QWidget;

namespace veltrano::capture {
class MainWindow;
}
namespace veltrano::db {
class StatisticsWindow;
}
namespace veltrano::handhistory {
class ImportDialog;
}
namespace veltrano::play {
class OddsWindow;
}
namespace veltrano::profiles {
class OpponentModeler;
class PostflopWindow;
class PreflopWindow;
} // namespace veltrano::profiles
namespace veltrano::ui {
class FloatingSet;
class FullGraphWindow;
class HistoryWindow;
class OwnGraphWindow;
class PlayersChartWindow;
class ProfitChartWindow;
class SettingsDialog;
class StatsDisplay;
} // namespace veltrano::ui

namespace veltrano::app {

class Controller;
class HelpWindow;

// The windows beside the main window, made once at start-up and wired to the main window's
// menus and buttons and to each other: the floating windows the main window shows through its
// buttons, the help menu's pages and boxes. The main window must outlive the set.
class WindowSet final : public QObject {
    Q_OBJECT

public:
    WindowSet(Controller& controller, capture::MainWindow& mainWindow);
    ~WindowSet() override;

    ui::FloatingSet& Floating() { return *m_floating; }
    play::OddsWindow& Odds() { return *m_odds; }
    ui::StatsDisplay& Stats() { return *m_stats; }
    db::StatisticsWindow& Statistics() { return *m_statistics; }
    ui::HistoryWindow& History() { return *m_history; }
    ui::PlayersChartWindow& PlayersChart() { return *m_playersChart; }
    ui::OwnGraphWindow& OwnGraph() { return *m_ownGraph; }
    ui::FullGraphWindow& FullGraph() { return *m_fullGraph; }
    profiles::OpponentModeler& Modeler() { return *m_modeler; }
    profiles::PreflopWindow& Preflop() { return *m_preflop; }
    profiles::PostflopWindow& Postflop() { return *m_postflop; }
    ui::SettingsDialog& Settings() { return *m_settings; }
    // File > Import hand histories.
    handhistory::ImportDialog& Import() { return *m_import; }
    // Help > the manual and the FAQ.
    HelpWindow& Help() { return *m_help; }

    // View > Statistics, and a name clicked in the statistics display: the statistics window
    // shows, beside the main window.
    void ShowStatistics();
    // View > History.
    void ShowHistory();
    // View > Full Graph.
    void ShowPlayersChart();
    // A new profit chart of the player in `row`, shown at once; View > My Graph opens row 1.
    ui::ProfitChartWindow* OpenProfitChart(int row);
    // File > Save playersgraph.bmp: the players chart goes into the data folder; a failure is
    // shown.
    void SavePlayersGraph();

    // The statistics, history, settings and post-flop windows open beside the main window until
    // the user moves one; then it opens where he left it, kept in `settings` for the next run.
    void RememberPositionsIn(QSettings& settings);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The windows that open beside the main window until the user moves them.
    std::array<QWidget*, 4> PlacedWindows() const;
    // Shows a window where the user left it (moved onto the screen), else by `placeBeside`.
    void Place(QWidget& window, const std::function<void()>& placeBeside);
    // Keeps a window's place when it is not where the set put it: the user moved it.
    void RememberWhereLeft(const QWidget& window);
    void ConnectMenus();
    void ConnectHelp();

    Controller& m_controller;
    capture::MainWindow& m_mainWindow;
    std::unique_ptr<ui::FloatingSet> m_floating;
    std::unique_ptr<play::OddsWindow> m_odds;
    std::unique_ptr<ui::StatsDisplay> m_stats;
    std::unique_ptr<db::StatisticsWindow> m_statistics;
    std::unique_ptr<ui::HistoryWindow> m_history;
    std::unique_ptr<ui::PlayersChartWindow> m_playersChart;
    std::unique_ptr<ui::OwnGraphWindow> m_ownGraph;
    std::unique_ptr<ui::FullGraphWindow> m_fullGraph;
    std::unique_ptr<profiles::OpponentModeler> m_modeler;
    std::unique_ptr<ui::SettingsDialog> m_settings;
    std::unique_ptr<profiles::PreflopWindow> m_preflop;
    std::unique_ptr<profiles::PostflopWindow> m_postflop;
    std::unique_ptr<handhistory::ImportDialog> m_import;
    std::unique_ptr<HelpWindow> m_help;
    // The profit charts opened; each deletes itself when closed.
    std::vector<QPointer<ui::ProfitChartWindow>> m_profitCharts;
    // Where the user left each placed window, and where the set put it last, by object name.
    std::map<QString, QPoint> m_positions;
    std::map<QString, QPoint> m_placedAt;
    QSettings* m_positionStore = nullptr;
};

} // namespace veltrano::app
