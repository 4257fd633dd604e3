// veltrano-cli as a child process: stopped by a signal in the middle of a long run, the hands it
// counted are saved before it ends; watch counts the hands of a practice table as it plays and
// reads its cards.

#include "db/GridFile.h"
#include "db/PlayerDatabase.h"
#include "db/TextGrid.h"
#include "sim/HandHistoryWriter.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace veltrano::cli {
namespace {

// The dealer text's ids in games.dat, without the keys that stand beside them.
db::LineList DealerIds(const std::filesystem::path& file) {
    // Keeps the file's order, so callers can compare the result with the ids that watch printed,
    // not just count them.
    db::LineList ids;
    for (std::string& line : db::LoadLineList(file)) {
        if (!db::IsHandKey(line))
            ids.push_back(std::move(line));
    }
    return ids;
}

using namespace std::chrono_literals;

// Starts veltrano-cli with the arguments, its output in the given file.
pid_t Start(const std::vector<std::string>& arguments, const std::filesystem::path& output) {
    std::vector<std::string> storage{VELTRANO_CLI_PATH};
    storage.insert(storage.end(), arguments.begin(), arguments.end());
    // execv takes mutable char pointers, so the strings live in storage and argv only points into
    // them. The pointers are taken once storage is complete, because a later insertion could move
    // the strings and leave the pointers dangling.
    std::vector<char*> argv;
    for (std::string& a : storage)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    // The argument array is built before the fork, so the child allocates nothing between fork and
    // execv; it only opens the file, redirects and starts the program.
    const pid_t child = fork();
    if (child == 0) {
        // O_TRUNC empties the file first, so a test that uses one output name for several runs
        // reads only the text of the latest one.
        const int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Both streams share one open file and so one write position: errors land between the
        // normal lines instead of overwriting them.
        dup2(fd, STDOUT_FILENO);
        dup2(fd, STDERR_FILENO);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit leaves without running the parent's exit handlers
        // or flushing its copied buffers a second time, and 127 reaches the test as the exit code,
        // as a shell reports a command it cannot run.
        _exit(127);
    }
    return child;
}

// The child's processor time in seconds, from /proc; 0 when it cannot be read.
double CpuSeconds(pid_t child) {
    std::ifstream in("/proc/" + std::to_string(child) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), {});
    // The second field is the program's name in parentheses and may itself hold spaces or a ')',
    // so the split starts after the last ')' and the space behind it.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    unsigned long long user = 0;
    unsigned long long system = 0;
    // The process id and the name are cut off, so the first field read here is number 3. Fields 14
    // and 15 are the user and system time in clock ticks.
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14)
            user = std::stoull(field);
        if (i == 15)
            system = std::stoull(field);
    }
    // With 100 ticks a second, 12 user ticks and 3 system ticks give 0.15 seconds.
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The processor seconds of a whole simulate of one hand: its start-up and one hand.
double OneHandSeconds(const test::TempFolder& folder) {
    const pid_t child = Start(
        {"--data-dir", (folder / "one").string(), "simulate", "--room", "party", "--hands", "1"},
        folder / "one.txt");
    int status = 0;
    rusage usage{};
    // wait4 reports the usage of this one child; getrusage for children would add up every child
    // the test process has waited for so far. The call blocks until the child ends.
    wait4(child, &status, 0, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Waits for the child to end; -1 when it did not end within the time (it is then killed).
int WaitForExit(pid_t child, std::chrono::seconds limit) {
    // The steady clock does not jump when the system time is set, so the limit holds.
    const auto until = std::chrono::steady_clock::now() + limit;
    int status = 0;
    // With WNOHANG waitpid returns 0 as long as the child runs. The call that sees its end also
    // reaps it, so the process id must not be signalled or waited for afterwards.
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
            kill(child, SIGKILL);
            // A second wait, this time blocking, reaps the killed child so that no zombie is left
            // behind.
            waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(20ms);
    }
    // Adding 1000 keeps a death by signal apart from an exit code. A program that catches SIGTERM
    // and exits with 128 + 15 gives 143; one that SIGTERM kills outright gives 1015.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
}

// Runs veltrano-cli to its end: its exit code and what it wrote.
std::pair<int, std::string> RunToEnd(const std::vector<std::string>& arguments,
                                     const test::TempFolder& folder) {
    const std::filesystem::path output = folder / "run-output.txt";
    // The output is read only after the child has ended, so it is complete. Each call overwrites
    // the same file, which is why the text is returned and not the path.
    const int code = WaitForExit(Start(arguments, output), std::chrono::seconds(120));
    return {code, folder.Read("run-output.txt")};
}

TEST(CommandLine, HelpListsEveryOptionAndCommandsMeetPlayersWhereTheyAre) {
    test::TempFolder folder;
    const std::string data = (folder / "data").string();
    const auto [helpCode, help] = RunToEnd({"--help"}, folder);
    EXPECT_EQ(helpCode, 0);
    // The strings are looked for exactly as the help prints them, argument names included, so
    // rewording an option's help line means changing this list too.
    for (const char* option :
         {"--desktop practice|wine|windows", "--capture-ms MS", "--hand-history DIR",
          "--play-money", "--four-color", "--alias NAME", "--chat-mode TEXT",
          "check-record DIR [--cards FILE]", "stats NAME", "import PATH...", "--board"})
        EXPECT_NE(help.find(option), std::string::npos) << option << " is not in:\n" << help;

    // Cards as players write them, or as the screen names them.
    const auto [evalCode, played] = RunToEnd({"eval", "Ah", "Kd", "10h", "Jh", "Qh"}, folder);
    EXPECT_EQ(evalCode, 0) << played;
    // The same five cards in the second notation, h14 for Ah and r13 for Kd. The whole output must
    // match, so the answer may not repeat the cards in the form they were typed.
    EXPECT_EQ(played, RunToEnd({"eval", "h14", "r13", "h10", "h11", "h12"}, folder).second);

    // An unknown player is said to be unknown, and the exit code says so too.
    const auto [statsCode, stats] = RunToEnd({"--data-dir", data, "stats", "Nobody"}, folder);
    // 1 is the code for a request that was understood but failed; a usage error gives 2, as the
    // watch test for bad options checks.
    EXPECT_EQ(statsCode, 1);
    EXPECT_NE(stats.find("no player 'Nobody'"), std::string::npos) << stats;

    // simulate plays Party's client unless told otherwise.
    const auto [simulateCode, simulated] =
        RunToEnd({"--data-dir", data, "simulate", "--hands", "3"}, folder);
    EXPECT_EQ(simulateCode, 0) << simulated;
    EXPECT_NE(simulated.find("room party"), std::string::npos) << simulated;
}

TEST(SignalStop, SimulateSavesTheHandsItCountedAndEnds) {
    // Twice what a run of one hand takes is the start-up and some hands, however fast the
    // build runs.
    double playFor = 0;
    {
        // The measuring run has a folder of its own, gone at the end of this block, so its files
        // cannot mix with those of the runs below.
        test::TempFolder folder;
        playFor = 2 * OneHandSeconds(folder);
    }
    // SIGHUP takes the same road; the platform tests catch all three.
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        test::TempFolder folder;
        // A million hands keep the run busy long after the signal is sent; a run that ended by
        // itself would not return 128 + signal.
        const pid_t child = Start({"--data-dir", folder.Path().string(), "simulate", "--room",
                                   "party", "--hands", "1000000"},
                                  folder / "output.txt");
        const auto until = std::chrono::steady_clock::now() + 60s;
        // Waits for processor time, not elapsed time: on a loaded machine the child may get little
        // done in a second. If one hand takes 0.05 seconds, the signal goes out after 0.1 seconds
        // of work. The 60 seconds only stop an endless wait.
        while (CpuSeconds(child) < playFor && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(20ms);
        ASSERT_EQ(kill(child, signal), 0);
        // 143 for SIGTERM and 130 for SIGINT. The child has to catch the signal and exit by
        // itself; being killed by it would give 1015 or 1002.
        EXPECT_EQ(WaitForExit(child, 60s), 128 + signal) << folder.Read("output.txt");

        const std::string output = folder.Read("output.txt");
        std::smatch counted;
        ASSERT_TRUE(std::regex_search(output, counted, std::regex("counted ([0-9]+) "))) << output;
        // The number the program prints is the reference: the ids in games.dat and the hero's
        // games in players.dat must both agree with it, so a hand saved in only one of the two
        // files fails the test.
        const std::size_t hands = std::stoul(counted[1]);
        EXPECT_GT(hands, 0u) << output;
        EXPECT_EQ(DealerIds(folder / "games.dat").size(), hands);
        db::TextGrid players;
        db::LoadGridFile(players, folder / "players.dat");
        int heroRow = -1;
        // Stays -1 when no row matches; the assertion below then stops the test before the row is
        // used as an index. If several rows matched, the last would be taken.
        for (int row = 1; row < players.RowCount(); ++row)
            heroRow = players.Cell(db::ColName, row) == "Hero" ? row : heroRow;
        ASSERT_GE(heroRow, 1) << "no row of the hero in players.dat";
        EXPECT_EQ(players.Cell(db::ColGames, heroRow), std::to_string(hands));
    }
}

// The game ids that watch printed as counted, in order.
std::vector<std::string> CountedIds(const std::string& output) {
    std::vector<std::string> ids;
    // The id ends at the space before the opening bracket, so "counted: game 123 (" gives "123".
    // The regex needs a name of its own because the iterator keeps a pointer to it.
    const std::regex counted("counted: game ([0-9 a-z.]+) \\(");
    for (auto it = std::sregex_iterator(output.begin(), output.end(), counted);
         it != std::sregex_iterator(); ++it)
        ids.push_back((*it)[1]);
    return ids;
}

TEST(Watch, PrintsEachCountedHandOnceAndSavesThemAtTheEnd) {
    test::TempFolder folder;
    const pid_t child = Start({"--data-dir", folder.Path().string(), "watch", "--room", "prima",
                               "--hands", "3", "--capture-ms", "20", "--line-ms", "5"},
                              folder / "output.txt");
    // Exit code 0 means that watch ended by itself after the third hand; no signal is sent here.
    ASSERT_EQ(WaitForExit(child, 60s), 0) << folder.Read("output.txt");
    const std::string output = folder.Read("output.txt");
    const std::vector<std::string> ids = CountedIds(output);
    ASSERT_EQ(ids.size(), 3u) << output;
    // Compares content and order: the file must list the ids as they were printed.
    EXPECT_EQ(DealerIds(folder / "games.dat"), db::LineList(ids.begin(), ids.end()));
    EXPECT_NE(output.find("status: Connected to "), std::string::npos) << output;
    EXPECT_NE(output.find("3 hands counted"), std::string::npos) << output;

    // A second run on the same folder goes on from there: no hand is counted twice.
    const pid_t again = Start({"--data-dir", folder.Path().string(), "watch", "--room", "prima",
                               "--hands", "2", "--capture-ms", "20", "--line-ms", "5"},
                              folder / "again.txt");
    ASSERT_EQ(WaitForExit(again, 60s), 0) << folder.Read("again.txt");
    const db::LineList games = DealerIds(folder / "games.dat");
    // Three hands from the first run and two from the second.
    EXPECT_EQ(games.size(), 5u);
    // A set drops repeats, so equal sizes mean that no id stands in the file twice.
    EXPECT_EQ(std::set<std::string>(games.begin(), games.end()).size(), games.size());
}

TEST(Watch, ThePracticeGamesRecordMatchesTheDatabaseAndAChangedRecordDoesNot) {
    test::TempFolder folder;
    std::filesystem::create_directories(folder / "record");
    const std::string data = (folder / "data").string();
    const pid_t child =
        Start({"--data-dir", data, "watch", "--room", "paradise", "--hands", "12", "--capture-ms",
               "20", "--line-ms", "5", "--record", (folder / "record").string()},
              folder / "output.txt");
    ASSERT_EQ(WaitForExit(child, 60s), 0) << folder.Read("output.txt");
    // Runs check-record on the current state of the record and returns its exit code. Each call
    // replaces check.txt, so the report has to be read before the next call.
    const auto check = [&] {
        return WaitForExit(Start({"--data-dir", data, "check-record", (folder / "record").string()},
                                 folder / "check.txt"),
                           60s);
    };
    EXPECT_EQ(check(), 0) << folder.Read("check.txt");
    EXPECT_NE(folder.Read("check.txt").find("games in the record 12,"), std::string::npos)
        << folder.Read("check.txt");

    // One more raise in the record for its first player, and one game the reader never saw.
    db::TextGrid players;
    db::LoadGridFile(players, folder / "record" / "record-players.dat");
    const std::string name = players.Cell(db::ColName, 1);
    // The leading "0" lets an empty cell pass as a number: "" becomes "0" and is stored as 1,
    // while "3" becomes "03" and is stored as 4.
    players.SetCell(db::ColPfRaises, 1,
                    std::to_string(std::stoll("0" + players.Cell(db::ColPfRaises, 1)) + 1));
    db::SaveGridFile(players, folder / "record" / "record-players.dat");
    db::LineList games = db::LoadLineList(folder / "record" / "record-games.dat");
    // An id the database does not hold, so the check must report it as counted 0 times.
    games.push_back("999999999999");
    db::SaveLineList(games, folder / "record" / "record-games.dat");
    EXPECT_EQ(check(), 1);
    const std::string report = folder.Read("check.txt");
    EXPECT_NE(report.find("mismatch: " + name + ": PF-Raises"), std::string::npos) << report;
    EXPECT_NE(report.find("mismatch: game 999999999999 counted 0 times"), std::string::npos)
        << report;
    // One changed cell and one added game make two; a higher count would mean that one change also
    // upset another comparison.
    EXPECT_NE(report.find("2 mismatches"), std::string::npos) << report;
}

// The first card read in a watch's cards file while a hand was under way: the game id, slot and
// card; an empty id when none was read.
struct FirstRead {
    std::string gameId;
    // Counted from 1, as in the report of check-record; subtract 1 to index a vector.
    std::size_t slot = 0;
    std::string card;
};
FirstRead FirstCardRead(const std::string& cardsFile) {
    // The outer group catches all seven slots, since a repeated inner group keeps only its last
    // match. A line "tick 5 street 1 cards - - h14 - - - - game 123" gives the id 123, slot 3 and
    // card h14.
    const std::regex reading("tick [0-9]+ street [0-3] cards ((?:[^ ]+ ){7})game (.*)");
    std::istringstream lines(cardsFile);
    std::string line;
    while (std::getline(lines, line)) {
        std::smatch match;
        if (!std::regex_match(line, match, reading))
            continue;
        std::istringstream slots(match[1].str());
        std::string card;
        // An empty slot is written as "-" and still counts, so the slot number stays the card's
        // true position.
        for (std::size_t slot = 1; slots >> card; ++slot) {
            if (card != "-")
                return {match[2].str(), slot, card};
        }
    }
    return {};
}

// A practice table read by watch: every card read is the one the table showed and none that
// stayed shown is missed; a record whose card is changed is caught; a record written before
// cards were recorded still loads, and says it holds none when cards are to be checked.
TEST(Watch, TheCardsReadAreTheCardsTheTableShowed) {
    for (const char* room : {"prima", "party", "paradise"}) {
        SCOPED_TRACE(room);
        test::TempFolder folder;
        const std::filesystem::path record = folder / "record";
        std::filesystem::create_directories(record);
        const std::string data = (folder / "data").string();
        const std::string cards = (folder / "cards.txt").string();
        const pid_t child =
            Start({"--data-dir", data, "watch", "--room", room, "--hands", "6", "--capture-ms", "5",
                   "--line-ms", "10", "--record", record.string(), "--cards", cards},
                  folder / "output.txt");
        ASSERT_EQ(WaitForExit(child, 60s), 0) << folder.Read("output.txt");
        // Without the cards file only the games and the players' figures are compared; with it the
        // cards read are checked against the record too.
        const auto check = [&](bool withCards) {
            std::vector<std::string> arguments{"--data-dir", data, "check-record", record.string()};
            if (withCards) {
                arguments.emplace_back("--cards");
                arguments.push_back(cards);
            }
            return WaitForExit(Start(arguments, folder / "check.txt"), 60s);
        };
        EXPECT_EQ(check(true), 0) << folder.Read("check.txt");
        std::smatch summary;
        const std::string report = folder.Read("check.txt");
        // The pattern itself demands 0 wrong and 0 missed. The two groups catch how many cards
        // were read and how many stayed shown long enough that they had to be.
        ASSERT_TRUE(std::regex_search(
            report, summary,
            std::regex("cards read ([0-9]+), wrong 0, missed 0 \\(([0-9]+) stayed")))
            << report;
        // Without a lower bound the check would also pass when nothing was read: no card read
        // means none wrong.
        EXPECT_GT(std::stoul(summary[1]), 6u) << report;
        EXPECT_GT(std::stoul(summary[2]), 6u) << "cards that had to be read: " << report;

        // The first card read, changed in the record to another card of its suit.
        const FirstRead first = FirstCardRead(folder.Read("cards.txt"));
        ASSERT_FALSE(first.card.empty()) << folder.Read("cards.txt");
        // Keeps the suit letter and picks a rank that surely differs: h14 becomes h2, and h2
        // becomes h3.
        const std::string other =
            first.card.substr(0, 1) + (first.card.substr(1) == "2" ? "3" : "2");
        db::LineList lines = db::LoadLineList(record / "record-cards.dat");
        // The tab belongs to the search, so an id that is only the beginning of a longer one does
        // not match.
        const auto hand = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.starts_with(first.gameId + "\t");
        });
        ASSERT_NE(hand, lines.end()) << first.gameId;
        std::istringstream slots(hand->substr(first.gameId.size() + 1));
        std::vector<std::string> slot{std::istream_iterator<std::string>(slots), {}};
        ASSERT_EQ(slot.size(), 7u) << *hand;
        // In the record a slot holds the card, a colon and further text. Checking for the colon
        // makes sure that the whole card matches, so h1 would not pass for h14.
        ASSERT_TRUE(slot[first.slot - 1].starts_with(first.card + ":")) << *hand;
        // Replaces only the card's own characters; what follows the colon stays as recorded.
        slot[first.slot - 1].replace(0, first.card.size(), other);
        *hand = first.gameId + "\t";
        // Puts the line together as it was split: a tab after the id and one space between slots.
        // It is written through the iterator, so the list saved below holds the change.
        for (std::size_t i = 0; i < slot.size(); ++i)
            *hand += (i > 0 ? " " : "") + slot[i];
        db::SaveLineList(lines, record / "record-cards.dat");
        EXPECT_EQ(check(true), 1);
        const std::string changed = folder.Read("check.txt");
        EXPECT_NE(changed.find("mismatch: game '" + first.gameId + "' slot " +
                               std::to_string(first.slot) + " read '" + first.card + "', shown '" +
                               other + "'"),
                  std::string::npos)
            << changed;
        // Just one wrong card, although the same card may have been read in many ticks of that
        // hand.
        EXPECT_NE(changed.find(", wrong 1, "), std::string::npos) << changed;

        // The record as it was written before cards were recorded.
        std::filesystem::remove(record / "record-cards.dat");
        // Removing the cards leaves the rest of the record valid, so a check that does not ask for
        // them still passes.
        EXPECT_EQ(check(false), 0) << folder.Read("check.txt");
        EXPECT_EQ(check(true), 1);
        EXPECT_NE(folder.Read("check.txt").find("holds no cards"), std::string::npos)
            << folder.Read("check.txt");
    }
}

