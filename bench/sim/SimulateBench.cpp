// The practice table read as it is played: a hand printed line by line with the capture tick
// and the card reader after every line, as `veltrano-cli simulate` runs them, at each family's
// client with six seats.

#include "cards/CardReader.h"
#include "platform/SimulatedDesktop.h"
#include "platform/UserPrompt.h"
#include "program/Program.h"
#include "sim/PracticeClient.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

namespace {

using namespace veltrano;

class SilentPrompt final : public platform::UserPrompt {
public:
    void ShowMessage(const std::string&, const std::string&) override {}
    bool AskYesNo(const std::string&, const std::string&) override { return false; }
};

// A program over a fresh data folder, reading a practice table of the family.
struct PracticeRun {
    explicit PracticeRun(capture::RoomFamily room)
        : folder(std::filesystem::temp_directory_path() /
                 ("veltrano-bench-sim-" + std::to_string(static_cast<int>(room)))),
          program(folder, desktop, prompt), game(GameOptions()),
          client(desktop, game, ClientFor(room)) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        program::CreateProgram(program);
        program::StartupStep(program);
    }
    ~PracticeRun() { std::filesystem::remove_all(folder); }

    static sim::GameOptions GameOptions() {
        sim::GameOptions options;
        options.seats = 6;
        return options;
    }
    static sim::ClientOptions ClientFor(capture::RoomFamily room) {
        sim::ClientOptions options;
        options.room = room;
        return options;
    }

    // Prints one line and runs the tick after it; true when the line opened a new hand.
    bool LineAndTick() {
        client.PrintNextLine();
        program::CaptureTick(program);
        cards::RecogniseCards(desktop, program.capture, program.settingsValues, cards, prompt,
                              adviceRequest);
        return client.LastEvent().kind == sim::EventKind::HandStart && client.LastLineOpensEvent();
    }

    std::filesystem::path folder;
    platform::SimulatedDesktop desktop;
    SilentPrompt prompt;
    program::Program program;
    sim::PracticeGame game;
    sim::PracticeClient client;
    cards::CardReaderState cards;
    bool adviceRequest = false;
};

// Whole hands: the game, the client's lines and pixels, and the tick after every line.
void BM_SimulateHand(benchmark::State& state) {
    PracticeRun run(static_cast<capture::RoomFamily>(state.range(0)));
    while (!run.LineAndTick()) {
    }
    for (auto _ : state) {
        while (!run.LineAndTick()) {
        }
    }
    state.counters["hands/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimulateHand)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// One tick (capture tick and card reader) after a printed line, with the median and the 99th
// percentile over all ticks of the run.
void BM_TickAfterLine(benchmark::State& state) {
    PracticeRun run(static_cast<capture::RoomFamily>(state.range(0)));
    std::vector<double> micros;
    for (auto _ : state) {
        state.PauseTiming();
        run.client.PrintNextLine();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        program::CaptureTick(run.program);
        cards::RecogniseCards(run.desktop, run.program.capture, run.program.settingsValues,
                              run.cards, run.prompt, run.adviceRequest);
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
                .count());
    }
    std::ranges::sort(micros);
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
}
BENCHMARK(BM_TickAfterLine)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

} // namespace
