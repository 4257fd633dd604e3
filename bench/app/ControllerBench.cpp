// What the controller's event boundary and the windows add to one capture tick. The table is the
// one of the play benchmark: a dealer text of 1 MiB, 100,000 players in the database, and the
// user in a hand on the flop against four opponents. Every tick is measured three ways over that
// state, in one run:
//   CaptureTick      program::CaptureTick alone;
//   ControllerTick   Controller::Timer1Timer with no window connected (the watch before the
//                    tick, the timers and the report after it);
//   WindowsTick      Controller::Timer1Timer with the main window and the odds window shown
//                    (offscreen) and connected, then QApplication::processEvents() so that the
//                    repaints they asked for are painted;
// and each way for a tick that decides anew (the user's cards alternate between two hands, so
// the card line, the hand's name and the odds change) and for a tick that brings nothing new.
// WindowsSlots is WindowsTick without processEvents(): the windows' slots without the painting.
// Interleaved runs the three ways in turn on one table, for ratios that the machine's load
// shifts less than those of the separate benchmarks.
// At the end the run prints the time per tick of each way against CaptureTick's.

#include "Offscreen.h"
#include "app/Controller.h"
#include "capture/windows/MainWindow.h"
#include "cards/CardReader.h"
#include "play/windows/OddsWindow.h"
#include "program/ChangeReport.h"
#include "support/FlopTable.h"
#include "ui/windows/FloatingSet.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace veltrano;
using namespace veltrano::bench;

// The controller over the table, optionally with the main window and the odds window shown.
struct Table {
    fs::path folder =
        fs::temp_directory_path() / ("veltrano-bench-controller-" + std::to_string(getpid()));
    platform::SimulatedDesktop desktop;
    SilentPrompt prompt;
    std::unique_ptr<app::Controller> controller;
    program::Program* program = nullptr;
    platform::WindowId table = 0;
    std::array<cards::Image, 2> pictures{TablePicture("h14", "h13"), TablePicture("h14", "h12")};
    int shown = 0; // which picture the table shows
    std::unique_ptr<capture::MainWindow> mainWindow;
    std::unique_ptr<ui::FloatingSet> floating;
    std::unique_ptr<play::OddsWindow> odds;
    std::int64_t tickerSteps = 0;

