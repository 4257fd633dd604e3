// watch: the capture loop without windows. Every capturetime milliseconds one capture tick over
// the chosen desktop; the status, each counted hand and each change of advice are printed, and
// the data files are saved as the app saves them: every two minutes, at the end and on a signal.

#include "cli/CommandSession.h"
#include "cli/Commands.h"
#include "cli/TableReplay.h"
#include "eval/HandEvaluator.h"
#include "platform/SimulatedDesktop.h"
#include "play/PlayState.h"
#include "program/Program.h"
#include "sim/CardCheck.h"
#include "sim/GameRecord.h"
#include "sim/PracticeTable.h"

#ifdef VELTRANO_CLI_WIN32_DESKTOP
#include "platform/win32/Win32Desktop.h"
#endif
#ifdef VELTRANO_CLI_BRIDGE_DESKTOP
#include "platform/bridge/BridgeDesktop.h"
#endif

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <thread>

namespace veltrano::cli {

const char* const WatchUsage =
    "usage: watch [--desktop practice|wine|windows] [--hands N] [--seconds S] [--capture-ms MS]\n"
    "             [--room prima|party|paradise] [--seats K] [--seed S] [--line-ms MS]\n"
    "             [--record DIR] [--cards FILE] [--hand-history DIR]\n"
    "  --desktop practice   a practice table of computer players on a simulated desktop\n"
    "                       (--room, --seats, --seed, and --line-ms between its dealer lines);\n"
    "                       --record DIR writes the game's own record there at the end;\n"
    "                       --hand-history DIR writes its hands there as PokerStars files\n"
    "  --desktop wine       the windows of a Wine session, read by veltrano-bridge.exe\n"
    "                       (WINEPREFIX, else the default prefix; the bridge from\n"
    "                       VELTRANO_BRIDGE, else beside this program; not on Windows)\n"
    "  --desktop windows    the windows of this Windows session (Windows builds only)\n"
    "  --hands N            end after N counted hands; --seconds S: after S seconds\n"
    "  --cards FILE         appends the cards read at every tick that read other ones\n"
    "  --capture-ms MS      the time between ticks for this run (default: capturetime)\n";

const char* const CheckRecordUsage = "usage: check-record DIR [--cards FILE]\n";

namespace {

// How often the app saves while it runs.
constexpr std::chrono::milliseconds SaveInterval{120000};
// The practice window's normal pace between two dealer lines.
constexpr int PracticeLineMilliseconds = 250;

// A zero limit means the option was not given: ParseWatch refuses an explicit 0 for hands, seconds
// and captureMs, so the two cases cannot be mixed up. With no arguments the run is a practice
// table of six seats that goes on until a signal.
struct WatchOptions {
    std::string desktop = "practice";
    std::uint64_t hands = 0;   // 0: no limit
    std::uint64_t seconds = 0; // 0: no limit
    int captureMs = 0;         // 0: the setting
    capture::RoomFamily room = capture::RoomFamily::Party;
    int seats = 6;
    std::uint64_t seed = 1;
    int lineMs = PracticeLineMilliseconds;
    std::string record;      // the folder for the practice game's record; none when empty
    std::string cards;       // the file the cards read are appended to; none when empty
    std::string handHistory; // the folder the practice table writes its hand histories to
};

// Takes the arguments as pairs of name and value, so a repeated option simply overrides the
// earlier one. On the first bad pair it writes the reason and the usage to `err` and returns
// false; `options` may then be half filled, and RunWatch ends with 2 without using it.
bool ParseWatch(const Args& args, WatchOptions& options, std::ostream& err) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        static constexpr std::array<std::string_view, 11> Known = {
            "--desktop", "--hands",   "--seconds", "--capture-ms", "--room",        "--seats",
            "--seed",    "--line-ms", "--record",  "--cards",      "--hand-history"};
        // The name is checked before its value is looked for, so a misspelt last argument is
        // reported as unknown and not as lacking a value.
        if (std::find(Known.begin(), Known.end(), arg) == Known.end()) {
            err << "watch: unknown argument '" << arg << "'\n" << WatchUsage;
            return false;
        }
        if (i + 1 >= args.size()) {
            err << "watch: " << arg << " needs a value\n" << WatchUsage;
            return false;
        }
        // The next argument is taken as the value whatever it looks like: `--record --cards` names
        // a folder called "--cards".
        const std::string& value = args[++i];
        bool good = true;
        if (arg == "--desktop") {
            options.desktop = value;
            // Only the desktops built in are accepted. In a build without the bridge, `wine` is a
            // bad value here, so RunWatch never meets a desktop name it has no branch for.
            good = value == "practice";
#ifdef VELTRANO_CLI_WIN32_DESKTOP
            good = good || value == "windows";
#endif
#ifdef VELTRANO_CLI_BRIDGE_DESKTOP
            good = good || value == "wine";
#endif
        } else if (arg == "--hands") {
            good = ReadWhole(value, options.hands) && options.hands > 0;
        } else if (arg == "--seconds") {
            good = ReadWhole(value, options.seconds) && options.seconds > 0;
        } else if (arg == "--capture-ms") {
            good = ReadWhole(value, options.captureMs) && options.captureMs > 0;
        } else if (arg == "--room") {
            // The default room is replaced only when the name is known; an unknown one leaves it
            // alone and fails the pair.
            const auto room = capture::RoomFamilyByName(value);
            good = room.has_value();
            if (room)
                options.room = *room;
        } else if (arg == "--seats") {
            good = ReadWhole(value, options.seats) && options.seats >= sim::MinSeats &&
                   options.seats <= sim::MaxSeats;
        } else if (arg == "--seed") {
            good = ReadWhole(value, options.seed);
        } else if (arg == "--record") {
            options.record = value;
            good = !value.empty();
        } else if (arg == "--cards") {
            options.cards = value;
            good = !value.empty();
        } else if (arg == "--hand-history") {
            options.handHistory = value;
            good = !value.empty();
        } else {
            // Known has already limited the names, so --line-ms is the one left for this branch. A
            // name added to Known without a branch of its own would land here and set the line
            // pace.
            good = ReadWhole(value, options.lineMs) && options.lineMs > 0;
        }
        if (!good) {
            err << "watch: bad value '" << value << "' for " << arg << '\n' << WatchUsage;
            return false;
        }
    }
    return true;
}

