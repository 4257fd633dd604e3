// replay and stats: recorded dealer text into the player database, and one player's figures.

#include "cli/CommandSession.h"
#include "cli/Commands.h"
#include "cli/TableReplay.h"
#include "db/GridFile.h"
#include "db/PlayerStatistics.h"
#include "platform/SimulatedDesktop.h"
#include "program/Program.h"

#include <ostream>

namespace veltrano::cli {

// Feeds recorded dealer text through the program into the player database, and prints the stored
// figures of one player. The replay reads its texts first, opens the session with signals caught,
// plays the texts one after another and saves once at the end. The statistics command opens the
// same kind of session but only reads from it and makes no save of its own.
const char* const ReplayUsage =
    "usage: replay --room prima|party|paradise --title TITLE [--status TEXT] "
    "[--chat-mode TEXT] [--alias NAME] FILE...\n";
const char* const StatsUsage = "usage: stats NAME\n";

namespace {

// The files are kept in the order given, which is the order they are played in.
struct ReplayOptions {
    TableOptions table;
    std::vector<std::string> files;
};

// Reads the replay's arguments; false (with the reason on err) on a usage error.
bool ParseReplay(const Args& args, ReplayOptions& options, std::ostream& err) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Whatever is not a table option counts as a file name, so a misspelt option shows up as a
        // file that cannot be read.
        if (!TableOptions::Names(arg)) {
            options.files.push_back(arg);
            continue;
        }
        if (i + 1 >= args.size()) {
            err << arg << " needs a value\n" << ReplayUsage;
            return false;
        }
        std::string error;
        if (!options.table.Take(arg, args[++i], error)) {
            err << error << '\n' << ReplayUsage;
            return false;
        }
    }
    if (!options.table.roomGiven || !options.table.titleGiven || options.files.empty()) {
        err << ReplayUsage;
        return false;
    }
    return true;
}

// Puts a comma and a space between names; the test on out keeps them off the front, so two names
// give "A, B".
std::string Joined(const db::LineList& names) {
    std::string out;
    for (const std::string& name : names)
        out += (out.empty() ? "" : ", ") + name;
    return out;
}

} // namespace

int RunReplay(const CommonOptions& common, const Args& args, std::ostream& out, std::ostream& err) {
    ReplayOptions options;
    if (!ParseReplay(args, options, err))
        return 2;

    std::vector<std::string> texts;
    // Every text is loaded before the folder is opened, so an unreadable file ends the command
    // before a single hand is counted.
    for (const std::string& file : options.files) {
        try {
            texts.push_back(db::ReadWholeFile(file));
        } catch (const std::exception& error) {
            err << error.what() << '\n';
            return 1;
        }
    }

    CommandSession session(err);
    // This must come before Open: a signal between the two would otherwise kill the command
    // instead of asking it to stop.
    session.CatchSignals();
    if (!session.Open(common))
        return 1;
    program::Program& program = session.program();
    platform::SimulatedDesktop& desktop = session.desktop();

    TableReplay replay(program, desktop, options.table.table);
    // The replay asks this function whether to stop, which is how a caught signal reaches the
    // playing loop.
    replay.StopWhen([&] { return session.StopSignal() != 0; });
    if (!replay.TableFound()) {
        err << "the title '" << options.table.table.title << "' does not make a table window of "
            << "that room with a table name\n";
        return 2;
    }
    // The stored name can be looked up only now that the session has loaded the data; a paradise
    // table goes on with either that name or an alias.
    if (options.table.table.room == capture::RoomFamily::Paradise &&
        options.table.table.alias.empty() && program.data.spelardata.Cell(db::ColName, 1).empty()) {
        err << "a paradise table needs --alias NAME (the name in the client's stats window)\n";
        return 2;
    }

    std::size_t counted = 0;
    // Called by the replay for a counted hand. The names are taken from the program's active
    // players at that moment, so they must be printed here and not gathered up for later.
    auto report = [&](const std::string& id) {
        ++counted;
        // Out at once: a run killed afterwards has said which hands it counted.
        out << "hand " << id << ": " << Joined(program.data.activeplayers) << std::endl;
    };
    // Once Play returns false, the remaining texts are skipped.
    bool running = true;
    for (std::size_t i = 0; i < texts.size() && running; ++i)
        running = replay.Play(texts[i], report);
    // The signal is tested first, so that a stop by signal is not reported as capturing switched
    // off.
    if (session.StopSignal() != 0)
        err << "replay: stopped by signal " << session.StopSignal()
            << "; the hands counted so far are saved\n";
    else if (!running)
        err << "capturing was switched off; the rest of the text was not played\n";

    try {
        // Reached after an early stop too, so the hands counted until then are kept. If the save
        // fails, the result is 1 whatever the signal, and the closing count is not printed.
        program::SaveAll(program);
    } catch (const std::exception& error) {
        err << error.what() << '\n';
        return 1;
    }
    out << counted << " hands counted\n";
    // An interrupted run still returns 128 plus the signal after saving, such as 130 for SIGINT
    // (2); without a signal it is 0, or 1 if playing ended early.
    return session.ExitCode(running ? 0 : 1);
}

int RunStats(const CommonOptions& common, const Args& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1) {
        err << StatsUsage;
        return 2;
    }
    CommandSession session(err);
    if (!session.Open(common))
        return 1;
    program::Program& program = session.program();
    // Player rows start at 1, so a smaller result means the name was not found. Checking first
    // gives a clear message instead of an empty sheet.
    if (db::FindPlayerRow(program.data, args[0]) < 1) {
        err << "stats: no player '" << args[0] << "' in the data folder "
            << program.files.Folder().string() << '\n';
        return 1;
    }
    db::TextGrid sheet = db::MakeStatisticsSheet();
    try {
        const ui::SettingsValues& values = program.settingsValues;
        // The limits come from the settings loaded with the folder, so the same player can show
        // different figures under different settings.
        db::ShowStatistics(program.data,
                           {values.nogamestodefine, values.pfrThreshold, values.flopThreshold},
                           args[0], sheet);
    } catch (const std::exception& error) {
        err << error.what() << '\n';
        return 1;
    }
    // Cell takes the column first: column 0 and column 1 of a row make up one output line.
    for (int row = 0; row < db::StatisticsRows; ++row)
        out << sheet.Cell(0, row) << '\t' << sheet.Cell(1, row) << '\n';
    return 0;
}

} // namespace veltrano::cli
