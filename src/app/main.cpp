// veltrano: the desktop application.

#include "app/MainWindow.h"
#include "app/QtUserPrompt.h"
#include "capture/Program.h"
#include "platform/ProcessControl.h"
#include "platform/SimulatedDesktop.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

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

    // No table of a poker client can be read here yet: the program watches an empty desktop
    // and says that it is searching.
    platform::SimulatedDesktop desktop;
    app::QtUserPrompt prompt;
    capture::Program program(folder, desktop, prompt);
    try {
        capture::CreateProgram(program);
    } catch (const std::exception& error) {
        capture::ReportError(program, error);
    }

    app::MainWindow window(program);
    prompt.SetParent(&window);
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
