/*
 * Carries one run from loading to closing, as free functions that all work on the shared Program.
 * CreateProgram loads the data, StartupStep switches the capture timer on, and CaptureTick then
 * finds the table, scans its chat, makes the live pass, looks at the history folder and rebuilds
 * the ticker. Counted hands are kept in the journal until SaveAll has written the full set and
 * empties it. Closing takes two steps: RequestClose sets a flag, and SaveAndClose clears it and
 * saves.
 */
#include "program/Program.h"

#include "base/Errors.h"
#include "capture/TableDiscovery.h"
#include "handhistory/FolderFollow.h"
#include "platform/Desktop.h"
#include "platform/UserPrompt.h"
#include "play/Advisor.h"
#include "play/OpponentPanel.h"
#include "profiles/PreflopEditor.h"
#include "program/Statistics.h"

#include <algorithm>
#include <cstdint>

namespace veltrano::program {

using capture::CaptureState;
using capture::StatusView;
using capture::TimerState;

namespace {

// Changes only the ASCII letters A to Z, by adding 32 ('O' is 79, 'o' is 111), so the result
// doesn't depend on the locale and other bytes pass through as they are.
std::string Lowered(std::string_view text) {
    std::string out(text);
    std::ranges::transform(out, out.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    });
    return out;
}

// Nothing is put between the parts, so a status text has to bring its own "  |  " at the end. Call
// this after the last change to the three texts, since the ticker line is a joined copy.
void UpdateTicker(Program& program) {
    StatusView& status = program.capture.status;
    status.scrolltext1 = status.staticText1 + status.staticText2 + status.staticText3 +
                         "Your Alias: " + program.data.spelardata.Cell(db::ColName, 1);
    program.capture.timers.timer5 = true;
}

// The game count, and the hands left uncounted because a different hand was counted under
// their number before.
std::string GamesText(const Program& program) {
    // With 120 counted hands and 2 renumbered ones this gives "#Games: 120  |  Not counted,
    // numbered as another hand: 2 (last ...)  |  "; without renumbered hands the second part is
    // left out.
    std::string text = "#Games: " + std::to_string(db::CountedHands(program.data)) + "  |  ";
    const history::ScanState& scan = program.scan;
    if (scan.renumberedHands > 0)
        text += "Not counted, numbered as another hand: " + std::to_string(scan.renumberedHands) +
                " (last " + scan.lastRenumbered + ")  |  ";
    return text;
}

// No table to read: the search goes on, or the desktop itself cannot be read and says why.
void ShowSearching(Program& program) {
    // The third status text is left alone here, so the last game count stays in the ticker while
    // the search goes on.
    const std::string trouble = program.desktop.Trouble();
    program.capture.status.staticText1 =
        trouble.empty() ? std::string(capture::SearchingForTable) : trouble + "  |  ";
    program.capture.status.staticText2.clear();
    // Nothing of the last table stays on screen.
    play::ShowNoAdvice(program.play, play::OpenATableHint);
}

// The hands counted after the last save, before a kill, are counted again from the journal
// and saved; then the journal takes every hand counted from now on.
void StartJournal(Program& program) {
    const std::filesystem::path file = program.files.PathOf(db::JournalFile);
    // The replay adds to the tables in memory, so they must be loaded before, and it must read the
    // file before the journal is opened for new hands.
    const db::HandJournal::Replayed replayed = db::HandJournal::Replay(file, program.data);
    if (!replayed.trouble.empty())
        program.files.SetAside({db::JournalFile}, std::string(db::JournalFile) + ": " +
                                                      replayed.trouble +
                                                      "; the hands before it are counted");
    if (!program.files.MayWrite(db::JournalFile))
        return;
    // Replayed hands are saved at once, and SaveAll then empties the journal. With only skipped
    // entries there is nothing new to save, so the journal is just emptied. If the save throws,
    // the journal is not cleared and its hands can be replayed at the next start.
    try {
        program.journal.Open(file, program.data);
        if (replayed.hands > 0)
            SaveAll(program);
        else if (replayed.skipped > 0)
            program.journal.Clear(program.data);
    } catch (const FileError& error) {
        program.prompt.ShowMessage("Veltrano", error.what());
    }
    // The tables get the journal only when it is open; after a failed open the program still runs,
    // without one.
    if (program.journal.IsOpen())
        program.data.journal = &program.journal;
}

} // namespace

Program::Program(std::filesystem::path dataFolder, platform::Desktop& desktop_,
                 platform::UserPrompt& prompt_)
    : desktop(desktop_), prompt(prompt_), files(std::move(dataFolder)) {}

