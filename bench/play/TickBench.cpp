// The capture tick at a table whose dealer text is 1 MiB, with 100,000 players in the database,
// while the user is in a hand on the flop against four opponents: a tick that decides anew
// (the weighted chance to win), a tick that brings nothing new (also with 1,000 players, which
// should cost the same), and the tracker and advisor of such a tick alone.

#include "play/LiveTracker.h"
#include "support/FlopTable.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace veltrano;
using namespace veltrano::bench;

struct Table {
    fs::path folder =
        fs::temp_directory_path() / ("veltrano-bench-play-" + std::to_string(getpid()));
    platform::SimulatedDesktop desktop;
    SilentPrompt prompt;
    program::Program program{folder, desktop, prompt};

    explicit Table(long long players = Players) {
        fs::create_directories(folder);
        program::CreateProgram(program);
        FillPlayers(program, players);
        const PartyWindows windows = OpenPartyTable(desktop);
        cards::Image image = TablePicture("h14", "h13");
        desktop.SetPixels(windows.table, image.width, image.height, std::move(image.pixels));
        program.play.cardReader.seatPosition = 5;
        desktop.SetText(windows.dealer, FlopDealerText());
        program::CaptureTick(program); // counts the last finished hand once, and decides
    }
    ~Table() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    bool OnTheFlop() const {
        return program.play.live.street == play::Flop && program.data.currentplayers.size() == 5 &&
               !program.play.view.youshouldthis.empty();
    }
};

void BM_TickDecidesOnTheFlop(benchmark::State& state) {
    Table table;
    std::int64_t decisions = 0;
    for (auto _ : state) {
        table.program.play.advisor.adviceRequest = true;
        table.program.play.view.handodds.text.clear();
        program::CaptureTick(table.program);
        decisions += table.program.play.view.handodds.text.empty() ? 0 : 1;
    }
    if (!table.OnTheFlop() || decisions != state.iterations())
        state.SkipWithError("not every tick decided on the flop");
    state.counters["text_bytes"] =
        static_cast<double>(table.program.data.spelhistoria.Text().size());
    state.counters["players"] = static_cast<double>(table.program.data.spelardata.RowCount() - 1);
}

void BM_TickNothingNew(benchmark::State& state) {
    Table table(state.range(0));
    for (auto _ : state)
        program::CaptureTick(table.program);
    if (!table.OnTheFlop() || table.program.play.advisor.adviceRequest)
        state.SkipWithError("the hand on the flop was lost");
    state.counters["players"] = static_cast<double>(table.program.data.spelardata.RowCount() - 1);
}

// The live tracker and the advisor of a tick that brings nothing new, without the scan.
void BM_LiveTrackNothingNew(benchmark::State& state) {
    Table table;
    program::Program& p = table.program;
    play::PlayContext context{p.desktop, p.prompt,  p.capture,  p.data, p.settingsValues,
                              p.scan,    p.preflop, p.postflop, p.play};
    for (auto _ : state)
        play::LiveTrack(context);
    if (!table.OnTheFlop())
        state.SkipWithError("the hand on the flop was lost");
}

BENCHMARK(BM_TickDecidesOnTheFlop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TickNothingNew)->Arg(1000)->Arg(Players)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiveTrackNothingNew)->Unit(benchmark::kMicrosecond);

} // namespace
