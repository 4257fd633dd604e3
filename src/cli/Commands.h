#pragma once

#include "base/Numbers.h"

#include <charconv>
#include <iosfwd>
#include <string>
#include <vector>

namespace veltrano::cli {

// Options shared by every command.
struct CommonOptions {
    std::string dataDir; // data folder; empty means the app's default folder
};

// Each command gets its own arguments (after the command word) and returns the process exit
// code: 0 on success, 1 on a fault it reported on err, 2 on a usage error.
using Args = std::vector<std::string>;

int RunInit(const CommonOptions& options, const Args& args, std::ostream& out, std::ostream& err);
int RunReplay(const CommonOptions& options, const Args& args, std::ostream& out, std::ostream& err);
int RunStats(const CommonOptions& options, const Args& args, std::ostream& out, std::ostream& err);
int RunEval(const CommonOptions& options, const Args& args, std::ostream& out, std::ostream& err);
int RunOdds(const CommonOptions& options, const Args& args, std::ostream& out, std::ostream& err);
int RunCards(const CommonOptions& options, const Args& args, std::ostream& out, std::ostream& err);
int RunSimulate(const CommonOptions& options, const Args& args, std::ostream& out,
                std::ostream& err);
int RunWatch(const CommonOptions& options, const Args& args, std::ostream& out, std::ostream& err);
int RunCheckRecord(const CommonOptions& options, const Args& args, std::ostream& out,
                   std::ostream& err);
int RunImport(const CommonOptions& options, const Args& args, std::ostream& out, std::ostream& err);
int RunAdvise(const CommonOptions& options, const Args& args, std::ostream& out, std::ostream& err);

// Each command's usage, as a wrong call prints it; the top-level help lists them all.
extern const char* const ReplayUsage;
extern const char* const StatsUsage;
extern const char* const EvalUsage;
extern const char* const OddsUsage;
extern const char* const CardsUsage;
extern const char* const SimulateUsage;
extern const char* const WatchUsage;
extern const char* const CheckRecordUsage;
extern const char* const ImportUsage;
extern const char* const AdviseUsage;

using base::ReadWhole;

} // namespace veltrano::cli
