#include "capture/Program.h"
#include "db/GridFile.h"
#include "platform/SimulatedDesktop.h"
#include "support/ScriptedPrompt.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace veltrano::capture {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> DataFileNames = {"players.dat", "pfgroups.dat", "games.dat",
                                                "playerplot.dat", "settings.dat"};

// The bytes of every data file in a folder; "(missing)" for one that is not there.
using FolderSet = std::map<std::string, std::string>;

FolderSet ReadSet(const fs::path& folder) {
    FolderSet set;
    for (const std::string& name : DataFileNames)
        set[name] = fs::exists(folder / name) ? db::ReadWholeFile(folder / name) : "(missing)";
    return set;
}

void CopyFolder(const fs::path& from, const fs::path& to) {
    for (const auto& entry : fs::directory_iterator(to))
        fs::remove_all(entry.path());
    fs::copy(from, to);
}

// Hands of dealer text, each with its own game number: the fixture's three finished hands in
// turn. Hand i ends where hand i + 1 starts.
std::vector<std::string> DealerHands(int count) {
    const std::string text = db::ReadWholeFile(VELTRANO_TEST_DATA "/history/party.txt");
    const std::string start = "Dealer: Game #";
    std::vector<std::string> templates;
    for (std::size_t at = text.find(start); at != std::string::npos;) {
        const std::size_t next = text.find(start, at + 1);
        if (next == std::string::npos)
            break;
        templates.push_back(text.substr(at, next - at));
        at = next;
    }
    std::vector<std::string> hands;
    for (int i = 0; i < count; ++i) {
        std::string hand = templates[static_cast<std::size_t>(i) % templates.size()];
        hand.replace(start.size(), 9, std::to_string(200000000 + i));
        hands.push_back(hand);
    }
    return hands;
}

// One run of the program on a folder: start-up, then the table shows hands first..last one by
// one, each counted by a capture tick and followed by a save.
class ProgramRun {
public:
    explicit ProgramRun(const fs::path& folder) : m_program(folder, m_desktop, m_prompt) {
        CreateProgram(m_program);
        const platform::WindowId table =
            m_desktop.CreateWindow("PartyTable", "Table 12 - $2/$4 - Good Luck Hero!");
        m_dealer = m_desktop.CreateChild(table, "RichEdit", "");
        m_desktop.CreateChild(table, "ComboBox", "Dealer: Everything");
        for (const char* s : {"a", "b", "c", "Ring game"})
            m_desktop.CreateChild(table, "Static", s);
    }

    Program& program() { return m_program; }
    const test::ScriptedPrompt& prompt() const { return m_prompt; }

    // Counts hands first..last, one capture tick each, saving after each hand when saveEach is
    // set (afterSave is called after each such save), else once at the end.
    void Play(const std::vector<std::string>& hands, std::size_t first, std::size_t last,
              bool saveEach, const std::function<void()>& afterSave = {}) {
        for (std::size_t i = first; i <= last; ++i) {
            std::string text;
            for (std::size_t h = 0; h <= i; ++h)
                text += hands[h];
            // The start line of the next hand finishes hand i (and gives its game id).
            text += hands[i + 1].substr(0, hands[i + 1].find('\n') + 1);
            m_desktop.SetText(m_dealer, text);
            CaptureTick(m_program);
            if (saveEach || i == last)
                SaveAll(m_program);
            if (saveEach && afterSave)
                afterSave();
        }
    }

private:
    platform::SimulatedDesktop m_desktop;
    test::ScriptedPrompt m_prompt;
    Program m_program;
    platform::WindowId m_dealer = 0;
};

// The counted hands as the three files of the set tell them: the user's Games counter, the ids
// in games.dat and the points of the user's profit series after its start.
struct Counts {
    double heroGames;
    std::size_t ids;
    std::size_t distinctIds;
    std::size_t heroPoints;
};

Counts CountsOf(Program& program) {
    db::DataTables& data = program.data;
    const std::string series = data.newgraphprofit.Cell(0, 1);
    const std::set<std::string> distinct(data.scannedgames.Lines().begin(),
                                         data.scannedgames.Lines().end());
    const auto blanks = static_cast<std::size_t>(std::ranges::count(series, ' '));
    return {db::GetPlayerNumber(data, db::ColGames, 1), data.scannedgames.Count(), distinct.size(),
            blanks < 3 ? 0 : blanks - 2};
}