    explicit Table(bool withWindows) {
        fs::create_directories(folder);
        controller = std::make_unique<app::Controller>(folder, desktop, prompt);
        program = &controller->program();
        program::CreateProgram(*program);
        FillPlayers(*program);
        const PartyWindows windows = OpenPartyTable(desktop);
        table = windows.table;
        Show(0);
        program->play.cardReader.seatPosition = 5;
        desktop.SetText(windows.dealer, FlopDealerText());

        if (withWindows) {
            mainWindow = std::make_unique<capture::MainWindow>(*controller);
            floating = std::make_unique<ui::FloatingSet>(*mainWindow);
            odds = std::make_unique<play::OddsWindow>(*controller, *mainWindow);
            floating->Add(odds.get());
            mainWindow->SetFloatingWindows(floating.get());
            mainWindow->show();
            odds->show();
            QObject::connect(controller.get(), &app::Controller::TickerStep,
                             [this] { ++tickerSteps; });
        }
        // Counts the last finished hand once, and decides; then settles.
        controller->Timer1Timer();
        controller->Timer1Timer();
        QApplication::processEvents();
        tickerSteps = 0;
    }
    ~Table() {
        odds.reset();
        floating.reset();
        mainWindow.reset();
        controller.reset();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    void Show(int picture) {
        const cards::Image& image = pictures[static_cast<std::size_t>(picture)];
        desktop.SetPixels(table, image.width, image.height, image.pixels);
        shown = picture;
    }

    // The table now shows the user's other hand, so that the next tick decides anew. The copy
    // of the picture is not timed.
    void SwapCards(benchmark::State& state) {
        state.PauseTiming();
        Show(1 - shown);
        state.ResumeTiming();
    }

    bool OnTheFlop() const {
        return program->play.live.street == play::Flop &&
               program->data.currentplayers.size() == 5 &&
               !program->play.view.youshouldthis.empty();
    }

    std::uint64_t CardLineWrites() const { return program->play.view.outputdispcards.writes; }
};

enum class Way { CaptureTick, ControllerTick, WindowsSlots, WindowsTick };

void Tick(Table& table, Way way) {
    switch (way) {
    case Way::CaptureTick:
        program::CaptureTick(*table.program);
        break;
    case Way::ControllerTick:
    case Way::WindowsSlots:
        table.controller->Timer1Timer();
        break;
    case Way::WindowsTick:
        table.controller->Timer1Timer();
        QApplication::processEvents();
        break;
    }
}

void TickDecides(benchmark::State& state, Way way) {
    Table table(way == Way::WindowsSlots || way == Way::WindowsTick);
    std::int64_t decisions = 0;
    for (auto _ : state) {
        const std::uint64_t writes = table.CardLineWrites();
        table.SwapCards(state);
        Tick(table, way);
        decisions +=
            table.CardLineWrites() != writes && !table.program->play.view.handodds.text.empty();
    }
    if (!table.OnTheFlop() || decisions != state.iterations())
        state.SkipWithError("not every tick decided on the flop");
    state.counters["ticker_steps_per_tick"] = benchmark::Counter(
        static_cast<double>(table.tickerSteps), benchmark::Counter::kAvgIterations);
}

void TickUnchanged(benchmark::State& state, Way way) {
    Table table(way == Way::WindowsSlots || way == Way::WindowsTick);
    const std::uint64_t writes = table.CardLineWrites();
    for (auto _ : state)
        Tick(table, way);
    if (!table.OnTheFlop() || table.CardLineWrites() != writes)
        state.SkipWithError("the hand on the flop was lost or changed");
    state.counters["ticker_steps_per_tick"] = benchmark::Counter(
        static_cast<double>(table.tickerSteps), benchmark::Counter::kAvgIterations);
}

// The three ways in turn within every iteration, on one table with the windows shown, each
// tick timed on its own so that a busy spell of the shared machine falls on all of them alike:
// CaptureTick, then ControllerTick with the controller's signals blocked (the windows' slots do
// not run), then WindowsTick. A deciding iteration swaps the cards before each tick (untimed),
// so the windows see the other hand at every WindowsTick. The counters are the mean time per
// tick of each way (the Time column adds up all three) and the ratios against CaptureTick.
void Interleaved(benchmark::State& state, bool decides) {
    Table table(true);
    std::array<double, 3> seconds{};
    std::int64_t decisions = 0;
    const auto timed = [&](std::size_t k, Way way) {
        if (decides)
            table.Show(1 - table.shown);
        const std::uint64_t before = table.CardLineWrites();
        const bool blocked = way == Way::ControllerTick;
        table.controller->blockSignals(blocked);
        const auto start = std::chrono::steady_clock::now();
        Tick(table, way);
        seconds[k] +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        table.controller->blockSignals(false);
        decisions += table.CardLineWrites() != before ? 1 : 0;
    };
    for (auto _ : state) {
        timed(0, Way::CaptureTick);
        timed(1, Way::ControllerTick);
        timed(2, Way::WindowsTick);
    }
    const std::int64_t expected = decides ? 3 * state.iterations() : 0;
    if (!table.OnTheFlop() || decisions != expected)
        state.SkipWithError(decides ? "not every tick decided on the flop"
                                    : "the hand on the flop was lost or changed");
    const double ticks = static_cast<double>(state.iterations());
    state.counters["capture_us"] = 1e6 * seconds[0] / ticks;
    state.counters["controller_us"] = 1e6 * seconds[1] / ticks;
    state.counters["windows_us"] = 1e6 * seconds[2] / ticks;
    state.counters["controller_x"] = seconds[1] / seconds[0];
    state.counters["windows_x"] = seconds[2] / seconds[0];
    state.counters["ticker_steps_per_tick"] = static_cast<double>(table.tickerSteps) / ticks;
}

// The controller's watch alone: the copy taken before a tick and the report after it, on the
// table on the flop.
void BM_WatchAndReport(benchmark::State& state) {
    Table table(false);
    for (auto _ : state) {
        const program::ChangeWatch watch(*table.program);
        benchmark::DoNotOptimize(watch.Report(*table.program));
    }
}

BENCHMARK_CAPTURE(TickDecides, CaptureTick, Way::CaptureTick)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TickDecides, ControllerTick, Way::ControllerTick)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TickDecides, WindowsSlots, Way::WindowsSlots)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TickDecides, WindowsTick, Way::WindowsTick)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TickUnchanged, CaptureTick, Way::CaptureTick)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TickUnchanged, ControllerTick, Way::ControllerTick)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TickUnchanged, WindowsSlots, Way::WindowsSlots)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TickUnchanged, WindowsTick, Way::WindowsTick)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Interleaved, Decides, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Interleaved, Unchanged, false)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WatchAndReport)->Unit(benchmark::kMicrosecond);

