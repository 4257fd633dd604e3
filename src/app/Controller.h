#pragma once

#include "app/DesktopChoice.h"
#include "handhistory/Import.h"
#include "program/ChangeReport.h"
#include "program/Program.h"

#include <QObject>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

class QSettings;
class QTimer;

namespace veltrano::platform {
class Desktop;
class TerminationSignals;
class UserPrompt;
} // namespace veltrano::platform

namespace veltrano::app {

class HandImport;

// The program's Qt side: it owns the `Program`, the main window's timers (`Timer1` the capture
// tick, `Timer3` the start-up step, `Timer4` the periodic save, `Timer5` the ticker,
// `saveandclose`) and the event boundary where faults are shown. After every event it emits
// Changed with what the event changed; windows copy the views they show from program() then.
// User actions come in through its slots and go to the logic.
class Controller final : public QObject {
    Q_OBJECT

public:
    Controller(std::filesystem::path dataFolder, platform::Desktop& desktop,
               platform::UserPrompt& prompt, QObject* parent = nullptr);
    ~Controller() override;

    const program::Program& program() const { return m_program; }
    program::Program& program() { return m_program; }

    // Loads the data files and arms the start-up step.
    void Start();

    // Called when the program must start afresh (after a reset or an upgrade).
    void SetRestartHandler(std::function<void()> restart) { m_restart = std::move(restart); }

    // The choice of the desktop the program reads, which the Options menu offers; the controller
    // must have been made over its Switch(). Null (the default): the menu offers none. A choice
    // given is announced with DesktopChosen.
    void SetDesktopChoice(DesktopChoice* choice);
    const DesktopChoice* Desktops() const { return m_desktops; }
    // Options > Desktop: from the next tick on the program reads `kind`; DesktopChosen follows.
    void ChooseDesktop(DesktopKind kind);

    // From now on each of the caught signals closes the program as File > Exit does: the data
    // is saved and the program ends. They must outlive the controller.
    void CloseOnSignals(const platform::TerminationSignals& caught);

    // Runs one event's work at the event boundary: a fault is shown, the timers follow the
    // logic's flags, and Changed reports what the work changed.
    void Run(const std::function<void()>& work);

    // The timers' handlers.
    void Timer1Timer();
    void Timer3Timer();
    void Timer4Timer();
    void SaveandcloseTimer();

    // The play/pause button: pauses the capture, or resumes it.
    void TogglePause();
    bool UserPaused() const { return m_userPaused; }
    // A drag of the main window or its ticker pauses the capture while it lasts; releasing
    // resumes it unless the user paused.
    void BeginDrag();
    void EndDrag();
    // A drag of the ticker also stops the ticker's timer until the mouse is released.
    void BeginTickerDrag();
    void EndTickerDrag();
    // Closing the main window (File > Exit, the close button, a signal): saves and ends.
    void RequestClose();
    // File > Reset All.
    void ResetAllClick();
    // The seat menu: 0 auto-detect, 1..10 a fixed seat.
    void SetSeatPosition(int seat);
    // The desktop session's request to save before the user logs out: all data is saved.
    void CommitData();
    // True once the save-and-close step ran: the main window may close.
    bool Closing() const { return m_closing; }

    // Where the user's choices are kept for the next start (veltrano.ini); the hand-history
    // folder remembered there is followed from now on. Without it nothing is remembered. The
    // settings must outlive the controller.
    void RememberChoicesIn(QSettings& settings);
    // Options > Hand history folder: the folder followed at every capture tick from now on; an
    // empty path stops following. The choice is remembered; HistoryFolderChosen follows.
    void ChooseHistoryFolder(const std::filesystem::path& folder);

    // File > Import hand histories: the hands of the files and folders named (a folder with its
    // subfolders' .txt files) not counted yet are counted. The files are read on a thread of
    // their own and the hands counted here a slice at a time between the other events, each
    // slice an event of its own; ImportStarted, ImportProgressed now and then, and
    // ImportFinished at the end follow, and the data is saved. False, and nothing done, while
    // an import runs.
    bool ImportHandHistories(const std::vector<std::filesystem::path>& paths);
    // Ends the import under way between two hands: the hands counted so far stay counted, the
    // others are left. ImportFinished follows.
    void CancelImport();
    bool Importing() const { return m_import != nullptr; }
    // How long one slice of an import counts (8 ms unless set); at least one hand a slice.
    void SetImportSliceTime(std::chrono::nanoseconds time) { m_importSliceTime = time; }
    // The progress of the import under way, or of the last one.
    const handhistory::ImportProgress& CurrentImportProgress() const { return m_importProgress; }
    // What the last import that finished did.
    const handhistory::ImportSummary& LastImportSummary() const { return m_importSummary; }

signals:
    // What the last event changed.
    void Changed(const veltrano::program::ChangeReport& report);
    // One step of the status ticker (Timer5).
    void TickerStep();
    // The desktop read has changed.
    void DesktopChosen(veltrano::app::DesktopKind kind);
    // The hand-history folder followed has changed (program().historyFolder).
    void HistoryFolderChosen();
    // An import of hand histories has begun.
    void ImportStarted();
    // The import has come further: CurrentImportProgress() tells how far.
    void ImportProgressed();
    // The import has ended, at its end or cancelled: LastImportSummary() tells what it did.
    void ImportFinished();

private:
    void SyncTimers();
    void CloseAfterSignal();
    void ImportSlice();
    void FinishImport();

    program::Program m_program;
    std::function<void()> m_restart;
    DesktopChoice* m_desktops = nullptr;
    QTimer* m_timer1;
    QTimer* m_timer3;
    QTimer* m_timer4;
    QTimer* m_timer5;
    QTimer* m_saveandclose;
    QTimer* m_importSlice;
    std::chrono::nanoseconds m_importSliceTime = std::chrono::milliseconds(8);
    QSettings* m_settings = nullptr;
    std::unique_ptr<HandImport> m_import;
    handhistory::ImportProgress m_importProgress;
    handhistory::ImportSummary m_importSummary;
    bool m_slicing = false; // a slice of an import is being counted
    bool m_userPaused = false;
    bool m_closing = false;
};

} // namespace veltrano::app
