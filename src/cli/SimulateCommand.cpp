// simulate: a practice game and the program side by side on the simulated desktop, with the
// database's counters checked against the game's own record of the same hands.

#include "cards/CardReader.h"
#include "cli/CommandSession.h"
#include "cli/Commands.h"
#include "cli/TableReplay.h"
#include "cli/Terminal.h"
#include "cli/TickHistogram.h"
#include "db/PlayerDatabase.h"
#include "eval/HandEvaluator.h"
#include "platform/SimulatedDesktop.h"
#include "play/PlayState.h"
#include "program/Program.h"
#include "sim/GameRecord.h"
#include "sim/HandCheck.h"
#include "sim/PracticeClient.h"
#include "sim/PracticeGame.h"
#include "sim/PracticeTable.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <map>
#include <ostream>

namespace veltrano::cli {

const char* const SimulateUsage =
    "usage: simulate [--room prima|party|paradise] --hands N [--seats K] [--seed S] "
    "[--tournament] [--play-money] [--hand-history DIR]\n"
    "  --room R             the client the table plays as (default: party)\n"
    "  --hand-history DIR   the table also writes its hands there as PokerStars hand histories\n";

namespace {

// What the command line asked for. Zero hands and an empty room mean "not given": ParseSimulate
// rejects the first and fills in the second.
struct SimulateOptions {
    std::optional<capture::RoomFamily> room;
    std::uint64_t hands = 0;
    int seats = 6;
    std::uint64_t seed = 1;
    bool tournament = false;
    bool playMoney = false;
    std::string handHistory; // the folder the table writes its hand histories to; none when empty
};

// Reads the arguments from left to right; a repeated option keeps its last value. On failure the
// reason and the usage text have been written to err, and options may be half filled. On success
// hands is above zero and room is set, which RunSimulate relies on.
bool ParseSimulate(const Args& args, SimulateOptions& options, std::ostream& err) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--tournament") {
            options.tournament = true;
            continue;
        }
        if (arg == "--play-money") {
            options.playMoney = true;
            continue;
        }
        // The name is checked before the value is looked for, so an unknown last argument is
        // reported as unknown and not as lacking a value. A new option with a value has to be
        // added here as well as to the chain below.
        if (arg != "--room" && arg != "--hands" && arg != "--seats" && arg != "--seed" &&
            arg != "--hand-history") {
            err << "simulate: unknown argument '" << arg << "'\n" << SimulateUsage;
            return false;
        }
        if (i + 1 >= args.size()) {
            err << "simulate: " << arg << " needs a value\n" << SimulateUsage;
            return false;
        }
        // The next argument is taken whatever it looks like: "--room --seed" tries "--seed" as a
        // room name and does not start a new option.
        const std::string& value = args[++i];
        bool good = true;
        if (arg == "--room") {
            options.room = capture::RoomFamilyByName(value);
            good = options.room.has_value();
        } else if (arg == "--hands") {
            good = ReadWhole(value, options.hands) && options.hands > 0;
        } else if (arg == "--seats") {
            good = ReadWhole(value, options.seats) && options.seats >= sim::MinSeats &&
                   options.seats <= sim::MaxSeats;
        } else if (arg == "--hand-history") {
            options.handHistory = value;
            good = !value.empty();
        } else {
            // Only --seed is left here, because the check above has turned away every other name.
            good = ReadWhole(value, options.seed);
        }
        if (!good) {
            err << "simulate: bad value '" << value << "' for " << arg << '\n' << SimulateUsage;
            return false;
        }
    }
    // Reached with zero only when --hands was never given; an explicit 0 was already refused as a
    // bad value.
    if (options.hands == 0) {
        err << "simulate: --hands is needed\n" << SimulateUsage;
        return false;
    }
    if (!options.room)
        options.room = capture::RoomFamily::Party;
    return true;
}

// The hands dealt so far, the rate and the time left, on one line of a terminal redrawn at most
// twice a second; nothing when the errors go to a file.
class ProgressLine {
public:
    ProgressLine(std::ostream& err, std::uint64_t total)
        : m_err(err), m_total(total), m_shown(ErrorsGoToTerminal()),
          m_start(std::chrono::steady_clock::now()), m_last(m_start) {}

