#pragma once

#include "capture/CaptureState.h"
#include "db/DataFiles.h"
#include "db/HandJournal.h"
#include "db/PlayerDatabase.h"
#include "db/PlayerStatistics.h"
#include "db/TextGrid.h"
#include "history/ChatScan.h"
#include "play/PlayState.h"
#include "profiles/PostflopProfile.h"
#include "profiles/PreflopProfile.h"
#include "ui/Settings.h"

#include <cstdint>
#include <exception>
#include <filesystem>
#include <string>

namespace veltrano::platform {
class Desktop;
class UserPrompt;
} // namespace veltrano::platform

namespace veltrano::program {

inline constexpr const char* VersionText = VELTRANO_VERSION;
inline constexpr const char* UpgradeQuestion =
    "Veltrano needs to clear all your previous player statistics to continue.\r"
    " Do you want to continue?";
inline constexpr const char* ResetAllQuestion =
    "This will delete ALL collected data, graph plots and settings!\r Do you want to continue?";

// The program-wide state of one run, created once by the app (or a command) and handed by
// reference to every step. It reads the desktop and talks to the user through the interfaces
// it is given, which must outlive it.
struct Program {
    Program(std::filesystem::path dataFolder, platform::Desktop& desktop,
            platform::UserPrompt& prompt);

    platform::Desktop& desktop;
    platform::UserPrompt& prompt;
    db::DataFiles files;
    db::DataTables data;
    // Every hand counted since the last save, so that a kill loses at most the one being counted.
    db::HandJournal journal;
    db::TextGrid settings = ui::MakeSettingsTable();
    ui::SettingsValues settingsValues;
    profiles::PreflopProfile preflop;
    profiles::PostflopProfile postflop;
    capture::CaptureState capture;
    history::ScanState scan;
    play::PlayState play;
    // The statistics window's sheet: the figures of the player it shows.
    db::TextGrid statisticsSheet = db::MakeStatisticsSheet();
    // The fault of the last periodic save that failed, already shown; empty after a good save.
    std::string periodicSaveFault;
    // The hand-history folder followed at every capture tick; empty: none.
    std::filesystem::path historyFolder;
    // The table of the latest hand counted from the folder and the players seated there.
    std::string historyTable;
    db::LineList historySeated;
    // Hands counted from the folder in this run, and the last look's damaged hands and unread
    // files, for the status.
    std::uint64_t historyHands = 0;
    std::string historyTrouble;
};

// Creates the tables from the data files in start-up order (player database, games and profit
// series; settings; pre-flop groups and profile; post-flop profile) and tells the user once
// about every damaged file. A save that a crash interrupted is first finished or discarded.
// The profiles start after the settings because their stored values live in the settings
// table. Must run while the data folder is locked.
void CreateProgram(Program& program);

enum class StartupOutcome {
    Run,       // the capture timer is on
    Terminate, // the user declined the upgrade: end without touching any file
    Restart,   // the data files were cleared: start the program afresh
};

// The one-shot start-up step: reads the alias once, then, when update.dat is present, asks
// whether to clear all data files. On Run the capture timer is enabled.
StartupOutcome StartupStep(Program& program);

// The first step of a capture tick: finds the table window and its family, reads the user's
// alias, the title, the table's name and whether it is a tournament.
void DiscoverTable(Program& program);

// One capture tick: finds the table, reads the alias and the table's name, shows the
// connection state and hands a Hold'em table to the dealer-text scan. Does nothing while
// capturing is paused.
void CaptureTick(Program& program);

// The user's pause and resume: while paused no tick reads the table, and the status's activity
// says "Paused" (the next tick after the resume writes its own).
void SetUserPaused(Program& program, bool paused);

// One look at the followed hand-history folder (nothing when none is followed): counts the new
// complete hands into the database and the players chart. While no table is read, the
// opponents' grid shows the players seated at the latest hand's table with their figures.
// Throws ConversionError when a counter is not a number.
void FollowHistoryFolder(Program& program);

// Writes all data files as one set. Throws FileError, with one message for the user, when the
// save failed; the last saved set then stays in place.
void SaveAll(Program& program);

// The two-minute save: SaveAll, with a failure that repeats the last one (a disk that stays
// full) kept quiet, so that the user is told once; a save that works re-arms the message.
void PeriodicSave(Program& program);

// "Reset All": asks, and on Yes deletes the data files. True when the program must now start
// afresh without saving.
bool ResetAll(Program& program);

// Closing the main window: the capture, start-up and save timers stop and the one-shot
// save-and-close step is armed.
void RequestClose(Program& program);

// The save-and-close step: disarms itself and saves all data. The program ends afterwards
// whether or not the save worked; a failed save throws.
void SaveAndClose(Program& program);

// Shows a fault that ended an operation to the user; the program goes on.
void ReportError(Program& program, const std::exception& error);

// Runs one event's work, reporting any fault to the user instead of letting it escape.
template <typename Work> void RunGuarded(Program& program, Work&& work) {
    try {
        work();
    } catch (const std::exception& error) {
        ReportError(program, error);
    }
}

} // namespace veltrano::program
