#include "app/WindowSet.h"

#include "app/Controller.h"
#include "app/Periphery.h"
#include "capture/windows/MainWindow.h"
#include "db/windows/StatisticsWindow.h"
#include "play/windows/OddsWindow.h"
#include "ui/windows/FloatingSet.h"
#include "ui/windows/HistoryWindow.h"
#include "ui/windows/StatsDisplay.h"

#include <QAction>
#include <QMessageBox>

#include <utility>

namespace veltrano::app {

WindowSet::WindowSet(Controller& controller, capture::MainWindow& mainWindow)
    : m_controller(controller), m_mainWindow(mainWindow),
      m_floating(std::make_unique<ui::FloatingSet>(mainWindow)),
      m_odds(std::make_unique<play::OddsWindow>(controller, mainWindow)),
      m_stats(std::make_unique<ui::StatsDisplay>(controller, mainWindow)),
      m_statistics(std::make_unique<db::StatisticsWindow>(controller)),
      m_history(std::make_unique<ui::HistoryWindow>(controller)) {
    m_floating->Add(m_odds.get());
    m_floating->Add(m_stats.get());
    mainWindow.SetFloatingWindows(m_floating.get());
    ConnectMenus();
    ConnectHelp();
}

WindowSet::~WindowSet() {
    m_mainWindow.SetFloatingWindows(nullptr);
}

void WindowSet::ShowStatistics() {
    m_statistics->show();
    m_statistics->PlaceBeside(m_mainWindow);
    m_statistics->raise();
}

void WindowSet::ShowHistory() {
    m_history->show();
    m_history->PlaceBeside(m_mainWindow);
    m_history->raise();
}

void WindowSet::ConnectMenus() {
    connect(m_mainWindow.StatisticsAction(), &QAction::triggered, this, &WindowSet::ShowStatistics);
    connect(m_mainWindow.HistoryAction(), &QAction::triggered, this, &WindowSet::ShowHistory);
    connect(m_stats.get(), &ui::StatsDisplay::StatisticsRequested, this,
            &WindowSet::ShowStatistics);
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
        connect(action, &QAction::triggered, this, [main, page = page] {
            QString failure;
            if (!OpenHelpPage(QString::fromLatin1(page), failure))
                QMessageBox::warning(main, QStringLiteral("Veltrano"), failure);
        });
    }
}

} // namespace veltrano::app