TEST(Watch, ASignalSavesWhatWasCountedAndABadOptionChangesNothing) {
    test::TempFolder folder;
    // No number of hands is given, so this run goes on until the signal.
    const pid_t child = Start({"--data-dir", folder.Path().string(), "watch", "--room", "party",
                               "--capture-ms", "20", "--line-ms", "5"},
                              folder / "output.txt");
    const auto until = std::chrono::steady_clock::now() + 60s;
    // Reads the file while the child is still writing it, so watch has to get each counted hand
    // out at once and not hold it in a buffer until the end.
    while (CountedIds(folder.Read("output.txt")).size() < 2 &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(20ms);
    ASSERT_EQ(kill(child, SIGTERM), 0);
    EXPECT_EQ(WaitForExit(child, 60s), 128 + SIGTERM) << folder.Read("output.txt");
    // Read again after the end, because more hands may have been counted between the last look and
    // the signal.
    const std::vector<std::string> ids = CountedIds(folder.Read("output.txt"));
    EXPECT_GE(ids.size(), 2u);
    EXPECT_EQ(DealerIds(folder / "games.dat"), db::LineList(ids.begin(), ids.end()));

    // An unknown value, a zero count, an option without its value, an unknown room and an unknown
    // option. The first entry names its type because the list's type is deduced from it; bare
    // braces give none.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--desktop", "mars"},
                                                {"--hands", "0"},
                                                {"--seconds"},
                                                {"--room", "omaha"},
                                                {"--frobnicate", "1"}}) {
        std::vector<std::string> arguments{"--data-dir", (folder / "bad").string(), "watch"};
        arguments.insert(arguments.end(), bad.begin(), bad.end());
        // 2 marks a usage error, apart from the 1 of a command that failed.
        EXPECT_EQ(WaitForExit(Start(arguments, folder / "bad.txt"), 60s), 2) << bad.front();
        EXPECT_NE(folder.Read("bad.txt").find("usage: watch"), std::string::npos);
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "bad")) << "a usage error opens no folder";
}