// The console output, then each way's time per tick against CaptureTick's of the same run: the
// medians of the repetitions.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& reports) override {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& run : reports) {
            if (run.error_occurred)
                continue;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                m_medians[run.run_name.str()] = {run.GetAdjustedRealTime(),
                                                 run.GetAdjustedCPUTime()};
            else if (run.run_type == Run::RT_Iteration)
                m_medians.try_emplace(run.run_name.str(),
                                      Times{run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()});
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nMedian time per tick against CaptureTick's (real, cpu):\n");
        for (const char* kind : {"TickDecides", "TickUnchanged"}) {
            const auto base = m_medians.find(std::string(kind) + "/CaptureTick");
            if (base == m_medians.end())
                continue;
            std::printf("  %-13s %-14s  %8.1f us  %8.1f us\n", kind, "CaptureTick",
                        base->second.real, base->second.cpu);
            for (const char* way : {"ControllerTick", "WindowsSlots", "WindowsTick"}) {
                const auto it = m_medians.find(std::string(kind) + "/" + way);
                if (it == m_medians.end())
                    continue;
                std::printf("  %-13s %-14s  %8.1f us  %8.1f us  x%.3f  x%.3f  (%+.1f us)\n", kind,
                            way, it->second.real, it->second.cpu,
                            it->second.real / base->second.real, it->second.cpu / base->second.cpu,
                            it->second.real - base->second.real);
            }
        }
        std::fflush(stdout);
    }

private:
    struct Times {
        double real = 0;
        double cpu = 0;
    };
    std::map<std::string, Times> m_medians;
};

} // namespace

int main(int argc, char** argv) {
    veltrano::bench::UseOffscreenPlatform();
    QApplication application(argc, argv);
    // The machine is shared: unless told otherwise, five repetitions of every benchmark, in a
    // random order so that a busy spell falls on all ways alike, and their aggregates.
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5";
    std::string interleaving = "--benchmark_enable_random_interleaving=true";
    std::string aggregates = "--benchmark_display_aggregates_only=true";
    const auto given = [&](const char* flag) {
        for (int i = 1; i < argc; ++i) {
            if (std::string_view(argv[i]).starts_with(flag))
                return true;
        }
        return false;
    };
    if (!given("--benchmark_repetitions"))
        args.push_back(repetitions.data());
    if (!given("--benchmark_enable_random_interleaving"))
        args.push_back(interleaving.data());
    if (!given("--benchmark_display_aggregates_only") && !given("--benchmark_repetitions"))
        args.push_back(aggregates.data());
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    argc = count;
    argv = args.data();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
