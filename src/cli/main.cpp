// veltrano-cli: the headless front end. The same logic as the app, driven from the command line.

#include "cli/Commands.h"

#include <iostream>
#include <string>
#include <string_view>

namespace {

using namespace veltrano::cli;

// A command in the list of commands: its name and what it does, then its usage indented.
std::string Entry(std::string_view usage, std::string_view what) {
    // Drops the seven characters of the prefix; a bare name such as "init" passes unchanged.
    if (usage.starts_with("usage: "))
        usage.remove_prefix(7);
    // With neither blank nor line end in the text, the search gives npos and substr takes it
    // whole, which is how "init" becomes its own name.
    const std::string_view name = usage.substr(0, usage.find_first_of(" \n"));
    // What it does, in lines of at most 80 characters.
    std::string text;
    std::string line = "  " + std::string(name) + ":";
    while (!what.empty()) {
        const std::size_t blank = what.find(' ');
        const std::string_view word = what.substr(0, blank);
        // The 1 is the blank before the word. A line of 74 characters still takes a word of five,
        // making exactly 80, while one of six moves to the next line. Words are never split.
        if (line.size() + 1 + word.size() > 80) {
            text += line + '\n';
            // Three blanks here and the one put before each word indent the continuation by four.
            line = "   ";
        }
        line += ' ';
        line += word;
        // The last word has no blank after it. Adding 1 to npos would wrap to 0, remove nothing
        // and loop forever, so the whole rest is removed instead.
        what.remove_prefix(blank == std::string_view::npos ? what.size() : blank + 1);
    }
    text += line + '\n';
    while (!usage.empty()) {
        const std::size_t end = usage.find('\n');
        text += "    ";
        text += usage.substr(0, end);
        text += '\n';
        // Steps over the line end as well, so a usage that ends with one adds no empty line to the
        // list.
        usage.remove_prefix(end == std::string_view::npos ? usage.size() : end + 1);
    }
    return text;
}

// Each group of entries stands under the same build switch as its branch in main, so the help
// lists what this build can run. A new command needs both places.
std::string Usage() {
    std::string text = "Usage: veltrano-cli [--data-dir DIR] COMMAND [ARGUMENTS]\n"
                       "\n"
                       "Options:\n"
                       "  --data-dir DIR  the data folder (default: the app's, your own folder\n"
#ifdef _WIN32
                       "                  %LOCALAPPDATA%\\veltrano)\n"
#else
                       "                  $XDG_DATA_HOME/veltrano, ~/.local/share/veltrano)\n"
#endif
                       "  --help          this text\n"
                       "\n"
                       "Commands:\n";
    text += Entry("init", "create or load the data files and save them all");
#ifdef VELTRANO_CLI_HISTORY
    text += Entry(ReplayUsage, "play recorded dealer text into the database");
    text += Entry(StatsUsage, "the statistics sheet of a player");
#endif
#ifdef VELTRANO_CLI_IMPORT
    text += Entry(ImportUsage, "count the hands of hand-history files not counted yet");
#endif
#ifdef VELTRANO_CLI_EVAL
    text += Entry(EvalUsage, "value, category and name of the cards");
    text += Entry(OddsUsage, "chances to win and the next-card categories");
#endif
#ifdef VELTRANO_CLI_CARDS
    text += Entry(CardsUsage, "the seven card slots read off a table window's PNG");
#endif
#ifdef VELTRANO_CLI_SIMULATE
    text += Entry(SimulateUsage, "a practice game read as it is played, checked against its own "
                                 "record");
#endif
#ifdef VELTRANO_CLI_WATCH
    text += Entry(WatchUsage, "the capture loop without windows: the status, each counted hand "
                              "and each change of advice, saved as the app saves");
    text += Entry(CheckRecordUsage,
                  "the data folder against a practice game's record: every hand counted once, "
                  "every counter as the game was played; with the cards watch read, every card "
                  "as the table showed");
#endif
#ifdef VELTRANO_CLI_ADVISE
    text += Entry(AdviseUsage, "one tick over a dealer text and the user's cards: the hand, the "
                               "odds and the advice");
#endif
    return text;
}

} // namespace

int main(int argc, char** argv) {
    CommonOptions options;
    int i = 1;
    // Options count only before the command. In `--data-dir d watch --seats 4` the loop stops with
    // i at 3, and `--seats 4` goes to the command unread.
    for (; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            // Help that was asked for goes to standard output with code 0; a missing command
            // prints the same text to standard error with code 2.
            std::cout << Usage();
            return 0;
        }
        if (arg == "--data-dir") {
            if (i + 1 >= argc) {
                std::cerr << "--data-dir needs a folder\n";
                return 2;
            }
            options.dataDir = argv[++i];
            continue;
        }
        break;
    }
    // Also reached when only `--data-dir DIR` was given.
    if (i >= argc) {
        std::cerr << Usage();
        return 2;
    }
    const std::string_view command = argv[i];
    // The command is known to exist here, so i + 1 is at most argc, and a command without
    // arguments gets an empty list.
    const Args args(argv + i + 1, argv + argc);
    if (command == "init")
        return RunInit(options, args, std::cout, std::cerr);
#ifdef VELTRANO_CLI_HISTORY
    if (command == "replay")
        return RunReplay(options, args, std::cout, std::cerr);
    if (command == "stats")
        return RunStats(options, args, std::cout, std::cerr);
#endif
#ifdef VELTRANO_CLI_IMPORT
    if (command == "import")
        return RunImport(options, args, std::cout, std::cerr);
#endif
#ifdef VELTRANO_CLI_EVAL
    if (command == "eval")
        return RunEval(options, args, std::cout, std::cerr);
    if (command == "odds")
        return RunOdds(options, args, std::cout, std::cerr);
#endif
#ifdef VELTRANO_CLI_CARDS
    if (command == "cards")
        return RunCards(options, args, std::cout, std::cerr);
#endif
#ifdef VELTRANO_CLI_SIMULATE
    if (command == "simulate")
        return RunSimulate(options, args, std::cout, std::cerr);
#endif
#ifdef VELTRANO_CLI_WATCH
    if (command == "watch")
        return RunWatch(options, args, std::cout, std::cerr);
    if (command == "check-record")
        return RunCheckRecord(options, args, std::cout, std::cerr);
#endif
#ifdef VELTRANO_CLI_ADVISE
    if (command == "advise")
        return RunAdvise(options, args, std::cout, std::cerr);
#endif
    // An unknown option before the command ends up here too, as does a command this build leaves
    // out.
    std::cerr << "unknown command '" << command << "'\n\n" << Usage();
    return 2;
}