// A PokerStars file of the practice table's first `hands` hands, and the last hand's number.
std::uint64_t WritePracticeHistory(const std::filesystem::path& file, std::size_t hands) {
    sim::GameOptions options;
    options.seed = 3;
    sim::PracticeGame game(options);
    game.KeepRecords(3);
    std::ofstream out(file, std::ios::binary);
    std::uint64_t last = 0;
    std::size_t written = 0;
    while (written < hands) {
        // One call need not finish a hand, so the loop calls it until a new record has moved up to
        // the last place but one.
        game.Next();
        const auto& records = game.hands();
        // The newest record may belong to a hand still being played, so the one before it is
        // taken. It stays there over several steps; comparing its number with the last one written
        // keeps a hand from being written twice.
        if (records.size() < 2 || records[records.size() - 2].gameNumber == last)
            continue;
        const sim::HandRecord& done = records[records.size() - 2];
        last = done.gameNumber;
        out << sim::PokerStarsHandText(done, game.seats(), sim::HistoryTable{}, 0);
        ++written;
    }
    return last;
}

// The number after "LABEL: " in the summary (thousands separated by ",").
std::uint64_t SummaryCount(const std::string& output, const std::string& label) {
    // Finds the first place where the label is followed by a colon and a space. A missing label
    // and a label without digits both give 0, so a test that expects 0 cannot tell them apart.
    const std::size_t at = output.find(label + ": ");
    if (at == std::string::npos)
        return 0;
    std::string digits;
    // Starts behind the label and the two characters after it, skips commas and stops at the first
    // other character: "Hands counted: 20,000" gives 20000.
    for (std::size_t i = at + label.size() + 2; i < output.size(); ++i) {
        if (output[i] == ',')
            continue;
        if (output[i] < '0' || output[i] > '9')
            break;
        digits += output[i];
    }
    return digits.empty() ? 0 : std::stoull(digits);
}

