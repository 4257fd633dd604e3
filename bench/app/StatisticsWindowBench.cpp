// The statistics window over a database of 100,000 players:
//   AllPlayers               choosing "All players" (from "Current players") up to the list's
//                            first paint: the click, the events it posts (the list's layout),
//                            and a rendering of the list;
//   CountedHandFollows/All   with "All players" listed, an event that counted a hand and added
//                            a player, up to the list's next paint: the new row is inserted,
//                            so the selection and the scroll position stay;
//   CountedHandFollows/Current  the same event with "Current players" listed: the event and the
//                            database's growth alone, for comparison.

#include "Offscreen.h"
#include "app/Controller.h"
#include "db/PlayerDatabase.h"
#include "db/windows/StatisticsWindow.h"
#include "platform/SimulatedDesktop.h"
#include "platform/UserPrompt.h"
#include "program/Program.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QImage>
#include <QListView>
#include <QPixmap>
#include <QRadioButton>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace veltrano;

constexpr int Players = 100000;

class SilentPrompt final : public platform::UserPrompt {
public:
    void ShowMessage(const std::string&, const std::string&) override {}
    bool AskYesNo(const std::string&, const std::string&) override { return false; }
};

// The controller over the database and the statistics window, shown (offscreen).
struct Database {
    fs::path folder =
        fs::temp_directory_path() / ("veltrano-bench-statistics-" + std::to_string(getpid()));
    platform::SimulatedDesktop desktop;
    SilentPrompt prompt;
    std::unique_ptr<app::Controller> controller;
    std::unique_ptr<db::StatisticsWindow> window;
    QListView* list = nullptr;
    QRadioButton* currentPlayers = nullptr;
    QRadioButton* allPlayers = nullptr;

    Database() {
        fs::create_directories(folder);
        controller = std::make_unique<app::Controller>(folder, desktop, prompt);
        program::Program& program = controller->program();
        program::CreateProgram(program);
        db::TextGrid& data = program.data.spelardata;
        data.SetRowCount(Players + 1);
        data.SetCell(db::ColName, 1, "Hero");
        for (int row = 2; row <= Players; ++row) {
            data.SetCell(db::ColTag, row, "0");
            data.SetCell(db::ColName, row, "Player" + std::to_string(row));
            data.SetCell(db::ColGames, row, "40");
        }
        program.data.assumedplayers = {"Player11", "Player12", "Hero", "Player13"};

        window = std::make_unique<db::StatisticsWindow>(*controller);
        list = window->findChild<QListView*>(QStringLiteral("ListBox1"));
        currentPlayers = window->findChild<QRadioButton*>(QStringLiteral("currentPlayersButton"));
        allPlayers = window->findChild<QRadioButton*>(QStringLiteral("allPlayersButton"));
        window->show();
        QApplication::processEvents();
    }
    ~Database() {
        window.reset();
        controller.reset();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    // The list as the screen would show it now.
    QImage Paint() const {
        QApplication::processEvents();
        return list->grab().toImage();
    }
};

// True when the picture shows text: some light pixels on the dark field.
bool ShowsNames(const QImage& picture) {
    int light = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            light += qGray(picture.pixel(x, y)) > 160;
    }
    return light > 50;
}

void AllPlayers(benchmark::State& state) {
    Database database;
    QImage picture;
    for (auto _ : state) {
        state.PauseTiming();
        database.currentPlayers->click();
        database.Paint();
        state.ResumeTiming();
        database.allPlayers->click();
        picture = database.Paint();
    }
    const QAbstractItemModel& model = *database.list->model();
    if (model.rowCount() != Players || model.index(0, 0).data().toString() != "Hero" ||
        !ShowsNames(picture))
        state.SkipWithError("the list does not show every player");
}
BENCHMARK(AllPlayers)->Unit(benchmark::kMillisecond)->UseRealTime();

void CountedHandFollows(benchmark::State& state, bool all) {
    Database database;
    if (all)
        database.allPlayers->click();
    database.Paint();
    program::Program& program = database.controller->program();
    int added = 0;
    QImage picture;
    for (auto _ : state) {
        const std::string name = "New" + std::to_string(++added);
        database.controller->Run([&] {
            db::FindOrAddPlayerRow(program.data, name);
            ++program.scan.handsCounted;
        });
        picture = database.Paint();
    }
    if ((all && database.list->model()->rowCount() != Players + added) || !ShowsNames(picture))
        state.SkipWithError("the list did not take in the new players");
}
BENCHMARK_CAPTURE(CountedHandFollows, All, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(CountedHandFollows, Current, false)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    veltrano::bench::UseOffscreenPlatform();
    QApplication application(argc, argv);
    return veltrano::bench::RunBenchmarks(argc, argv);
}
