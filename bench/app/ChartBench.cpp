// Redrawing the players chart after a counted hand, with 10,000 rows in `graphplot`: one table's
// block with ten players who sat all the while, the rows filled as the hands left them. Every
// iteration counts one more hand at the table (not timed) and then measures:
//   View          the chart's view of the block alone (history::BuildPlayersChartView);
//   RedrawHidden  the players chart window's redraw while it is hidden: the view, the eleven
//                 series replaced in one call each, the titles and the axes;
//   RedrawShown   the same with the window shown (offscreen), then processEvents() so that the
//                 chart is painted;
//   RedrawUnchanged the redraw of a scan between hands, which finds the block as it was drawn;
//   HandAllCharts the whole counted hand through the controller with the players chart, the own
//                 graph and the full graph connected (hidden): the block's upkeep and the three
//                 redraws that follow it.
// After each iteration the rows go back to 10,000, so every measurement sees the same table.

#include "Offscreen.h"
#include "app/Controller.h"
#include "base/Numbers.h"
#include "db/PlayerDatabase.h"
#include "history/HandCounter.h"
#include "history/PlayersChart.h"
#include "platform/SimulatedDesktop.h"
#include "platform/UserPrompt.h"
#include "program/Program.h"
#include "ui/windows/GraphWindows.h"
#include "ui/windows/PlayersChartWindow.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace veltrano;

constexpr int Rows = 10000;
constexpr int Players = 10;

class SilentPrompt final : public platform::UserPrompt {
public:
    void ShowMessage(const std::string&, const std::string&) override {}
    bool AskYesNo(const std::string&, const std::string&) override { return false; }
};

std::string Name(int i) {
    return i == 0 ? "Hero" : "Player" + std::to_string(i);
}

// A controller whose players chart holds one table's block of 10,000 rows.
struct ChartTable {
    fs::path folder =
        fs::temp_directory_path() / ("veltrano-chartbench-" + std::to_string(getpid()));
    platform::SimulatedDesktop desktop;
    SilentPrompt prompt;
    std::unique_ptr<app::Controller> controller;
    int block = 0;

    ChartTable() {
        fs::create_directories(folder);
        controller = std::make_unique<app::Controller>(folder, desktop, prompt);
        program::Program& program = controller->program();
        db::DataTables& data = program.data;
        data.spelardata.SetCell(db::ColName, 1, Name(0));
        data.tempspelardata.SetCell(db::ColName, 1, Name(0));
        for (int i = 1; i < Players; ++i) {
            db::FindOrAddPlayerRow(data, Name(i));
            db::FindOrAddHandRow(data, Name(i));
        }
        data.activeplayers.clear();
        for (int i = 0; i < Players; ++i)
            data.activeplayers.push_back(Name(i));

        history::PlayersChart& chart = program.scan.chart;
        block = history::FindTableBlock(chart, "Bench table");
        history::UpdateTableBlock(chart, data, block); // seats the ten players at row 0
        // The rows as 10,000 hands of whole and half dollars would leave them.
        std::mt19937 random(7);
        std::uniform_int_distribution<int> halfDollars(-20, 24);
        chart.graphplot.SetRowCount(Rows);
        for (int k = 1; k <= Players; ++k) {
            double total = 0;
            for (int row = 1; row < Rows; ++row) {
                total += halfDollars(random) / 2.0;
                chart.graphplot.SetCell(block + k, row, base::FormatNumber(total));
            }
            chart.graphprofit[static_cast<std::size_t>(block + k)] = base::FormatNumber(total);
        }
    }
    ~ChartTable() {
        controller.reset();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    // One counted hand at the table: every player wins or loses a dollar.
    void CountHand() {
        program::Program& program = controller->program();
        for (int row = 1; row <= Players; ++row)
            db::SetHandNumber(program.data, db::ColProfit, row, row % 2 ? 1 : -1);
        history::UpdateTableBlock(program.scan.chart, program.data, block);
    }
    void BackToRows() { controller->program().scan.chart.graphplot.SetRowCount(Rows); }
};

ChartTable& Table() {
    static ChartTable table;
    return table;
}

void View(benchmark::State& state) {
    ChartTable& table = Table();
    history::PlayersChartView view;
    for (auto _ : state) {
        state.PauseTiming();
        table.CountHand();
        state.ResumeTiming();
        history::BuildPlayersChartView(table.controller->program().scan.chart, table.block, view);
        benchmark::DoNotOptimize(view.series[0].data());
        state.PauseTiming();
        table.BackToRows();
        state.ResumeTiming();
    }
}
BENCHMARK(View)->Unit(benchmark::kMillisecond);

void Redraw(benchmark::State& state, bool shown) {
    ChartTable& table = Table();
    ui::PlayersChartWindow window(*table.controller);
    if (shown) {
        window.show();
        QApplication::processEvents();
    }
    for (auto _ : state) {
        state.PauseTiming();
        table.CountHand();
        state.ResumeTiming();
        window.Redraw();
        if (shown)
            QApplication::processEvents();
        state.PauseTiming();
        table.BackToRows();
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(Redraw, RedrawHidden, false)->Unit(benchmark::kMillisecond);

// A scan between hands: the redraw finds the block as it was drawn.
void RedrawUnchanged(benchmark::State& state) {
    ChartTable& table = Table();
    ui::PlayersChartWindow window(*table.controller);
    for (auto _ : state)
        window.Redraw();
}
BENCHMARK(RedrawUnchanged)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Redraw, RedrawShown, true)->Unit(benchmark::kMillisecond);

void HandAllCharts(benchmark::State& state) {
    ChartTable& table = Table();
    QWidget main(nullptr, Qt::Window | Qt::FramelessWindowHint);
    main.resize(312, 156);
    ui::PlayersChartWindow players(*table.controller);
    ui::OwnGraphWindow own(*table.controller, main);
    ui::FullGraphWindow full(*table.controller, main);
    for (auto _ : state) {
        table.controller->Run([&] { table.CountHand(); });
        state.PauseTiming();
        table.BackToRows();
        state.ResumeTiming();
    }
}
BENCHMARK(HandAllCharts)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    veltrano::bench::UseOffscreenPlatform();
    QApplication application(argc, argv);
    return veltrano::bench::RunBenchmarks(argc, argv);
}