// The journal comes after the settings and profiles because replayed hands lead to a SaveAll,
// which writes the settings and pre-flop groups too; run earlier, it would save them before they
// were loaded. The messages come last, so that those gathered by any step are shown.
void CreateProgram(Program& program) {
    program.files.RecoverInterruptedSave();
    db::LoadDataTables(program.files, program.data);
    ui::StartSettings(program.files, program.settings, program.settingsValues, program.prompt);
    profiles::StartPreflopProfile(program.files, program.preflop, program.settings);
    profiles::StartPostflopProfile(program.postflop, program.settings);
    StartJournal(program);
    for (const std::string& message : program.files.TakeMessages())
        program.prompt.ShowMessage("Veltrano", message);
}

StartupOutcome StartupStep(Program& program) {
    capture::ReadHeroAlias(program.desktop, program.capture, program.data, program.prompt);
    if (program.files.Exists(db::UpdateFile)) {
        // A capture tick returns at once while this is set, so no table is read during the
        // question. Both ways out of this block leave it set and timer1 untouched.
        program.capture.capturePaused = true;
        if (!program.prompt.AskYesNo("Veltrano", UpgradeQuestion))
            return StartupOutcome::Terminate;
        // The update file is deleted along with the data, so the restarted program doesn't ask
        // again; after a No it stays, and the question returns at the next start.
        db::DeleteDataFiles(program.files,
                            {db::UpdateFile, db::PfgroupsFile, db::PlayersFile, db::SettingsFile,
                             db::GamesFile, db::PlayerplotFile, "playerplots.dat"});
        return StartupOutcome::Restart;
    }
    program.capture.timers.timer1 = true;
    return StartupOutcome::Run;
}

void DiscoverTable(Program& program) {
    CaptureState& state = program.capture;
    // The window search must come first: the title and table status are read from the window found
    // here, and the table name is cut from that title.
    state.tableWindow =
        capture::FindTableWindow(program.desktop, capture::TableMarker, state.roomFamily);
    state.title = program.desktop.WindowTitle(state.tableWindow);
    state.heroAlias = capture::ReadHeroAlias(program.desktop, state, program.data, program.prompt);
    state.tableName = capture::CutTableName(state.title, state.roomFamily);
    state.isTournament =
        capture::ReadTableStatus(program.desktop, state.tableWindow).find("Trny:") !=
        std::string::npos;
}

void CaptureTick(Program& program) {
    CaptureState& state = program.capture;
    if (state.capturePaused)
        return;

    DiscoverTable(program);

    if (!state.tableName.empty() && state.tableWindow != 0) {
        // Lowering the title lets "OMAHA" and "Omaha" match alike, and such a table is then
        // treated as if none were open. For another game with an empty alias neither branch runs:
        // nothing is scanned and the status texts stay as they were.
        const std::string lowered = Lowered(state.title);
        if (lowered.find("omaha") != std::string::npos ||
            lowered.find("7 stud") != std::string::npos) {
            ShowSearching(program);
        } else if (!state.heroAlias.empty()) {
            state.status.staticText1 = "Connected to " + state.tableName + "  |  ";
            state.status.staticText3 = GamesText(program);
            // A title with "$1/$2" gives 0, one with plain "1/2" gives 1.
            state.isPlayMoney = state.title.find('$') == std::string::npos ? 1 : 0;
            history::ScanContext scan{program.desktop, program.prompt,         state,
                                      program.data,    program.settingsValues, program.scan};
            const std::uint64_t counted = program.scan.handsCounted;
            history::ScanTableChat(scan, state.heroAlias, state.tableName);
            // Built a second time because the scan may have counted a hand or met a renumbered
            // one.
            state.status.staticText3 = GamesText(program);
            // The statistics sheet follows the game: a counted hand shows its player anew.
            if (program.scan.handsCounted != counted && ShownPlayerRow(program) > 0) {
                // A copy, not a reference, because the call below rewrites the very sheet that
                // holds this name.
                const std::string shown = program.statisticsSheet.Cell(1, 0);
                ShowPlayerStatistics(program, shown);
            }
            LiveHandPass(program);
        }
    } else {
        ShowSearching(program);
    }
    // Runs with or without a table. It may replace the searching text set above, so it has to come
    // before the ticker is joined.
    FollowHistoryFolder(program);
    UpdateTicker(program);
}

