// One capture tick over a practice table whose dealer text holds 200 or 10,000 lines, the table
// held still so that every tick brings nothing new: on a simulated desktop in this process, and
// through the bridge on veltrano-practice.exe --lines N in a Wine session
// (bench/wine/run-tick-bench.sh holds the table and runs this). Each tick is timed on its own;
// the counters are the ticks' median and 99th percentile in microseconds and the lines the tick
// read.

#include "platform/bridge/BridgeDesktop.h"
#include "support/HeldPracticeTable.h"
#include "support/TickTimes.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace veltrano;
using namespace veltrano::bench;

void Report(benchmark::State& state, const TickProgram& program, std::vector<double> micros) {
    const TickFigures figures = Summarise(std::move(micros));
    state.counters["median_us"] = figures.median;
    state.counters["p99_us"] = figures.p99;
    state.counters["lines"] = static_cast<double>(program.LinesRead());
}

// Times every tick of the loop after the warm-up ticks; skips the benchmark with the trouble when
// the warm-up found no table.
void TimeLoop(benchmark::State& state, TickProgram& program, const std::string& trouble) {
    for (int i = 0; i < WarmUpTicks; ++i)
        program::CaptureTick(program.program());
    if (!program.Connected()) {
        state.SkipWithError(("no practice table found: " + trouble).c_str());
        return;
    }
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state)
        micros.push_back(TimeOneTick(program.program()));
    Report(state, program, std::move(micros));
}

void BM_SimulatedTick(benchmark::State& state) {
    HeldPracticeTable table(static_cast<std::size_t>(state.range(0)));
    TickProgram program(table.desktop(), "simulated");
    TimeLoop(state, program, "the simulated table has no table window");
}

// The table veltrano-practice.exe holds in the Wine session of WINEPREFIX, through the bridge
// from VELTRANO_BRIDGE.
void BM_BridgeTick(benchmark::State& state) {
    if (std::getenv("VELTRANO_BRIDGE") == nullptr) {
        state.SkipWithError("VELTRANO_BRIDGE is not set: run bench/wine/run-tick-bench.sh, which "
                            "holds a practice table in Wine and points it at veltrano-bridge.exe");
        return;
    }
    platform::BridgeDesktop desktop(platform::BridgeDesktop::WineOptions());
    if (!desktop.Connect(std::chrono::seconds(60))) {
        state.SkipWithError(("the bridge does not answer: " + desktop.Trouble()).c_str());
        return;
    }
    TickProgram program(desktop, "bridge");
    TimeLoop(state, program,
             desktop.Trouble().empty() ? "is veltrano-practice.exe running in the Wine session?"
                                       : desktop.Trouble());
}

BENCHMARK(BM_SimulatedTick)
    ->Arg(200)
    ->Arg(10000)
    ->Iterations(DefaultTicks)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BridgeTick)->Iterations(DefaultTicks)->Unit(benchmark::kMicrosecond);

} // namespace