// What the last tick showed, so that only changes are printed.
struct Shown {
    std::string status;
    std::string advice;
    // How many entries of newgamesscanned have been dealt with, which is also the index of the
    // first one still to print.
    std::size_t counted = 0;
};

// Runs after every tick and is also what advances `handsCounted`, so the --hands limit in RunWatch
// depends on this call and not just the printing.
void PrintChanges(const program::Program& program, Shown& shown, std::uint64_t& handsCounted,
                  std::ostream& out) {
    const capture::StatusView& status = program.capture.status;
    const std::string statusLine = status.staticText1 + status.staticText2;
    if (statusLine != shown.status) {
        out << "status: " << statusLine << '\n';
        shown.status = statusLine;
    }
    const auto& ids = program.data.newgamesscanned;
    // If the list grew from 3 to 5 entries since the last tick, entries 3 and 4 are printed. If it
    // became shorter, nothing is printed and counting goes on from the new size.
    for (std::size_t i = shown.counted; i < ids.size(); ++i) {
        ++handsCounted;
        out << "counted: game " << ids[i] << " (" << handsCounted << ")\n";
    }
    shown.counted = ids.size();
    const std::string& advice = program.play.view.youshouldthis;
    // Advice that disappears is remembered as empty without a line of its own. The same advice
    // coming back later therefore differs from what was shown and is printed again.
    if (advice != shown.advice) {
        if (!advice.empty()) {
            static constexpr std::array<const char*, 5> Streets = {"pre-flop", "flop", "turn",
                                                                   "river", "no hand"};
            const int street = program.play.live.street;
            // A street outside 0 to 4 is mapped to the last name, which keeps the index inside the
            // array: 1 prints "flop", -1 prints "no hand".
            out << "advice: " << advice << " ("
                << Streets[static_cast<std::size_t>(street >= 0 && street <= 4 ? street : 4)]
                << ")\n";
        }
        shown.advice = advice;
    }
    // Flushed once per tick, so that a program reading this output through a pipe sees the changes
    // as they happen.
    out.flush();
}

} // namespace