// The ticker is rebuilt here because a paused tick returns before reaching its own UpdateTicker.
void SetUserPaused(Program& program, bool paused) {
    program.capture.capturePaused = paused;
    program.capture.status.staticText2 = paused ? capture::PausedActivity : "";
    UpdateTicker(program);
}

void FollowHistoryFolder(Program& program) {
    if (program.historyFolder.empty())
        return;
    handhistory::FollowResult result = handhistory::FollowFolder(
        program.data, program.historyFolder, program.settingsValues.playmoney, &program.scan.chart);
    const handhistory::ImportSummary& summary = result.summary;
    // Cleared at each look, so the text speaks of the latest one only. Damaged hands take
    // precedence: an unreadable file is named only when no hand was damaged.
    program.historyTrouble.clear();
    if (!summary.damaged.empty())
        program.historyTrouble = std::to_string(summary.damaged.size()) +
                                 " damaged hand(s), the first in " + summary.damaged[0].file +
                                 " line " + std::to_string(summary.damaged[0].line);
    else if (!summary.unreadable.empty())
        program.historyTrouble = summary.unreadable[0];
    if (!summary.different.empty()) {
        program.scan.renumberedHands += summary.different.size();
        program.scan.lastRenumbered = summary.different.back();
    }
    // Table and players are taken over only with a new hand, so a look that finds nothing keeps
    // those of the last counted one. Raising the scan's counter also makes ChangeWatch report a
    // counted hand.
    if (summary.counted > 0) {
        program.historyHands += summary.counted;
        program.scan.handsCounted += summary.counted;
        program.historyTable = std::move(result.table);
        program.historySeated = std::move(result.seated);
    }
    // A table being read shows its own players; otherwise the table played last is shown, as a
    // tracker's display does.
    capture::CaptureState& state = program.capture;
    if ((state.tableWindow != 0 && !state.tableName.empty()) || program.historyTable.empty())
        return;
    // Written at every look, since the tick's search text has just replaced it; the opponents'
    // grid below is filled again only when new hands came in.
    state.status.staticText1 = "Hand histories: " + program.historyTable + "  |  ";
    state.status.staticText3 = GamesText(program);
    if (summary.counted == 0)
        return;
    program.data.currentplayers = program.historySeated;
    play::PlayContext live{program.desktop, program.prompt,         program.capture,
                           program.data,    program.settingsValues, program.scan,
                           program.preflop, program.postflop,       program.play};
    play::FillOpponentStatistics(live, 0);
}

void SaveAll(Program& program) {
    // If this throws, the journal is not cleared, so the hands that missed the save are still in
    // it.
    db::SaveAllData(program.files, program.data, profiles::SavedGroups(program.preflop),
                    program.settings);
    // The journal's hands are in the saved set now, unless a file of it was left alone.
    if (program.files.MayWrite(db::PlayersFile) && program.files.MayWrite(db::GamesFile) &&
        program.files.MayWrite(db::PlayerplotFile))
        program.journal.Clear(program.data);
}

void PeriodicSave(Program& program) {
    try {
        SaveAll(program);
        program.periodicSaveFault.clear();
    } catch (const FileError& error) {
        // Compares the message text. The first "disk full" is stored and thrown on, the same text
        // at the next save is swallowed, and a different fault is stored and thrown again.
        if (error.what() == program.periodicSaveFault)
            return;
        program.periodicSaveFault = error.what();
        throw;
    }
}

bool ResetAll(Program& program) {
    if (!program.prompt.AskYesNo("Veltrano", ResetAllQuestion))
        return false;
    // The journal is closed and detached before its file is deleted, so that no hand counted later
    // is written through it. The tables in memory keep their contents, and a save after this would
    // write them back.
    program.journal.Close();
    program.data.journal = nullptr;
    db::DeleteDataFiles(program.files, {db::PfgroupsFile, db::PlayersFile, db::SettingsFile,
                                        db::GamesFile, db::PlayerplotFile, db::HistoriesFile,
                                        db::HandprintsFile, db::JournalFile});
    return true;
}

void RequestClose(Program& program) {
    TimerState& timers = program.capture.timers;
    timers.timer1 = false;
    timers.timer4 = false;
    timers.saveandclose = true;
}

void SaveAndClose(Program& program) {
    // Cleared before the save, because SaveAll may throw and the flag would then stay set for
    // another round.
    program.capture.timers.saveandclose = false;
    SaveAll(program);
}

void ReportError(Program& program, const std::exception& error) {
    program.prompt.ShowMessage("Veltrano", error.what());
}

} // namespace veltrano::program
