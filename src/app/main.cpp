// veltrano: the desktop application.

#include "app/Controller.h"
#include "app/DesktopChoice.h"
#include "app/QtUserPrompt.h"
#include "app/WindowSet.h"
#include "capture/windows/MainWindow.h"
#include "platform/ProcessControl.h"
#include "platform/SimulatedDesktop.h"
#include "platform/TerminationSignals.h"
#include "sim/windows/PracticeWindow.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>

#include <algorithm>
#include <cstdio>

int main(int argc, char** argv) {
    using namespace veltrano;
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Veltrano"));
    QApplication::setQuitOnLastWindowClosed(false);

    const app::CommandLine commandLine = app::ParseCommandLine(QApplication::arguments());
    if (!commandLine.error.empty()) {
        std::fprintf(stderr, "veltrano: %s\n%s", commandLine.error.c_str(),
                     app::CommandLineUsage().c_str());
        return 2;
    }
    if (commandLine.help) {
        std::fputs(app::CommandLineUsage().c_str(), stdout);
        return 0;
    }

    const std::filesystem::path folder = platform::DefaultDataFolder();
    platform::DataFolderLock lock;
    std::string lockError;
    if (!lock.Acquire(folder, lockError)) {
        QMessageBox::warning(nullptr, QStringLiteral("Veltrano"),
                             QString::fromStdString(lockError));
        return 1;
    }
    // A logout, a closed terminal or Ctrl+C ends the program as File > Exit does, with the data
    // saved; a signal that comes before the window is up waits in the pipe until it is.
    const platform::TerminationSignals terminationSignals;

    // The desktop the program reads: the real one of this system, or one that holds our own
    // practice table, a poker client whose computer players play fixed-limit hands one dealer
    // line at a time with the user in the hero's seat, so that every part of the program can be
    // seen at work. The choice is kept in the user's settings (~/.config/Veltrano/veltrano.ini).
    platform::SimulatedDesktop practiceDesktop;
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Veltrano"),
                       QStringLiteral("veltrano"));
    app::DesktopChoice desktops(practiceDesktop, app::MakeRealDesktop, settings,
                                commandLine.desktop);
    app::QtUserPrompt prompt;
    app::Controller controller(folder, desktops.Switch(), prompt);
    controller.SetDesktopChoice(&desktops);
    controller.Start();
    // The hand-history folder chosen last time is followed again.
    controller.RememberChoicesIn(settings);

    // The practice table's window, at the screen's top left: the user plays the hero's seat.
    // It is shown while the program reads it.
    sim::PracticeWindow practice(controller, practiceDesktop, sim::TableSetup{});
    practice.move(QGuiApplication::primaryScreen()->availableGeometry().topLeft());
    const auto showPractice = [&practice](app::DesktopKind kind) {
        practice.setVisible(kind == app::DesktopKind::Practice);
    };
    showPractice(desktops.Current());
    QObject::connect(&controller, &app::Controller::DesktopChosen, &practice, showPractice);

    capture::MainWindow window(controller);
    // Right of the practice window with room for the odds window docked at its left, as far as
    // the screen allows; the floating windows take their place from it.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const int besideTable = practice.frameGeometry().right() + 1 + 165;
    window.move(std::min(besideTable, screen.right() + 1 - window.width() - 8), screen.top());
    app::WindowSet windows(controller, window);
    windows.RememberPositionsIn(settings);
    prompt.SetParent(&window);
    controller.CloseOnSignals(terminationSignals);
    controller.SetRestartHandler([&] {
        lock.Release();
        const std::string failure = platform::RestartOwnExecutable({});
        QMessageBox::critical(&window, QStringLiteral("Veltrano"), QString::fromStdString(failure));
        QCoreApplication::exit(1);
    });
    application.setApplicationDisplayName(window.windowTitle());
    window.show();
    return QApplication::exec();
}