    // m_last starts equal to m_start, so the first line is drawn half a second into the run at the
    // earliest. That also keeps seconds well above zero for the division below.
    void Show(std::uint64_t done) {
        const auto now = std::chrono::steady_clock::now();
        if (!m_shown || now - m_last < std::chrono::milliseconds(500))
            return;
        m_last = now;
        const double seconds = std::chrono::duration<double>(now - m_start).count();
        const double rate = static_cast<double>(done) / seconds;
        // With 300 of 1000 hands done in 2 s the rate is 150 and 700 / 150 = 4.67 s are left,
        // shown as 5. The min matters because the run counts one start more than the hands asked
        // for, and the unsigned difference would wrap round.
        const double left =
            rate > 0 ? static_cast<double>(m_total - std::min(done, m_total)) / rate : 0;
        // The carriage return redraws in place, and the escape sequence clears what a longer
        // earlier line left behind.
        m_err << "\rhands " << done << " of " << m_total << ", " << static_cast<long>(rate)
              << " hands/s, " << static_cast<long>(left + 0.5) << " s left\x1b[K" << std::flush;
        m_drawn = true;
    }
    // Clears the line only if one was drawn, so no escape sequence ends up in a log.
    void End() {
        if (m_drawn)
            m_err << "\r\x1b[K" << std::flush;
    }

private:
    std::ostream& m_err;
    std::uint64_t m_total;
    bool m_shown;
    bool m_drawn = false;
    // Has to stay declared before m_last, whose initialiser copies it: members are initialised in
    // the order of their declaration.
    std::chrono::steady_clock::time_point m_start;
    std::chrono::steady_clock::time_point m_last;
};

// Passes messages on to the console and counts them: the practice table never gives the
// program a reason to show one.
class CountingPrompt final : public platform::UserPrompt {
public:
    explicit CountingPrompt(std::ostream& err) : m_console(err) {}
    void ShowMessage(const std::string& caption, const std::string& text) override {
        ++shown;
        m_console.ShowMessage(caption, text);
    }
    bool AskYesNo(const std::string& caption, const std::string& text) override {
        ++shown;
        return m_console.AskYesNo(caption, text);
    }
    int shown = 0;

private:
    ConsolePrompt m_console;
};

// The advice the user was shown, by street: one advice each time the advice word appears or
// changes on a street of a hand, counted by word.
class AdviceTally {
public:
    // Takes the advisor's view after a tick at street (0..3, NoHand when no hand is under way).
    void See(int street, const std::string& word) {
        // The street test also guards the index into the four maps. On one street the words Call,
        // Call, Fold count as one Call and one Fold.
        if (street >= play::Preflop && street <= play::River && !word.empty() &&
            (street != m_street || word != m_word))
            ++m_words[static_cast<std::size_t>(street)][word];
        // Remembered even when nothing was counted, so a word that comes back after an empty one,
        // or after a time without a hand, counts as new advice.
        m_street = street;
        m_word = word;
    }
    // "pre-flop 12 (Call 4, Fold 8), flop 0, ...".
    void Print(std::ostream& out) const {
        static constexpr std::array<const char*, 4> Streets = {"pre-flop", "flop", "turn", "river"};
        for (std::size_t s = 0; s < Streets.size(); ++s) {
            std::uint64_t total = 0;
            for (const auto& entry : m_words[s])
                total += entry.second;
            out << (s == 0 ? "" : ", ") << Streets[s] << ' ' << total;
            // The first word is preceded by the opening bracket and later ones by a comma; a
            // street without advice gets neither bracket.
            const char* separator = " (";
            for (const auto& [word, count] : m_words[s]) {
                out << separator << word << ' ' << count;
                separator = ", ";
            }
            out << (m_words[s].empty() ? "" : ")");
        }
    }

private:
    // One map per street, indexed by the street number; the map's order makes the words print
    // sorted.
    std::array<std::map<std::string, std::uint64_t>, 4> m_words;
    int m_street = play::NoHand;
    std::string m_word;
};

} // namespace

