// veltrano: the desktop application.

#include "app/MainWindow.h"
#include "app/QtUserPrompt.h"
#include "capture/Program.h"
#include "platform/ProcessControl.h"
#include "platform/SimulatedDesktop.h"
#include "platform/TerminationSignals.h"
#include "sim/PracticeTable.h"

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
    capture::Program program(folder, desktop, prompt);
    try {
        capture::CreateProgram(program);
    } catch (const std::exception& error) {
        capture::ReportError(program, error);
    }

    sim::GameOptions game;
    game.seed = std::random_device{}();
    sim::PracticeTable table(desktop, program.data, sim::ClientOptions{}, game);
    QTimer practiceTimer;
    practiceTimer.setObjectName(QStringLiteral("practiceTimer"));
    QObject::connect(&practiceTimer, &QTimer::timeout, [&] { table.Step(); });
    practiceTimer.start(250);

    app::MainWindow window(program);
    prompt.SetParent(&window);
    window.CloseOnSignals(terminationSignals);
    window.SetRestartHandler([&] {
        lock.Release();
        const std::string failure = platform::RestartOwnExecutable({});
        QMessageBox::critical(&window, QStringLiteral("Veltrano"), QString::fromStdString(failure));
        QCoreApplication::exit(1);
    });
    application.setApplicationDisplayName(window.windowTitle());
    window.show();
    return QApplication::exec();
}
