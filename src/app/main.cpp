// veltrano: the desktop application.

#include "app/Controller.h"
#include "app/QtUserPrompt.h"
#include "capture/windows/MainWindow.h"
#include "platform/ProcessControl.h"
#include "platform/SimulatedDesktop.h"
#include "platform/TerminationSignals.h"
#include "play/windows/OddsWindow.h"
#include "sim/PracticeTable.h"
#include "ui/windows/FloatingSet.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <random>

int main(int argc, char** argv) {
    using namespace veltrano;
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Veltrano"));
    QApplication::setQuitOnLastWindowClosed(false);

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

    // The desktop the program reads holds our own practice table: a poker client whose
    // computer players, the user's seat included, play fixed-limit hands one dealer line at a
    // time, so that every part of the program can be seen at work.
    platform::SimulatedDesktop desktop;
    app::QtUserPrompt prompt;
    app::Controller controller(folder, desktop, prompt);
    controller.Start();

    sim::GameOptions game;
    game.seed = std::random_device{}();
    sim::PracticeTable table(desktop, controller.program().data, sim::ClientOptions{}, game);
    QTimer practiceTimer;
    practiceTimer.setObjectName(QStringLiteral("practiceTimer"));
    QObject::connect(&practiceTimer, &QTimer::timeout, [&] { table.Step(); });
    practiceTimer.start(250);

    capture::MainWindow window(controller);
    ui::FloatingSet floating(window);
    play::OddsWindow odds(controller, window);
    floating.Add(&odds);
    window.SetFloatingWindows(&floating);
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