// Each pass of the main loop prints one dealer line, runs one capture tick and compares what the
// program saw with what the table shows. After the loop the players' counters are checked, the
// data is saved and the summary printed. Bad arguments return 2; a failed start or save returns 1,
// and so do mismatches, by way of the session's exit code.
int RunSimulate(const CommonOptions& common, const Args& args, std::ostream& out,
                std::ostream& err) {
    SimulateOptions options;
    if (!ParseSimulate(args, options, err))
        return 2;
    const capture::RoomFamily room = *options.room;

    // Declared before the session that is given its address, so it is destroyed after the session.
    CountingPrompt prompt(err);
    CommandSession session(err);
    session.CatchSignals();
    if (!session.Open(common, &prompt))
        return 1;
    program::Program& program = session.program();
    platform::SimulatedDesktop& desktop = session.desktop();

    sim::GameOptions gameOptions;
    gameOptions.seats = options.seats;
    gameOptions.seed = options.seed;
    gameOptions.tournament = options.tournament;
    // The same figure goes into the counting rules below; the game and the expected counters must
    // agree on it.
    gameOptions.bigBlind = options.tournament ? 10 : 2;
    sim::ClientOptions clientOptions;
    clientOptions.room = room;
    clientOptions.tournament = options.tournament;
    clientOptions.playMoney = options.playMoney;
    clientOptions.fourColourDeck = program.settingsValues.fourcolordeck != 0;
    sim::PracticeTable table(desktop, program.data, clientOptions, gameOptions);
    sim::PracticeGame& game = table.game();
    sim::PracticeClient& client = table.client();
    if (!options.handHistory.empty()) {
        try {
            table.WriteHandHistory(options.handHistory);
        } catch (const std::exception& error) {
            err << "simulate: " << error.what() << '\n';
            return 1;
        }
    }

    // Any other outcome leaves before a hand is dealt and before the SaveAll further down.
    if (program::StartupStep(program) != program::StartupOutcome::Run) {
        err << "simulate: the data folder asks for an upgrade; run the app once first\n";
        return 1;
    }

    // The database's figures before the run: the check compares what the run added.
    std::map<std::string, sim::PlayerFigures> before;
    for (int row = 1; row < program.data.spelardata.RowCount(); ++row)
        before[program.data.spelardata.Cell(db::ColName, row)] =
            sim::FiguresOfRow(program.data.spelardata, row);

    sim::CountingRules rules;
    rules.room = room;
    rules.tournament = options.tournament;
    rules.dollarLines = client.texts().money.dollar;
    rules.playmoney = program.settingsValues.playmoney;
    rules.bigBlind = gameOptions.bigBlind;
    // False only when the lines carry no dollar sign, the game is no tournament and the playmoney
    // setting is 0. The loop then expects no hand to be counted and reports one that is.
    const bool countable = !(!rules.dollarLines && !options.tournament && rules.playmoney == 0);

    sim::FigureTable expected;
    sim::FigureTable asPlayed;
    std::vector<std::string> mismatches;
    // Only the first 20 are written as they happen, but all are kept, since their number is
    // printed at the end and decides the exit code.
    auto mismatch = [&](std::string text) {
        if (mismatches.size() < 20)
            err << "mismatch: " << text << '\n';
        mismatches.push_back(std::move(text));
    };

    // The advisor reads the cards in its tick while a hand is under way; between hands it
    // reads none and clears what it read.
    const cards::CardReaderState& cardsSeen = program.play.cardReader;
    // These tallies grow once per card slot and tick, so a card that stays on the table is counted
    // again at each line.
    std::uint64_t cardsShown = 0;
    std::uint64_t cardsRead = 0;
    std::uint64_t cardsWrong = 0;
    std::uint64_t cardsNotLooked = 0; // shown while no hand was under way
    AdviceTally advice;

    TickHistogram tickMicros;
    std::uint64_t starts = 0;
    std::uint64_t counted = 0;
    std::uint64_t tooLong = 0;
    std::uint64_t chatLines = 0;
    std::uint64_t allIns = 0;
    std::uint64_t showdowns = 0;
    std::uint64_t splitPots = 0;
    std::uint64_t linesInHand = 0;
    // The evaluator builds its tables on first use, about a tenth of a second once per process:
    // built here with the rest of the start-up, so that the rate below is the hands' own.
    static_cast<void>(eval::HandEvaluator::Instance());
    const auto began = std::chrono::steady_clock::now();
    ProgressLine progress(err, options.hands);

    // A hand's end is only seen when the next one starts, so the loop goes on to one start more
    // than asked for: with --hands 3 it stops after the fourth start, when three hands are
    // complete.
    while (starts <= options.hands) {
        // A signal stops the run here, between ticks; what was counted so far is saved below.
        if (session.StopSignal() != 0)
            break;
        const std::optional<std::string> line = client.PrintNextLine();
        table.WriteFinishedHands();
        // Without a line there is nothing to tick on. The run ends with a mismatch, but the checks
        // and the save below still take place.
        if (!line) {
            mismatch("the game stopped for the hero's decision");
            break;
        }
        const sim::TableEvent& event = client.LastEvent();
        // Both conditions are needed: a further line of the same event must not pass for another
        // start.
        const bool handStart =
            event.kind == sim::EventKind::HandStart && client.LastLineOpensEvent();
        chatLines += event.kind == sim::EventKind::Chat ? 1 : 0;
        allIns += event.kind == sim::EventKind::AllIn ? 1 : 0;
        // Counts the line just printed, so at a hand start the total already includes the first
        // line of the new hand.
        ++linesInHand;

        // The ids are compared by number: whatever the list grows by during this tick was counted
        // by this tick.
        const std::size_t idsBefore = program.data.newgamesscanned.size();
        const auto t0 = std::chrono::steady_clock::now();
        program::RunGuarded(program, [&] { program::CaptureTick(program); });
        const auto t1 = std::chrono::steady_clock::now();
        // Only the tick is timed; printing the line and the checks below stay outside the two
        // clock readings.
        tickMicros.Add(std::chrono::duration<double, std::micro>(t1 - t0).count());

        // Read after the tick, so street, advice and cards all belong to the same view of the
        // table.
        const int street = program.play.live.street;
        advice.See(street, program.play.view.youshouldthis);
        const bool looked = street >= play::Preflop && street <= play::River;
        const std::array<std::string, 8> shown = client.ShownCards();
        for (std::size_t slot = 1; slot < shown.size(); ++slot) {
            const std::string& read = cardsSeen.screenCards[slot];
            if (!looked) {
                cardsNotLooked += shown[slot].empty() ? 0 : 1;
                // Between hands any card still held is wrong. The counter goes up for each one,
                // while the text is limited to the first five wrong slots of both kinds together.
                if (!read.empty() && ++cardsWrong <= 5)
                    mismatch("card slot " + std::to_string(slot) + " holds '" + read +
                             "' with no hand under way");
                continue;
            }
            if (!shown[slot].empty())
                ++cardsShown;
            // Two empty slots also agree, but add nothing to cardsRead, which therefore never
            // exceeds cardsShown. A card read where none is shown ends up in the else branch.
            if (shown[slot] == read) {
                cardsRead += shown[slot].empty() ? 0 : 1;
            } else {
                ++cardsWrong;
                if (cardsWrong <= 5)
                    mismatch("card slot " + std::to_string(slot) + " read '" + read + "', shown '" +
                             shown[slot] + "'");
            }
        }

        const std::size_t newIds = program.data.newgamesscanned.size() - idsBefore;
        // A hand may be counted only by the tick that follows the next hand's opening line; a new
        // id after any other line is an error.
        if (!handStart) {
            if (newIds > 0)
                mismatch("a hand was counted after the line '" + *line + "'");
            continue;
        }
        ++starts;
        progress.Show(starts);
        // The hand before this start is complete now; the reader should have counted it.
        const std::size_t lines = linesInHand - 1;
        // The opening line belongs to the new hand. After a hand of 40 lines linesInHand stands at
        // 41: lines becomes 40 and the new count begins at 1.
        linesInHand = 1;
        if (starts < 2)
            continue;
        const auto& hands = game.hands();
        // The hand that has just started is already the last record, so the finished one is second
        // from the end; at the third start that is hand 2.
        const sim::HandRecord& hand = hands[hands.size() - 2];
        const sim::HandRecord& next = hands.back();
        showdowns += hand.showdown ? 1 : 0;
        {
            int winners = 0;
            for (bool w : hand.wonAtShowdown)
                winners += w ? 1 : 0;
            splitPots += winners > 1 ? 1 : 0;
        }
        // The reader finds the older start within the last 151 lines; a hand of more lines is
        // never counted.
        const bool expectCount = countable && lines + 2 < 151;
        // A hand of 148 lines is still expected, as 148 + 2 is below 151, and one of 149 is not.
        // Where nothing is countable, no hand is called too long.
        tooLong += countable && !expectCount ? 1 : 0;
        // Catches a hand that was missed, one counted twice, and one counted although the rules
        // exclude it.
        if (newIds != (expectCount ? 1u : 0u)) {
            mismatch("hand " + std::to_string(hand.gameNumber) + " counted " +
                     std::to_string(newIds) + " times at its end");
        }
        // Only hands the program did count enter the two figure tables. A missed hand is thus
        // reported once above and does not come back as a difference for each of its players.
        if (newIds == 1) {
            const std::string id = program.data.newgamesscanned[idsBefore];
            // The expected id is built from the numbers of both the finished hand and the one that
            // follows.
            const std::string want = sim::ExpectedGameId(room, hand.gameNumber, next.gameNumber);
            if (id != want)
                mismatch("hand " + std::to_string(hand.gameNumber) + " recorded as '" + id +
                         "', expected '" + want + "'");
            ++counted;
            sim::CountByTheRules(hand, rules, expected);
            sim::CountAsPlayed(hand, asPlayed);
        }
    }
    progress.End();
    // Taken before the checks and the save, so the printed rate covers the loop alone.
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    // The hands whose end was seen: all of them, unless a signal stopped the run early.
    const std::uint64_t dealt = session.StopSignal() == 0 ? options.hands
                                : starts > 0              ? starts - 1
                                                          : 0;
    // If the signal came after five starts, dealt is 4, because the end of the fifth hand was not
    // seen.
    if (session.StopSignal() != 0)
        err << "simulate: stopped by signal " << session.StopSignal() << " after " << dealt
            << " hands; what was counted is saved\n";

    // Every player's counters against the game's record, as the rules count them.
    std::size_t playersChecked = 0;
    for (const auto& [name, want] : expected) {
        const int row = db::FindPlayerRow(program.data, name);
        if (row < 1) {
            mismatch("player " + name + " has no row in the database");
            continue;
        }
        ++playersChecked;
        // The database may hold figures from earlier runs, so only the growth is compared. For a
        // player who had no row, before[name] creates an empty entry and the whole row counts as
        // growth.
        const sim::PlayerFigures got =
            sim::Difference(sim::FiguresOfRow(program.data.spelardata, row), before[name]);
        for (const std::string& column : sim::DifferingColumns(want, got))
            mismatch(name + ": " + column);
    }
    // The reverse check: players without an expected entry must have the figures they had before
    // the run.
    for (int row = 1; row < program.data.spelardata.RowCount(); ++row) {
        const std::string name = program.data.spelardata.Cell(db::ColName, row);
        if (!expected.contains(name) &&
            !(sim::FiguresOfRow(program.data.spelardata, row) == before[name]))
            mismatch("player " + name + " was counted but played no counted hand");
    }
    if (prompt.shown > 0)
        mismatch(std::to_string(prompt.shown) + " messages were shown");

    // Where the rules count other than the game was played: columns and how many players.
    std::map<std::string, int> ruleDifferences;
    // Both tables were filled from the same hands, so a difference here comes from the rules and
    // not from the reader. It is listed in the summary but is no mismatch.
    for (const auto& [name, want] : expected) {
        for (const std::string& column : sim::DifferingColumns(asPlayed[name], want))
            ++ruleDifferences[column.substr(0, column.find(' '))];
    }

    // The data is saved even when there were mismatches. If saving fails, no summary is printed.
    try {
        program::SaveAll(program);
    } catch (const std::exception& error) {
        err << error.what() << '\n';
        return 1;
    }

    // With both --tournament and --play-money given, the line names only the tournament.
    out << "room " << capture::RoomFamilyName(room) << ", " << options.seats << " seats, seed "
        << options.seed
        << (options.tournament  ? ", tournament"
            : options.playMoney ? ", play money"
                                : ", cash")
        << "\n";
    out << "table: " << client.texts().title << "\n";
    out << "hands dealt " << dealt << ", counted " << counted << " (too long to count: " << tooLong
        << "), showdowns " << showdowns << ", split pots " << splitPots << ", all-ins " << allIns
        << ", chat lines " << chatLines << "\n";
    out << "players checked " << playersChecked
        << " (Games, Hands, folds, raises and hands per street, #Wins, Profit)\n";
    out << "cards recognised by the advisor " << cardsRead << " of " << cardsShown
        << " shown while a hand was under way, " << cardsWrong << " slots read wrong ("
        << cardsNotLooked << " shown with no hand under way, not read)\n";
    out << "advice shown: ";
    advice.Print(out);
    out << "\n";
    out << "ticks " << tickMicros.Count() << ", median " << tickMicros.Percentile(0.5)
        << " us, 99th percentile " << tickMicros.Percentile(0.99) << " us; "
        << static_cast<double>(dealt) / seconds << " hands per second\n";
    out << "counted by the rules other than played:";
    if (ruleDifferences.empty())
        out << " nothing";
    for (const auto& [column, players] : ruleDifferences)
        out << ' ' << column << " (" << players << " players)";
    out << "\n";
    out << mismatches.size() << " mismatches\n";
    return session.ExitCode(mismatches.empty() ? 0 : 1);
}

} // namespace veltrano::cli
