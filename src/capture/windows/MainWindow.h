#pragma once

#include "capture/WindowDrag.h"

#include <QWidget>

#include <array>

class QAbstractButton;
class QAction;
class QFrame;
class QLabel;
class QMenu;

namespace veltrano::program {
struct ChangeReport;
}

namespace veltrano::app {
class Controller;
}

namespace veltrano::ui {
class FloatingSet;
}

namespace veltrano::capture {

// The main window `TForm1`: a borderless, always-on-top window of 312 × 156 pixels on its own
// skin, with the four menu buttons, the play/pause button, the buttons of the floating
// windows, the minimize and close pictures, the card and advice display, and the status
// ticker. It shows what the controller reports and hands the user's actions to it; the skin
// (`Image1`) drags the window and `Image2` drags the ticker.
class MainWindow final : public QWidget {
    Q_OBJECT

public:
    explicit MainWindow(app::Controller& controller, QWidget* parent = nullptr);

    // One step of the ticker: one pixel to the left, back in from the right once out of view.
    void Timer5Timer();

    // The floating windows that `wndbutton1` ... `wndbutton5` show (null: none). A button whose
    // window the set lacks is disabled. The set must outlive the window or be replaced first.
    void SetFloatingWindows(ui::FloatingSet* floating);

    // The menu items that open windows, for the application to connect to its pages and
    // windows.
    QAction* ImportAction() const { return m_import; }
    QAction* SaveBitmapAction() const { return m_savebitmap; }
    QAction* StatisticsAction() const { return m_statistics; }
    QAction* FullGraphAction() const { return m_fullGraph; }
    QAction* MyGraphAction() const { return m_myGraph; }
    QAction* HistoryAction() const { return m_history; }
    QAction* PreFlopAction() const { return m_preFlop; }
    QAction* PostFlopAction() const { return m_postFlop; }
    QAction* SettingsAction() const { return m_settingsItem; }
    QAction* OnlineManualAction() const { return m_onlineManual; }
    QAction* FaqAction() const { return m_faq; }
    QAction* SupportedRoomsAction() const { return m_supportedRooms; }
    QAction* AboutAction() const { return m_about; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    QMenu* MenuButton(const char* name, const QString& caption, int x, int width);
    void BuildSeatMenu(QMenu& options);
    void ChooseSeat(int item);
    void ShowSeatChecks();
    void BuildDesktopMenu(QMenu& options);
    void ShowDesktopChecks();
    void BuildHistoryFolderItems(QMenu& options);
    void ChooseHistoryFolder();
    void ShowHistoryFolder();
    void Update(const program::ChangeReport& report);
    void ShowStatus();
    void ShowPaused();
    bool SkinMouse(QEvent* event);
    bool TickerMouse(QEvent* event);

    app::Controller& m_controller;
    QLabel* m_image1;
    QWidget* m_image2;
    QLabel* m_staticText1;
    QLabel* m_staticText2;
    QLabel* m_staticText3;
    QLabel* m_statusConnection;
    QLabel* m_statusActivity;
    QLabel* m_statusGames;
    QFrame* m_panel7;
    QLabel* m_scrolltext1;
    QLabel* m_playbutton;
    QAction* m_import = nullptr;
    QAction* m_savebitmap = nullptr;
    QAction* m_statistics = nullptr;
    QAction* m_fullGraph = nullptr;
    QAction* m_myGraph = nullptr;
    QAction* m_history = nullptr;
    QAction* m_preFlop = nullptr;
    QAction* m_postFlop = nullptr;
    QAction* m_settingsItem = nullptr;
    QAction* m_onlineManual = nullptr;
    QAction* m_faq = nullptr;
    QAction* m_supportedRooms = nullptr;
    QAction* m_about = nullptr;
    std::array<QAction*, 11> m_seatItems{};
    std::array<QAction*, 2> m_desktopItems{}; // by app::DesktopKind
    QAction* m_historyFolder = nullptr;
    QAction* m_stopHistoryFolder = nullptr;
    std::array<QAbstractButton*, 5> m_wndbuttons{}; // wndbutton1..5, by ui::Floating - 1
    ui::FloatingSet* m_floating = nullptr;
    ScreenPoint m_grab;   // the window drag's offsets, 0 when no drag is going on
    int m_tickerGrab = 0; // the ticker drag's offset
    bool m_tickerDrag = false;
};

} // namespace veltrano::capture
