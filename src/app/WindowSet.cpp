#include "app/WindowSet.h"

#include "app/Controller.h"
#include "app/Periphery.h"
#include "capture/windows/MainWindow.h"
#include "play/windows/OddsWindow.h"
#include "ui/windows/FloatingSet.h"
#include "ui/windows/StatsDisplay.h"

#include <QAction>
#include <QMessageBox>

#include <utility>

namespace veltrano::app {

WindowSet::WindowSet(Controller& controller, capture::MainWindow& mainWindow)
    : m_controller(controller), m_mainWindow(mainWindow),
      m_floating(std::make_unique<ui::FloatingSet>(mainWindow)),
      m_odds(std::make_unique<play::OddsWindow>(controller, mainWindow)),
      m_stats(std::make_unique<ui::StatsDisplay>(controller, mainWindow)) {
    m_floating->Add(m_odds.get());
    m_floating->Add(m_stats.get());
    mainWindow.SetFloatingWindows(m_floating.get());
    ConnectHelp();
}

WindowSet::~WindowSet() {
    m_mainWindow.SetFloatingWindows(nullptr);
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