TEST(Import, CtrlCStopsBetweenHandsAndTheNextImportCountsTheRestOnce) {
    constexpr std::size_t Hands = 20000;
    test::TempFolder folder;
    WritePracticeHistory(folder / "hands.txt", Hands);
    const std::string data = (folder / "data").string();
    const pid_t child = Start({"--data-dir", data, "import", (folder / "hands.txt").string()},
                              folder / "first.txt");
    const auto until = std::chrono::steady_clock::now() + 60s;
    // Some processor time lets the import get under way before the signal. How far it gets depends
    // on the machine, so the test takes its numbers from the summary and accepts an import that
    // had already finished.
    while (CpuSeconds(child) < 0.15 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(5ms);
    ASSERT_EQ(kill(child, SIGINT), 0);
    const int status = WaitForExit(child, 60s);
    const std::string first = folder.Read("first.txt");
    const std::uint64_t counted = SummaryCount(first, "Hands counted");
    if (status == 0) {
        // The import ended before the signal came: nothing to resume, all counted once.
        EXPECT_EQ(counted, Hands) << first;
    } else {
        EXPECT_EQ(status, 128 + SIGINT) << first;
        EXPECT_NE(first.find("Stopped before the end"), std::string::npos) << first;
        EXPECT_LT(counted, Hands) << first;
    }
    const db::LineList keys = db::LoadLineList(folder / "data" / "games.dat");
    // All lines are counted here, not only dealer ids: an import leaves one line for each hand it
    // counted, also when it was stopped.
    EXPECT_EQ(keys.size(), counted);

    const pid_t again = Start({"--data-dir", data, "import", (folder / "hands.txt").string()},
                              folder / "second.txt");
    ASSERT_EQ(WaitForExit(again, 60s), 0) << folder.Read("second.txt");
    const std::string second = folder.Read("second.txt");
    // The two runs together must account for every hand: if the first counted 5000, the second
    // counts 15000 and finds 5000 already known.
    EXPECT_EQ(SummaryCount(second, "Hands counted"), Hands - counted) << second;
    EXPECT_EQ(SummaryCount(second, "Hands already known"), counted) << second;
    db::TextGrid players;
    db::LoadGridFile(players, folder / "data" / "players.dat");
    EXPECT_EQ(players.Cell(db::ColName, 1), "Hero");
    // The hero's games add up over both runs to the full number, so no hand was lost at the stop
    // or added again on the second run.
    EXPECT_EQ(players.Cell(db::ColGames, 1), std::to_string(Hands));
}

TEST(Import, ReportsDamagedHandsAndUnreadableFilesAndEndsWithAFault) {
    test::TempFolder folder;
    WritePracticeHistory(folder / "hands.txt", 3);
    std::string text = folder.Read("hands.txt");
    // The last summary heading belongs to the third hand, so the cut damages that one only and
    // leaves two whole hands.
    const std::string cut = text.substr(0, text.rfind("*** SUMMARY ***"));
    std::filesystem::create_directories(folder / "histories" / "deeper");
    // Two levels down, so the import has to search subfolders to find it.
    folder.Write("histories/deeper/cut.txt", cut);
    folder.Write("histories/notes.md", "not a hand history");
    const std::string data = (folder / "data").string();
    const pid_t child = Start({"--data-dir", data, "import", (folder / "histories").string(),
                               (folder / "missing").string()},
                              folder / "output.txt");
    // The damaged hand and the missing path make the exit code 1, yet the whole hands are still
    // counted, as the summary below shows.
    EXPECT_EQ(WaitForExit(child, 60s), 1);
    const std::string output = folder.Read("output.txt");
    EXPECT_EQ(SummaryCount(output, "Hands counted"), 2u) << output;
    EXPECT_EQ(SummaryCount(output, "Damaged hands"), 1u) << output;
    EXPECT_NE(output.find((folder / "histories" / "deeper" / "cut.txt").string() + " line "),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("missing: no such file or folder"), std::string::npos) << output;
    // The folder's other files are not hand histories and are not looked at.
    EXPECT_EQ(output.find("notes.md"), std::string::npos) << output;
}

} // namespace
} // namespace veltrano::cli
