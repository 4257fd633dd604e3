#include "db/GridFile.h"
#include "platform/SimulatedDesktop.h"
#include "program/Program.h"
#include "support/ScriptedPrompt.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace veltrano::capture {
namespace {

using namespace veltrano::program;

namespace fs = std::filesystem;

const std::vector<std::string> DataFileNames = {"players.dat",    "pfgroups.dat", "games.dat",
                                                "playerplot.dat", "settings.dat", "handprints.dat"};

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
    const db::LineList ids = data.scannedgames.Lines();
    const std::set<std::string> distinct(ids.begin(), ids.end());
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
    ASSERT_EQ(steps, Played * 14);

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

// A table that numbers its hands anew deals other hands under counted numbers: they are not
// counted, and the status says how many and the last, also after a restart; the very hand
// counted before, read again, is passed over in silence.
TEST(DataFolder, AHandDealtUnderACountedNumberIsShownAndNotCounted) {
    const std::vector<std::string> hands = DealerHands(6);
    test::TempFolder folder;
    ProgramRun(folder.Path()).Play(hands, 0, 2, false);

    // Hand 4 is dealt from another fixture hand than hand 0, and takes its number. (A hand's
    // id in games.dat is read from the next hand's start line; its own number is known too.)
    std::string renumbered = hands[4];
    renumbered.replace(renumbered.find('#') + 1, 9, "200000000");
    const std::vector<std::string> later = {renumbered, hands[1], hands[2], hands[5], hands[4]};
    ProgramRun run(folder.Path());
    const capture::StatusView& status = run.program().capture.status;
    run.Play(later, 0, 0, false);
    EXPECT_EQ(db::CountedHands(run.program().data), 3u);
    EXPECT_NE(status.staticText3.find("Not counted, numbered as another hand: 1 (last #200000000)"),
              std::string::npos)
        << status.staticText3;
    run.Play(later, 1, 3, false);
    EXPECT_EQ(db::CountedHands(run.program().data), 4u) << "hand 5 is counted";
    EXPECT_EQ(run.program().scan.renumberedHands, 1u) << "hands 1 and 2 again are the same hands";
}

// The lines of a CR LF file, and the file made from lines.
std::vector<std::string> LinesOf(const std::string& bytes) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t end = bytes.find("\r\n", at);
        lines.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

std::string Joined(const std::vector<std::string>& lines, const std::string& end = "\r\n") {
    std::string out;
    for (const std::string& line : lines)
        out += line + end;
    return out;
}

// A grid file's cells without the last columns, under counts that say so.
std::string WithoutLastColumns(const std::string& bytes, int dropped) {
    const std::vector<std::string> lines = LinesOf(bytes);
    const int columns = std::stoi(lines[0]);
    const int rows = std::stoi(lines[1]);
    std::vector<std::string> out = {std::to_string(columns - dropped), lines[1]};
    out.insert(out.end(), lines.begin() + 2,
               lines.begin() + 2 + static_cast<std::ptrdiff_t>((columns - dropped) * rows));
    return Joined(out);
}

enum class Outcome { Loaded, MovedAside };

// Every data file damaged in every way that disks, editors and crashes damage files: each case
// is either loaded as it stands or moved aside with one message, and never saved over; the
// program always starts. A damage that a file's format cannot show (games.dat has no counts)
// loads as written.
TEST(DataFolder, EveryDamagedFileIsLoadedOrMovedAsideAndTheProgramStarts) {
    const std::vector<std::string> hands = DealerHands(6);
    test::TempFolder baseline;
    ProgramRun(baseline.Path()).Play(hands, 0, 3, false);
    const FolderSet original = ReadSet(baseline.Path());

    using Damage = std::function<std::string(const std::string&)>;
    const auto line = [](std::size_t n, std::string text) {
        return [n, text](const std::string& bytes) {
            std::vector<std::string> lines = LinesOf(bytes);
            lines[n] = text;
            return Joined(lines);
        };
    };
    const Damage empty = [](const std::string&) { return std::string(); };
    const Damage truncated = [](const std::string& bytes) {
        return bytes.substr(0, bytes.size() / 2);
    };
    const Damage lineInserted = [](const std::string& bytes) {
        std::vector<std::string> lines = LinesOf(bytes);
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(lines.size() / 2), "inserted");
        return Joined(lines);
    };
    const Damage bytesInserted = [](const std::string& bytes) {
        std::string out = bytes;
        return out.insert(out.find("\r\n") / 2, "inserted bytes");
    };
    const Damage zeroBlock = [](const std::string& bytes) {
        return bytes.substr(0, bytes.size() / 2) + std::string(16, '\0');
    };
    const Damage lfEnds = [](const std::string& bytes) { return Joined(LinesOf(bytes), "\n"); };
    const Damage crEnds = [](const std::string& bytes) { return Joined(LinesOf(bytes), "\r"); };

