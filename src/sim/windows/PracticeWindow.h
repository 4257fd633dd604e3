#pragma once

#include "platform/Desktop.h"
#include "sim/PracticeSetup.h"
#include "sim/PracticeTable.h"
#include "sim/windows/FeltOverlay.h"

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace veltrano::platform {
class SimulatedDesktop;
}

namespace veltrano::app {
class Controller;
}

namespace veltrano::sim {

class NewTableDialog;

// The practice table's window `practiceWindow`: the table's picture as its client draws it on the
// desktop (the pixels the program reads, at 1:1) with the players, stacks, bets, pot, button and
// turn on the felt over it, its dealer text, chat-mode selector and status line, and the table's
// title as the window's. The user plays the hero's seat with the buttons `foldButton`,
// `callButton` and `raiseButton`, or leaves it to the computer (`computerPlaysHero`); `speedBox`
// sets the pace of the dealer lines and `newTableButton` opens `newTableDialog`. The table lives
// on the simulated desktop, where the program finds it.
class PracticeWindow final : public QWidget {
    Q_OBJECT

public:
    // The pace of the dealer lines: the milliseconds between two lines.
    static constexpr int SlowInterval = 900;
    static constexpr int NormalInterval = 250;
    static constexpr int FastInterval = 90;

    // Opens a table of `setup` on the desktop, the user in the hero's seat. The controller and
    // the desktop must outlive the window.
    PracticeWindow(app::Controller& controller, platform::SimulatedDesktop& desktop,
                   const TableSetup& setup, QWidget* parent = nullptr);
    ~PracticeWindow() override;

    // One step of `practiceTimer`: the table's next dealer line, then what it changed is shown.
    void Step();

    // Closes the table's client windows and opens a table of `setup` in their place.
    void NewTable(const TableSetup& setup);

    const PracticeTable& table() const { return *m_table; }
    // What the felt shows over the picture now.
    const std::vector<FeltMark>& feltMarks() const { return m_felt->marks(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowTable();
    void ShowTurn();
    void ShowFelt();
    void Act(Choice choice);
    void SetComputerPlays(bool computer);
    void SetSpeed(int index);
    void OpenNewTableDialog();

    app::Controller& m_controller;
    platform::SimulatedDesktop& m_desktop;
    TableSetup m_setup;
    std::unique_ptr<PracticeTable> m_table;

    QLabel* m_picture;
    FeltOverlay* m_felt;
    QPlainTextEdit* m_dealerText;
    QComboBox* m_chatMode;
    QLabel* m_status;
    QLabel* m_turn;
    QPushButton* m_fold;
    QPushButton* m_call;
    QPushButton* m_raise;
    QCheckBox* m_computerPlays;
    QComboBox* m_speed;
    QPushButton* m_newTable;
    QTimer* m_timer;

    // What the window shows now, as the desktop gave it.
    std::string m_title;
    std::string m_dealer;
    std::string m_statusText;
    std::string m_chatModeText;
    std::vector<platform::Pixel> m_pixels;
};

} // namespace veltrano::sim