// Sets up desktop, session and practice table, then runs one loop with separate deadlines for
// dealer lines, ticks and saves. Returns 2 for bad arguments and 1 when the setup or the final
// save fails; otherwise the session gives the exit code.
int RunWatch(const CommonOptions& common, const Args& args, std::ostream& out, std::ostream& err) {
    WatchOptions options;
    if (!ParseWatch(args, options, err))
        return 2;

    // The desktop read: the session's simulated one, with a practice table on it, or a real one.
    std::unique_ptr<platform::Desktop> desktop;
#ifdef VELTRANO_CLI_WIN32_DESKTOP
    if (options.desktop == "windows")
        desktop = std::make_unique<platform::Win32Desktop>();
#endif
#ifdef VELTRANO_CLI_BRIDGE_DESKTOP
    if (options.desktop == "wine") {
        // The first start may set up the Wine prefix; the ticks wait for it once, here.
        auto bridge =
            std::make_unique<platform::BridgeDesktop>(platform::BridgeDesktop::WineOptions());
        // A bridge that does not connect within the minute is only reported; the run goes on with
        // it.
        if (!bridge->Connect(std::chrono::seconds(60)))
            err << "watch: " << bridge->Trouble() << '\n';
        desktop = std::move(bridge);
    }
#endif
    // Declared after `desktop`, so it is destroyed first: Open gets a bare pointer to the desktop,
    // which has to outlive the session.
    CommandSession session(err);
    session.CatchSignals();
    // For a practice run `desktop` is still empty, so Open receives null, and the table is later
    // placed on session.desktop().
    if (!session.Open(common, nullptr, desktop.get()))
        return 1;
    program::Program& program = session.program();

    // The two are filled together or not at all, which is why the loop uses `record` after testing
    // `practice` alone.
    std::optional<sim::PracticeTable> practice;
    std::optional<sim::RecordKeeper> record;
    if (options.desktop == "practice") {
        sim::GameOptions game;
        game.seats = options.seats;
        game.seed = options.seed;
        sim::ClientOptions client;
        client.room = options.room;
        // The table's deck follows the program's own setting, so the cards are drawn the way the
        // program is configured to expect them.
        client.fourColourDeck = program.settingsValues.fourcolordeck != 0;
        practice.emplace(session.desktop(), program.data, client, game);
        if (!options.handHistory.empty()) {
            try {
                practice->WriteHandHistory(options.handHistory);
            } catch (const std::exception& error) {
                err << "watch: " << error.what() << '\n';
                return 1;
            }
        }
        // The keeper counts by the room, money texts and big blind of this very table, plus the
        // program's playmoney setting. Were they to differ from what the table uses, its record
        // would no longer describe the game that was read.
        sim::CountingRules rules;
        rules.room = options.room;
        rules.dollarLines = practice->client().texts().money.dollar;
        rules.playmoney = program.settingsValues.playmoney;
        rules.bigBlind = game.bigBlind;
        record.emplace(rules);
    }

    if (program::StartupStep(program) != program::StartupOutcome::Run) {
        err << "watch: the data folder asks for an upgrade; run the app once first\n";
        return 1;
    }

    // The evaluator builds its tables on first use (a tenth of a second, several times that in
    // a sanitizer build): built before the clocks start, so that the first decision on a flop
    // does not hold up the capture timer while the table goes on dealing.
    static_cast<void>(eval::HandEvaluator::Instance());
    using Clock = std::chrono::steady_clock;
    // The deadlines are points on the steady clock, so setting the system time neither skips ticks
    // nor bunches them.
    const auto began = Clock::now();
    // --capture-ms wins over the setting. A setting of 0 or less becomes 1 ms, so the tick
    // deadline always moves forward.
    const auto captureEvery = std::chrono::milliseconds(
        options.captureMs > 0 ? options.captureMs
                              : std::max(1, program.settingsValues.capturetime));
    const auto lineEvery = std::chrono::milliseconds(options.lineMs);
    // Ticks and dealer lines are both due at once, while the first save waits a full interval.
    auto nextTick = began;
    auto nextLine = began;
    auto nextSave = began + SaveInterval;
    Shown shown;
    // Games already in the list after startup are taken as shown, so they are neither printed nor
    // counted towards --hands.
    shown.counted = program.data.newgamesscanned.size();
    std::uint64_t ticks = 0;
    std::uint64_t handsCounted = 0;
    std::optional<sim::CardsLog> cardsLog;
    try {
        if (!options.cards.empty())
            cardsLog.emplace(options.cards);
    } catch (const std::exception& error) {
        err << error.what() << '\n';
        return 1;
    }

    while (session.StopSignal() == 0) {
        // One reading serves all the checks of this pass. What falls due during a long tick is
        // handled in the next pass, after the signal and the limits have been looked at again.
        const auto now = Clock::now();
        if (options.seconds > 0 && now - began >= std::chrono::seconds(options.seconds))
            break;
        // Checked between ticks, so the limit can be passed: with --hands 3 and two hands counted,
        // a tick that counts two more ends the run at four.
        if (options.hands > 0 && handsCounted >= options.hands)
            break;
        // The table moves before the tick, so when both are due the tick reads the window with the
        // new line already on it.
        if (practice && now >= nextLine) {
            if (practice->Step())
                record->SeeLine(practice->client(), practice->game());
            // After a hold-up the table deals on at its pace rather than pouring out the lines it
            // is behind by faster than any table deals.
            nextLine = std::max(nextLine + lineEvery, now);
        }
        if (now >= nextTick) {
            // The capture timer of the app: one tick, its faults reported, the next one on time
            // unless the tick itself ran past it.
            program::RunGuarded(program, [&] { program::CaptureTick(program); });
            // Counted even when the tick reported a fault. The number also labels the entries of
            // the cards log, the first being 1.
            ++ticks;
            PrintChanges(program, shown, handsCounted, out);
            if (cardsLog)
                program::RunGuarded(program, [&] {
                    cardsLog->See({ticks, program.play.live.street,
                                   program.play.cardReader.screenCards, program.play.live.gameId});
                });
            // The clock is read again because the tick took time. With 100 ms between ticks, one
            // due at 1000 that ends at 1030 is followed at 1100; one that ends at 1250 is followed
            // at 1250, and the ticks missed are dropped.
            nextTick = std::max(nextTick + captureEvery, Clock::now());
        }
        if (now >= nextSave) {
            program::RunGuarded(program, [&] { program::PeriodicSave(program); });
            // Counted from the deadline and not from now, so saves keep their grid: one made at
            // 121 s still leaves the next due at 240 s.
            nextSave += SaveInterval;
        }
        // Sleeps until the next event, in slices short enough to answer a signal at once.
        auto wake = practice ? std::min(nextTick, nextLine) : nextTick;
        // The save deadline is not among the wake times; this limit also makes sure that a due
        // save is noticed within about 100 ms.
        wake = std::min(wake, Clock::now() + std::chrono::milliseconds(100));
        std::this_thread::sleep_until(wake);
    }

    // Taken before the final save, so the time reported is that of the watching alone.
    const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
    if (session.StopSignal() != 0)
        err << "watch: stopped by signal " << session.StopSignal()
            << "; what was counted is saved\n";
    try {
        // Saves what came after the last periodic save. The data files go first, so a record that
        // cannot be written does not cost them.
        program::SaveAll(program);
        if (record && !options.record.empty())
            sim::SaveGameRecord(record->record(), options.record);
    } catch (const std::exception& error) {
        err << error.what() << '\n';
        return 1;
    }
    out << "watched " << seconds << " s: " << ticks << " ticks, " << handsCounted
        << " hands counted\n";
    return session.ExitCode(0);
}

