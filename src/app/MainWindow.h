#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QTimer;
class QFrame;

namespace veltrano::capture {
struct Program;
}
namespace veltrano::platform {
class TerminationSignals;
}

namespace veltrano::app {

// The main window `TForm1`: the status texts, the scrolling ticker and the timers that drive
// the program. It shows what the logic left in the program's status view and mirrors the
// logic's timer flags onto its Qt timers.
class MainWindow final : public QWidget {
    Q_OBJECT

public:
    explicit MainWindow(capture::Program& program, QWidget* parent = nullptr);

    // Called when the program must restart afresh (after a reset or an upgrade).
    void SetRestartHandler(std::function<void()> restart) { m_restart = std::move(restart); }

    // From now on each of the caught signals closes the window as File > Exit does: the data
    // is saved and the program ends. They must outlive the window.
    void CloseOnSignals(const platform::TerminationSignals& caught);

    // The timers' and menu's handlers.
    void Timer1Timer();
    void Timer3Timer();
    void Timer4Timer();
    void Timer5Timer();
    void SaveandcloseTimer();
    void ResetAllClick();
    // The desktop session's request to save before the user logs out: all data is saved.
    void CommitData();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowStatus();
    void SyncTimers();
    void CloseAfterSignal();

    capture::Program& m_program;
    std::function<void()> m_restart;
    QLabel* m_staticText1;
    QLabel* m_staticText2;
    QLabel* m_staticText3;
    QFrame* m_panel7;
    QLabel* m_scrolltext1;
    QTimer* m_timer1;
    QTimer* m_timer3;
    QTimer* m_timer4;
    QTimer* m_timer5;
    QTimer* m_saveandclose;
    bool m_closing = false;
};

} // namespace veltrano::app