// A child process plays hands and saves after each; it is killed at every step of its saves
// (from the save hook) and at random moments. The next start must find one whole set, equal to
// what one of the saves wrote, and playing the same dealer text again must count no hand twice.
TEST(DataFolder, KilledSavesLeaveOneWholeSetAndNoHandIsCountedTwice) {
    constexpr std::size_t Baseline = 4; // hands counted before the runs that are killed
    constexpr std::size_t Played = 2;   // hands each killed run counts, saving after each
    const std::vector<std::string> hands = DealerHands(Baseline + Played + 1);

    test::TempFolder baseline;
    ProgramRun(baseline.Path()).Play(hands, 0, Baseline - 1, false);

    // What each save of an undisturbed run leaves, and how many steps its saves take.
    std::vector<FolderSet> saved = {ReadSet(baseline.Path())};
    std::size_t steps = 0;
    const auto started = std::chrono::steady_clock::now();
    {
        test::TempFolder reference;
        CopyFolder(baseline.Path(), reference.Path());
        ProgramRun run(reference.Path());
        run.program().files.SetStepHook([&](std::string_view) { ++steps; });
        run.Play(hands, Baseline, Baseline + Played - 1, true,
                 [&] { saved.push_back(ReadSet(reference.Path())); });
    }
    const auto runTime = std::chrono::steady_clock::now() - started;
    ASSERT_EQ(steps, Played * 12);

    struct Trial {
        std::size_t killAtStep; // 0: killed after a random delay instead
        std::chrono::microseconds delay;
    };
    std::vector<Trial> trials;
    for (std::size_t s = 1; s <= steps; ++s)
        trials.push_back({s, {}});
    std::mt19937 random(20260611);
    const auto span = std::chrono::duration_cast<std::chrono::microseconds>(runTime).count();
    for (int i = 0; i < 8; ++i)
        trials.push_back({0, std::chrono::microseconds(random() % static_cast<unsigned>(span))});

    int killed = 0;
    for (const Trial& trial : trials) {
        SCOPED_TRACE(trial.killAtStep != 0
                         ? "killed at save step " + std::to_string(trial.killAtStep)
                         : "killed after " + std::to_string(trial.delay.count()) + " us");
        test::TempFolder folder;
        CopyFolder(baseline.Path(), folder.Path());

        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            try {
                ProgramRun run(folder.Path());
                std::size_t step = 0;
                run.program().files.SetStepHook([&](std::string_view) {
                    if (++step == trial.killAtStep)
                        raise(SIGKILL);
                });
                run.Play(hands, Baseline, Baseline + Played - 1, true);
            } catch (...) {
                _exit(2);
            }
            _exit(0);
        }
        if (trial.killAtStep == 0) {
            std::this_thread::sleep_for(trial.delay);
            kill(child, SIGKILL);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << "the child failed";
        killed += WIFSIGNALED(status) ? 1 : 0;

        ProgramRun next(folder.Path());
        EXPECT_TRUE(next.prompt().shown.empty()) << next.prompt().shown[0].text;
        const FolderSet found = ReadSet(folder.Path());
        const auto which = std::ranges::find(saved, found);
        EXPECT_NE(which, saved.end()) << "the set on disk is none of the saved ones";
        const Counts counts = CountsOf(next.program());
        EXPECT_EQ(counts.ids, counts.distinctIds);
        EXPECT_EQ(counts.heroGames, static_cast<double>(counts.ids));
        EXPECT_EQ(counts.heroPoints, counts.ids);

        next.Play(hands, Baseline, Baseline + Played - 1, false);
        const Counts replayed = CountsOf(next.program());
        EXPECT_EQ(replayed.heroGames, static_cast<double>(Baseline + Played));
        EXPECT_EQ(replayed.ids, Baseline + Played);
        EXPECT_EQ(ReadSet(folder.Path()), saved.back()) << "the replay ends where a clean run ends";
    }
    EXPECT_GE(killed, static_cast<int>(steps)) << "every step kill must land";
}

} // namespace
} // namespace veltrano::capture