// Compares the data folder, and the card reads if given, with a practice game's record. Returns 0
// when nothing differs, 1 for a mismatch or a failed load, 2 for wrong arguments.
int RunCheckRecord(const CommonOptions& common, const Args& args, std::ostream& out,
                   std::ostream& err) {
    // The order is fixed: `DIR --cards FILE` is accepted, `--cards FILE DIR` gets the usage. The
    // size is tested first, so args[1] exists when it is read.
    const bool withCards = args.size() == 3 && args[1] == "--cards";
    if (args.size() != 1 && !withCards) {
        err << CheckRecordUsage;
        return 2;
    }
    CommandSession session(err);
    if (!session.Open(common))
        return 1;
    sim::GameRecord record;
    std::vector<std::vector<sim::CardsRead>> cardsRead;
    try {
        record = sim::LoadGameRecord(args.front());
        if (withCards)
            cardsRead = sim::LoadCardsLog(args[2]);
    } catch (const std::exception& error) {
        err << error.what() << '\n';
        return 1;
    }
    if (withCards && !record.cardsRecorded) {
        err << "check-record: the record in " << args.front()
            << " holds no cards: it was written before records kept them\n";
        return 1;
    }
    std::vector<std::string> differences = sim::CompareWithRecord(record, session.program().data);
    const sim::CardComparison cards = sim::CompareCards(record.cards, cardsRead);
    // Counter and card differences share one list, so either kind makes the exit code 1.
    differences.insert(differences.end(), cards.differences.begin(), cards.differences.end());
    for (const std::string& difference : differences)
        out << "mismatch: " << difference << '\n';
    // Fleeting reads are listed for information and leave the mismatch count and the exit code
    // alone.
    for (const std::string& read : cards.fleetingReads)
        out << "fleeting: " << read << '\n';
    if (withCards)
        out << "cards read " << cards.read << ", wrong " << cards.wrong << ", missed "
            << cards.missed << " (" << cards.due << " stayed shown for " << sim::TicksToBeDue
            << " ticks or more); read wrong for a single tick " << cards.fleeting << '\n';
    out << "games in the record " << record.gameIds.size() << ", players " << record.figures.size()
        << ", counted " << session.program().data.scannedgames.Count() << "; " << differences.size()
        << " mismatches\n";
    return differences.empty() ? 0 : 1;
}

} // namespace veltrano::cli