    const struct {
        std::string file;
        std::string damage;
        Damage make;
        Outcome outcome;
    } cases[] = {
        {"players.dat", "empty", empty, Outcome::MovedAside},
        {"players.dat", "truncated", truncated, Outcome::MovedAside},
        {"players.dat", "negative count", line(0, "-31"), Outcome::MovedAside},
        {"players.dat", "huge count", line(1, "2000000000"), Outcome::MovedAside},
        {"players.dat", "line inserted", lineInserted, Outcome::MovedAside},
        {"players.dat", "zero block after a crash", zeroBlock, Outcome::MovedAside},
        {"players.dat", "LF line ends", lfEnds, Outcome::Loaded},
        {"players.dat", "CR line ends", crEnds, Outcome::MovedAside},
        {"players.dat", "narrower layout",
         [](const std::string& b) { return WithoutLastColumns(b, 6); }, Outcome::Loaded},
        {"playerplot.dat", "empty", empty, Outcome::MovedAside},
        {"playerplot.dat", "truncated", truncated, Outcome::MovedAside},
        {"playerplot.dat", "negative count", line(1, "-6"), Outcome::MovedAside},
        {"playerplot.dat", "huge count", line(0, "99999999999"), Outcome::MovedAside},
        {"playerplot.dat", "line inserted", lineInserted, Outcome::MovedAside},
        {"playerplot.dat", "LF line ends", lfEnds, Outcome::Loaded},
        {"playerplot.dat", "CR line ends", crEnds, Outcome::MovedAside},
        {"games.dat", "empty (no counts to tell)", empty, Outcome::Loaded},
        {"games.dat", "truncated (no counts to tell)", truncated, Outcome::Loaded},
        {"games.dat", "bytes inserted into an id", bytesInserted, Outcome::MovedAside},
        {"games.dat", "zero block after a crash", zeroBlock, Outcome::MovedAside},
        {"games.dat", "LF line ends", lfEnds, Outcome::Loaded},
        {"games.dat", "CR line ends", crEnds, Outcome::Loaded},
        {"handprints.dat", "empty (the hands keep no print)", empty, Outcome::Loaded},
        {"handprints.dat", "truncated (the hands cut off keep none)", truncated, Outcome::Loaded},
        {"handprints.dat", "bytes inserted into a print", bytesInserted, Outcome::MovedAside},
        {"handprints.dat", "zero block after a crash", zeroBlock, Outcome::MovedAside},
        {"pfgroups.dat", "empty", empty, Outcome::MovedAside},
        {"pfgroups.dat", "truncated", truncated, Outcome::MovedAside},
        {"pfgroups.dat", "negative count", line(0, "-5"), Outcome::MovedAside},
        {"pfgroups.dat", "huge count", line(1, "2000000000"), Outcome::MovedAside},
        {"pfgroups.dat", "line inserted", lineInserted, Outcome::MovedAside},
        {"pfgroups.dat", "LF line ends", lfEnds, Outcome::Loaded},
        {"pfgroups.dat", "CR line ends", crEnds, Outcome::MovedAside},
        {"settings.dat", "empty", empty, Outcome::MovedAside},
        {"settings.dat", "truncated", truncated, Outcome::MovedAside},
        {"settings.dat", "negative count", line(1, "-30"), Outcome::MovedAside},
        {"settings.dat", "huge count", line(0, "2000000000"), Outcome::MovedAside},
        {"settings.dat", "line inserted", lineInserted, Outcome::MovedAside},
        {"settings.dat", "bytes inserted into a used cell", line(2 + 3 * 30, "10x00"),
         Outcome::MovedAside},
        {"settings.dat", "LF line ends", lfEnds, Outcome::Loaded},
        {"settings.dat", "CR line ends", crEnds, Outcome::MovedAside},
        {"settings.dat", "narrower layout",
         [](const std::string& b) { return WithoutLastColumns(b, 4); }, Outcome::Loaded},
    };
    const std::set<std::string> playerSet = {"players.dat", "games.dat", "playerplot.dat"};

    for (const auto& c : cases) {
        SCOPED_TRACE(c.file + ": " + c.damage);
        test::TempFolder folder;
        CopyFolder(baseline.Path(), folder.Path());
        const std::string damaged = c.make(original.at(c.file));
        ASSERT_NE(damaged, original.at(c.file));
        folder.Write(c.file, damaged);

        std::optional<ProgramRun> run;
        ASSERT_NO_THROW(run.emplace(folder.Path()));
        const auto& shown = run->prompt().shown;
        if (c.outcome == Outcome::Loaded) {
            EXPECT_TRUE(shown.empty()) << shown[0].text;
            EXPECT_FALSE(folder.Exists(c.file + ".bad"));
        } else {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_NE(shown[0].text.find(c.file + " could not be"), std::string::npos)
                << shown[0].text;
            EXPECT_EQ(folder.Read(c.file + ".bad"), damaged);
            for (const std::string& other : playerSet) {
                if (playerSet.contains(c.file) && other != c.file) {
                    EXPECT_EQ(folder.Read(other + ".bad"), original.at(other)) << other;
                    EXPECT_NE(shown[0].text.find(other + ".bad"), std::string::npos) << other;
                }
            }
        }
        // The run goes on counting and saving; the damaged file stays as it was.
        run->Play(hands, 4, 4, true);
        if (c.outcome == Outcome::MovedAside) {
            EXPECT_EQ(folder.Read(c.file + ".bad"), damaged);
        }
        run.reset();
        ProgramRun after(folder.Path());
        EXPECT_TRUE(after.prompt().shown.empty()) << "the new files load";
        EXPECT_EQ(after.program().data.spelardata.ColumnCount(), db::PlayerColumnCount);
        EXPECT_EQ(after.program().settings.ColumnCount(), 10);
    }
}

} // namespace
} // namespace veltrano::capture
