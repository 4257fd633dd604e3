#include "app/WindowSet.h"

#include "app/Controller.h"
#include "app/Periphery.h"
#include "capture/windows/MainWindow.h"
#include "db/windows/StatisticsWindow.h"
#include "handhistory/windows/ImportDialog.h"
#include "play/windows/OddsWindow.h"
#include "profiles/windows/OpponentModeler.h"
#include "profiles/windows/PostflopWindow.h"
#include "profiles/windows/PreflopWindow.h"
#include "ui/windows/FloatingSet.h"
#include "ui/windows/GraphWindows.h"
#include "ui/windows/HistoryWindow.h"
#include "ui/windows/Placement.h"
#include "ui/windows/PlayersChartWindow.h"
#include "ui/windows/ProfitChartWindow.h"
#include "ui/windows/SettingsDialog.h"
#include "ui/windows/StatsDisplay.h"

#include <QAction>
#include <QEvent>
#include <QMessageBox>
#include <QSettings>

#include <utility>

namespace veltrano::app {

WindowSet::WindowSet(Controller& controller, capture::MainWindow& mainWindow)
    : m_controller(controller), m_mainWindow(mainWindow),
      m_floating(std::make_unique<ui::FloatingSet>(mainWindow)),
      m_odds(std::make_unique<play::OddsWindow>(controller, mainWindow)),
      m_stats(std::make_unique<ui::StatsDisplay>(controller, mainWindow)),
      m_statistics(std::make_unique<db::StatisticsWindow>(controller)),
      m_history(std::make_unique<ui::HistoryWindow>(controller)),
      m_playersChart(std::make_unique<ui::PlayersChartWindow>(controller)),
      m_ownGraph(std::make_unique<ui::OwnGraphWindow>(controller, mainWindow)),
      m_fullGraph(std::make_unique<ui::FullGraphWindow>(controller, mainWindow)),
      m_modeler(std::make_unique<profiles::OpponentModeler>(controller, mainWindow)),
      m_settings(std::make_unique<ui::SettingsDialog>(controller)),
      m_preflop(std::make_unique<profiles::PreflopWindow>(controller)),
      m_postflop(std::make_unique<profiles::PostflopWindow>(controller)),
      m_import(std::make_unique<handhistory::ImportDialog>(controller)),
      m_help(std::make_unique<HelpWindow>()) {
    m_floating->Add(m_odds.get());
    m_floating->Add(m_stats.get());
    m_floating->Add(m_ownGraph.get());
    m_floating->Add(m_fullGraph.get());
    m_floating->Add(m_modeler.get());
    mainWindow.SetFloatingWindows(m_floating.get());
    for (QWidget* placed : PlacedWindows())
        placed->installEventFilter(this);
    ConnectMenus();
    ConnectHelp();
}

WindowSet::~WindowSet() {
    // Windows still open at the end are where the user left them too.
    for (QWidget* placed : PlacedWindows()) {
        placed->removeEventFilter(this);
        if (placed->isVisible())
            RememberWhereLeft(*placed);
    }
    m_mainWindow.SetFloatingWindows(nullptr);
    for (const QPointer<ui::ProfitChartWindow>& chart : m_profitCharts)
        delete chart.data();
}

void WindowSet::ShowStatistics() {
    m_statistics->show();
    Place(*m_statistics, [this] { m_statistics->PlaceBeside(m_mainWindow); });
    m_statistics->raise();
}

void WindowSet::ShowHistory() {
    m_history->show();
    Place(*m_history, [this] { m_history->PlaceBeside(m_mainWindow); });
    m_history->raise();
}

namespace {

QString PositionKey(const QWidget& window) {
    return QStringLiteral("windows/") + window.objectName();
}

} // namespace

std::array<QWidget*, 4> WindowSet::PlacedWindows() const {
    return {m_statistics.get(), m_history.get(), m_settings.get(), m_postflop.get()};
}

void WindowSet::Place(QWidget& window, const std::function<void()>& placeBeside) {
    const auto left = m_positions.find(window.objectName());
    if (left != m_positions.end()) {
        window.move(left->second);
        ui::KeepOnScreen(window, m_mainWindow);
    } else {
        placeBeside();
    }
    m_placedAt[window.objectName()] = window.pos();
}

void WindowSet::RememberWhereLeft(const QWidget& window) {
    const auto placed = m_placedAt.find(window.objectName());
    if (placed == m_placedAt.end() || placed->second == window.pos())
        return; // where the set put it: the user did not move it
    m_positions[window.objectName()] = window.pos();
    if (m_positionStore != nullptr)
        m_positionStore->setValue(PositionKey(window), window.pos());
}

void WindowSet::RememberPositionsIn(QSettings& settings) {
    m_positionStore = &settings;
    for (QWidget* window : PlacedWindows()) {
        const QVariant stored = settings.value(PositionKey(*window));
        if (stored.canConvert<QPoint>() && stored.isValid())
            m_positions[window->objectName()] = stored.toPoint();
    }
}

bool WindowSet::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Hide)
        RememberWhereLeft(*static_cast<QWidget*>(watched));
    return QObject::eventFilter(watched, event);
}

