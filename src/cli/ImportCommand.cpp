#include "base/Errors.h"
#include "cli/CommandSession.h"
#include "cli/Commands.h"
#include "cli/Terminal.h"
#include "handhistory/HandCount.h"
#include "handhistory/Import.h"
#include "program/Program.h"

#include <cstdio>
#include <ostream>

namespace veltrano::cli {

const char* const ImportUsage =
    "usage: import PATH...\n"
    "  counts every hand of the hand-history files not counted yet (PokerStars, Party Poker,\n"
    "  Full Tilt Poker, 888/Pacific Poker; fixed-limit Hold'em); a folder is searched with its\n"
    "  subfolders for .txt files\n";

namespace {} // namespace

int RunImport(const CommonOptions& options, const Args& args, std::ostream& out,
              std::ostream& err) {
    if (args.empty()) {
        err << ImportUsage;
        return 2;
    }
    std::vector<std::filesystem::path> paths;
    for (const std::string& arg : args) {
        if (arg.starts_with("--")) {
            err << "import: unknown option '" << arg << "'\n" << ImportUsage;
            return 2;
        }
        paths.emplace_back(arg);
    }
    CommandSession session(err);
    session.CatchSignals();
    if (!session.Open(options))
        return 1;
    program::Program& program = session.program();
    // An import is saved when it ends (or stops on a signal); one that is killed has counted
    // nothing that a second run would not count. Writing every hand to the journal as well
    // would cost two thirds again of the import's time.
    program.data.journal = nullptr;

    std::vector<std::string> missing;
    const std::vector<std::filesystem::path> files = handhistory::HistoryFiles(paths, missing);
    const bool terminal = ErrorsGoToTerminal();
    handhistory::ImportSummary counts;
    std::string fault;
    const int playmoney = program.settingsValues.playmoney;
    handhistory::ImportCallbacks callbacks;
    callbacks.onHand = [&](const handhistory::HandHistory& hand) {
        if (!fault.empty())
            return;
        try {
            std::string reason;
            counts.Add(
                handhistory::CountHandHistory(program.data, hand, playmoney, nullptr, &reason),
                reason);
        } catch (const Error& error) {
            // A counter of the database that is not a number: nothing more is counted.
            fault = error.what();
        }
    };
    callbacks.stop = [&] { return session.StopSignal() != 0 || !fault.empty(); };
    if (terminal) {
        callbacks.progress = [&](const handhistory::ImportProgress& progress) {
            err << '\r' << progress.Text() << "\x1b[K" << std::flush;
        };
    }
    handhistory::ImportSummary summary = handhistory::ReadHistoryFiles(files, callbacks);
    if (terminal)
        err << '\n';
    summary.Merge(counts);
    for (std::string& path : missing)
        summary.unreadable.push_back(std::move(path));

    try {
        program::SaveAll(program);
    } catch (const std::exception& error) {
        err << "import: the data could not be saved: " << error.what() << '\n';
        return 1;
    }
    for (const std::string& line : summary.Lines())
        out << line << '\n';
    if (!fault.empty()) {
        err << "import: " << fault << '\n';
        return 1;
    }
    if (session.StopSignal() != 0)
        return session.ExitCode(0);
    return summary.unreadable.empty() ? 0 : 1;
}

} // namespace veltrano::cli
