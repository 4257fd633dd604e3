// One capture tick at a table whose dealer text is 1 MiB, with a large player database: when no
// new hand has completed (the common tick) and when one has (the hand is counted and closed).

#include "db/PlayerDatabase.h"
#include "platform/SimulatedDesktop.h"
#include "platform/UserPrompt.h"
#include "program/Program.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace veltrano;

constexpr std::size_t TextBytes = 1 << 20;

class SilentPrompt final : public platform::UserPrompt {
public:
    void ShowMessage(const std::string&, const std::string&) override {}
    bool AskYesNo(const std::string&, const std::string&) override { return false; }
};

std::string Name(long long i) {
    return "Player" + std::to_string(i);
}

// A Party hand of four players from the database, with a flop, a turn and a showdown.
std::string PartyHand(long long id, long long first, long long players) {
    const std::string a = Name(first % players), b = Name((first + 1) % players),
                      c = Name((first + 2) % players), d = Name((first + 3) % players);
    return "Dealer: Game #" + std::to_string(id) + " starts.\r\n" + "Dealer: " + a +
           " posts small blind [$1].\r\n" + "Dealer: " + b + " posts big blind [$2].\r\n" +
           "Dealer: ** Dealing down cards **\r\n" + "Dealer: " + c + " calls [$2].\r\n" +
           "Dealer: " + d + " raises [$4].\r\n" + "Dealer: " + a + " folds\r\n" + "Dealer: " + b +
           " calls [$2].\r\n" + "Dealer: " + c + " calls [$2].\r\n" +
           "Dealer: ** Dealing Flop ** [ 2c, 7d, Jh ]\r\n" + "Dealer: " + b + " checks\r\n" + c +
           ": nice\r\n" + "Dealer: " + c + " bets [$2].\r\n" + "Dealer: " + d + " calls [$2].\r\n" +
           "Dealer: " + b + " folds\r\n" + "Dealer: ** Dealing Turn ** [ Qs ]\r\n" +
           "Dealer: " + c + " checks\r\n" + "Dealer: " + d + " checks\r\n" + "Dealer: " + c +
           " shows [ Jd, Jc ] three of a kind, Jacks.\r\n" + "Dealer: " + d +
           " shows [ Ah, Ad ] two pair.\r\n" + "Dealer: " + d + " wins $21\r\n";
}

struct Table {
    fs::path folder =
        fs::temp_directory_path() / ("veltrano-bench-scan-" + std::to_string(getpid()));
    platform::SimulatedDesktop desktop;
    SilentPrompt prompt;
    program::Program program{folder, desktop, prompt};
    platform::WindowId dealer = 0;
    long long players;
    long long nextId = 1;
    std::string history; // the finished hands, about 1 MiB

    explicit Table(long long players_) : players(players_) {
        fs::create_directories(folder);
        program::CreateProgram(program);
        db::TextGrid& data = program.data.spelardata;
        data.SetRowCount(static_cast<int>(players) + 1);
        data.SetCell(db::ColName, 1, "Hero");
        for (long long r = 2; r <= players; ++r) {
            data.SetCell(db::ColTag, static_cast<int>(r), "0");
            data.SetCell(db::ColName, static_cast<int>(r), Name(r));
            data.SetCell(db::ColProfit, static_cast<int>(r), "-12.5");
            data.SetCell(db::ColGames, static_cast<int>(r), "40");
        }
        const platform::WindowId table =
            desktop.CreateWindow("PartyTable", "Table 9 - $1/$2 - Good Luck Hero!");
        dealer = desktop.CreateChild(table, "RichEdit");
        desktop.CreateChild(table, "ComboBox", "Dealer: Everything");
        for (int i = 0; i < 4; ++i)
            desktop.CreateChild(table, "Static");
        while (history.size() < TextBytes - 4096) {
            const long long id = nextId++;
            history += PartyHand(id, id * 4, players);
        }
    }
    ~Table() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    // The text with one more finished hand and the next hand's start line.
    void FinishAHand() {
        const long long id = nextId++;
        history += PartyHand(id, id * 4, players);
        if (history.size() > TextBytes - 1024)
            history.erase(0, history.find("Dealer: Game #", history.size() - (TextBytes - 4096)));
        desktop.SetText(dealer,
                        history + "Dealer: Game #" + std::to_string(nextId) + " starts.\r\n");
    }
};

void BM_TickNoNewHand(benchmark::State& state) {
    Table table(state.range(0));
    table.FinishAHand();
    program::CaptureTick(table.program); // counts the last hand once
    const std::size_t counted = table.program.data.scannedgames.Count();
    for (auto _ : state)
        program::CaptureTick(table.program);
    if (table.program.data.scannedgames.Count() != counted)
        state.SkipWithError("a hand was counted again");
    state.counters["text_bytes"] =
        static_cast<double>(table.program.data.spelhistoria.Text().size());
}

void BM_TickHandCompletes(benchmark::State& state) {
    Table table(state.range(0));
    std::size_t counted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        table.FinishAHand();
        state.ResumeTiming();
        program::CaptureTick(table.program);
        ++counted;
    }
    if (table.program.data.scannedgames.Count() != counted)
        state.SkipWithError("not every finished hand was counted");
    state.counters["players"] = static_cast<double>(table.program.data.spelardata.RowCount() - 1);
}

BENCHMARK(BM_TickNoNewHand)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TickHandCompletes)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
