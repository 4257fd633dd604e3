// veltrano-cli: the headless front end. The same logic as the app, driven from the command line.

#include "cli/Commands.h"

#include <iostream>
#include <string_view>

namespace {

constexpr std::string_view Usage =
    "Usage: veltrano-cli [--data-dir DIR] COMMAND [ARGUMENTS]\n"
    "\n"
    "Options:\n"
    "  --data-dir DIR  the data folder (default: the program's folder when writable,\n"
#ifdef _WIN32
    "                  otherwise %LOCALAPPDATA%\\veltrano)\n"
#else
    "                  otherwise $XDG_DATA_HOME/veltrano)\n"
#endif
    "  --help          this text\n"
    "\n"
    "Commands:\n"
    "  init                          create or load the data files and save them all\n"
#ifdef VELTRANO_CLI_HISTORY
    "  replay --room prima|party|paradise --title TITLE [--status TEXT] [--chat-mode TEXT] "
    "FILE...\n"
    "                                play recorded dealer text into the database\n"
    "  stats NAME                    the statistics sheet of a player\n"
#endif
#ifdef VELTRANO_CLI_IMPORT
    "  import PATH...                count the hands of hand-history files (PokerStars, Party,\n"
    "                                Full Tilt, 888; fixed-limit Hold'em) not counted yet;\n"
    "                                folders are searched with their subfolders\n"
#endif
#ifdef VELTRANO_CLI_EVAL
    "  eval CARD...                  value, category and name of 2 to 7 screen cards (h14 s10)\n"
    "  odds --hole \"C1 C2\" --board \"C3 ...\"\n"
    "                                chances to win and the next-card categories\n"
#endif
#ifdef VELTRANO_CLI_CARDS
    "  cards --room prima|party|paradise --title TITLE [--lobby TITLE] [--seat N] "
    "[--four-color] IMAGE\n"
    "                                the seven card slots read off a table window's PNG\n"
#endif
#ifdef VELTRANO_CLI_SIMULATE
    "  simulate --room prima|party|paradise --hands N [--seats K] [--seed S] [--tournament] "
    "[--play-money]\n"
    "                                a practice game read as it is played, checked against its\n"
    "                                own record\n"
#endif
#ifdef VELTRANO_CLI_WATCH
    "  watch [--desktop practice|windows] [--hands N] [--seconds S] [--capture-ms MS] [--room R]\n"
    "        [--seats K] [--seed S] [--line-ms MS] [--record DIR] [--cards FILE]\n"
    "                                the capture loop without windows: the status, each counted\n"
    "                                hand and each change of advice, saved as the app saves\n"
    "  check-record DIR [--cards FILE]\n"
    "                                the data folder against a practice game's record: every\n"
    "                                hand counted once, every counter as the game was played;\n"
    "                                with the cards watch read, every card as the table showed\n"
#endif
#ifdef VELTRANO_CLI_ADVISE
    "  advise --room prima|party|paradise --title TITLE [--status TEXT] [--alias NAME] "
    "--cards \"C1 C2 [C3 ... C7]\" FILE\n"
    "                                one tick over a dealer text and the user's cards: the hand,\n"
    "                                the odds and the advice (- for a card not seen)\n"
#endif
    ;

} // namespace

int main(int argc, char** argv) {
    using namespace veltrano::cli;
    CommonOptions options;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << Usage;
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
    if (i >= argc) {
        std::cerr << Usage;
        return 2;
    }
    const std::string_view command = argv[i];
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
    std::cerr << "unknown command '" << command << "'\n\n" << Usage;
    return 2;
}