void WindowSet::ShowPlayersChart() {
    m_playersChart->show();
    m_playersChart->raise();
}

ui::ProfitChartWindow* WindowSet::OpenProfitChart(int row) {
    std::erase_if(m_profitCharts,
                  [](const QPointer<ui::ProfitChartWindow>& chart) { return chart.isNull(); });
    ui::ProfitChartWindow* chart = ui::OpenProfitChart(m_controller, row);
    m_profitCharts.emplace_back(chart);
    return chart;
}

void WindowSet::SavePlayersGraph() {
    QString failure;
    if (!ui::SavePlayersGraph(*m_playersChart, m_controller.program().files.Folder(), failure))
        QMessageBox::warning(&m_mainWindow, QStringLiteral("Veltrano"), failure);
}

void WindowSet::ConnectMenus() {
    connect(m_mainWindow.StatisticsAction(), &QAction::triggered, this, &WindowSet::ShowStatistics);
    connect(m_mainWindow.HistoryAction(), &QAction::triggered, this, &WindowSet::ShowHistory);
    connect(m_stats.get(), &ui::StatsDisplay::StatisticsRequested, this,
            &WindowSet::ShowStatistics);
    connect(m_playersChart.get(), &ui::PlayersChartWindow::StatisticsRequested, this,
            &WindowSet::ShowStatistics);
    connect(m_mainWindow.PreFlopAction(), &QAction::triggered, m_preflop.get(),
            &profiles::PreflopWindow::ShowWindow);
    connect(m_mainWindow.PostFlopAction(), &QAction::triggered, this, [this] {
        m_postflop->ShowWindow();
        Place(*m_postflop, [this] { m_postflop->PlaceBeside(m_mainWindow); });
    });
    connect(m_mainWindow.SettingsAction(), &QAction::triggered, this, [this] {
        m_settings->ShowWindow();
        Place(*m_settings, [this] { m_settings->PlaceBeside(m_mainWindow); });
    });
    connect(m_mainWindow.FullGraphAction(), &QAction::triggered, this,
            &WindowSet::ShowPlayersChart);
    connect(m_mainWindow.MyGraphAction(), &QAction::triggered, this,
            [this] { OpenProfitChart(1); });
    connect(m_mainWindow.SaveBitmapAction(), &QAction::triggered, this,
            &WindowSet::SavePlayersGraph);
    connect(m_mainWindow.ImportAction(), &QAction::triggered, m_import.get(),
            &handhistory::ImportDialog::Open);
    const auto openChart = [this](int row) { OpenProfitChart(row); };
    connect(m_stats.get(), &ui::StatsDisplay::ProfitChartRequested, this, openChart);
    connect(m_statistics.get(), &db::StatisticsWindow::ProfitChartRequested, this, openChart);
}

void WindowSet::ConnectHelp() {
    QWidget* main = &m_mainWindow;
    connect(m_mainWindow.AboutAction(), &QAction::triggered, this, [this, main] {
        AboutBox about(
            QString::fromStdString(m_controller.program().settingsValues.checkforupdates), main);
        about.exec();
    });
    connect(m_mainWindow.SupportedRoomsAction(), &QAction::triggered, this, [main] {
        RoomsWindow rooms(main);
        rooms.exec();
    });
    for (const auto& [action, page] : {std::pair{m_mainWindow.OnlineManualAction(), ManualPage},
                                       std::pair{m_mainWindow.FaqAction(), FaqPage}}) {
        connect(action, &QAction::triggered, this, [this, main, page = page] {
            QString failure;
            if (!m_help->ShowPage(QString::fromLatin1(page), failure)) {
                QMessageBox::warning(main, QStringLiteral("Veltrano"), failure);
                return;
            }
            if (!m_help->isVisible()) {
                m_help->show();
                m_help->move(ui::ScreenArea(m_mainWindow).center() -
                             m_help->frameGeometry().center() + m_help->pos());
                ui::KeepOnScreen(*m_help, m_mainWindow);
            }
            m_help->raise();
            m_help->activateWindow();
        });
    }
}

} // namespace veltrano::app
