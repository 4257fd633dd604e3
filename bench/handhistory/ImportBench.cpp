// Importing hand-history files: a 200,000-hand PokerStars file of the practice table into an
// empty data folder, end to end (reading, counting, saving), and the same into a database that
// already holds 1,000,000 hands; following a folder: one hand appended to a 100 MB file.

#include "db/DataFiles.h"
#include "db/PlayerDatabase.h"
#include "handhistory/FolderFollow.h"
#include "handhistory/HandCount.h"
#include "handhistory/HistoryText.h"
#include "handhistory/Import.h"
#include "handhistory/Readers.h"
#include "profiles/PreflopProfile.h"
#include "sim/HandHistoryWriter.h"
#include "ui/Settings.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/resource.h>

namespace {

namespace fs = std::filesystem;
using namespace veltrano;
using Clock = std::chrono::steady_clock;

constexpr std::uint64_t FileHands = 200'000;
constexpr std::uint64_t DatabaseHands = 1'000'000;

fs::path BenchFolder() {
    const fs::path folder = fs::temp_directory_path() / "veltrano-bench-handhistory";
    fs::create_directories(folder);
    return folder;
}

// Plays a six-seat practice game and hands every finished hand, as PokerStars writes it, to
// `take`; hand numbers start at `first`.
template <typename Take> void PlayHands(std::uint64_t hands, std::uint64_t first, Take&& take) {
    sim::GameOptions options;
    options.seats = 6;
    options.seed = first;
    options.firstGameNumber = first;
    options.chatChance = 0;
    sim::PracticeGame game(options);
    game.KeepRecords(3);
    std::uint64_t done = 0;
    std::uint64_t lastNumber = 0;
    while (done < hands) {
        game.Next();
        const std::deque<sim::HandRecord>& records = game.hands();
        if (records.size() < 2)
            continue;
        const sim::HandRecord& finished = records[records.size() - 2];
        if (finished.gameNumber == lastNumber || !finished.complete)
            continue;
        lastNumber = finished.gameNumber;
        take(sim::PokerStarsHandText(finished, game.seats(), sim::HistoryTable{}, 0));
        ++done;
    }
}

// The practice table's file of `hands` hands, written once and kept between runs.
fs::path PracticeFile(std::uint64_t hands, std::uint64_t first) {
    const fs::path file = BenchFolder() / ("practice-" + std::to_string(hands) + "-" +
                                           std::to_string(first) + ".txt");
    if (fs::exists(file))
        return file;
    const fs::path partial = file.string() + ".part";
    {
        std::ofstream out(partial, std::ios::binary);
        PlayHands(hands, first, [&](const std::string& text) { out << text; });
    }
    fs::rename(partial, file);
    return file;
}

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

long PeakRssKib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

std::uint64_t FolderBytes(const fs::path& folder) {
    std::uint64_t bytes = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        bytes += entry.is_regular_file() ? entry.file_size() : 0;
    return bytes;
}

// Imports the file into the tables and saves them into `data`: the seconds spent reading and
// cutting the file, counting and saving.
struct ImportTimes {
    double total = 0;
    double counting = 0;
    double saving = 0;
    std::uint64_t counted = 0;
};

ImportTimes Import(db::DataTables& tables, const fs::path& file, const fs::path& data) {
    ImportTimes times;
    const auto start = Clock::now();
    Clock::duration counting{};
    handhistory::ImportCallbacks callbacks;
    callbacks.onHand = [&](const handhistory::HandHistory& hand) {
        const auto before = Clock::now();
        if (handhistory::CountHandHistory(tables, hand, 1, nullptr) ==
            handhistory::CountOutcome::Counted)
            ++times.counted;
        counting += Clock::now() - before;
    };
    handhistory::ReadHistoryFiles({file}, callbacks);
    const auto saveStart = Clock::now();
    db::DataFiles files(data);
    db::SaveAllData(files, tables, profiles::PreflopProfile{}.groupvars, ui::MakeSettingsTable());
    const auto end = Clock::now();
    times.total = Seconds(end - start);
    times.counting = Seconds(counting);
    times.saving = Seconds(end - saveStart);
    return times;
}

void Report(benchmark::State& state, const ImportTimes& times) {
    state.counters["hands_per_second"] = static_cast<double>(times.counted) / times.total;
    state.counters["read_share"] = (times.total - times.counting - times.saving) / times.total;
    state.counters["count_share"] = times.counting / times.total;
    state.counters["save_share"] = times.saving / times.total;
    state.counters["us_per_hand"] = 1e6 * times.total / static_cast<double>(times.counted);
}

// Into an empty data folder. Peak memory is the process's peak, against the data files' size at
// the end (the file itself was written by an earlier run or before the peak was taken).
void BM_ImportIntoEmptyFolder(benchmark::State& state) {
    const fs::path file = PracticeFile(FileHands, 100000001);
    for (auto _ : state) {
        const fs::path data = BenchFolder() / "data-empty";
        fs::remove_all(data);
        fs::create_directories(data);
        const long rssBefore = PeakRssKib();
        db::DataTables tables;
        db::WriteHeaders(tables);
        const ImportTimes times = Import(tables, file, data);
        state.SetIterationTime(times.total);
        Report(state, times);
        const double dataMb = static_cast<double>(FolderBytes(data)) / (1 << 20);
        state.counters["data_files_MB"] = dataMb;
        state.counters["peak_rss_MB"] = static_cast<double>(PeakRssKib()) / 1024;
        state.counters["rss_before_MB"] = static_cast<double>(rssBefore) / 1024;
        state.counters["peak_over_data"] = static_cast<double>(PeakRssKib()) / 1024 / dataMb;
        if (times.counted != FileHands)
            state.SkipWithError("not every hand was counted");
    }
}
BENCHMARK(BM_ImportIntoEmptyFolder)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

// Into a database that already holds a million hands of other tables' players.
void BM_ImportIntoMillionHandDatabase(benchmark::State& state) {
    const fs::path file = PracticeFile(FileHands, 100000001);
    db::DataTables tables;
    db::WriteHeaders(tables);
    // The million hands are counted straight from their text (no file), with numbers of their
    // own and players of another table.
    PlayHands(DatabaseHands, 900000000001, [&](const std::string& text) {
        handhistory::ReadResult read =
            handhistory::ReadHand(handhistory::Site::PokerStars, text, 1);
        for (handhistory::Seat& seat : read.hand.seats)
            seat.name += "x";
        for (handhistory::Action& action : read.hand.actions)
            action.player += "x";
        handhistory::CountHandHistory(tables, read.hand, 1, nullptr);
    });
    for (auto _ : state) {
        const fs::path data = BenchFolder() / "data-million";
        fs::remove_all(data);
        fs::create_directories(data);
        const ImportTimes times = Import(tables, file, data);
        state.SetIterationTime(times.total);
        Report(state, times);
        state.counters["hands_in_database"] = static_cast<double>(db::CountedHands(tables));
        if (times.counted != FileHands)
            state.SkipWithError("not every hand was counted");
    }
}
BENCHMARK(BM_ImportIntoMillionHandDatabase)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// A hand appended to a followed file of 100 MB: the look that counts it.
void BM_FollowHandAppendedTo100MbFile(benchmark::State& state) {
    const fs::path folder = BenchFolder() / "followed";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / "HH20261214 Aruba.txt";
    std::vector<std::string> later;
    {
        std::ofstream out(file, std::ios::binary);
        std::uint64_t bytes = 0;
        PlayHands(200'000, 500000000001, [&](const std::string& text) {
            if (bytes < 100u << 20) {
                out << text;
                bytes += text.size();
            } else if (later.size() < 10'000) {
                later.push_back(text);
            }
        });
    }
    db::DataTables tables;
    db::WriteHeaders(tables);
    handhistory::FollowResult caughtUp = handhistory::FollowFolder(tables, folder, 1, nullptr);
    state.counters["hands_in_file"] = static_cast<double>(caughtUp.summary.counted);
    std::size_t next = 0;
    for (auto _ : state) {
        if (next == later.size()) {
            state.SkipWithError("out of hands");
            break;
        }
        {
            std::ofstream out(file, std::ios::binary | std::ios::app);
            out << later[next++];
        }
        const auto start = Clock::now();
        const handhistory::FollowResult result =
            handhistory::FollowFolder(tables, folder, 1, nullptr);
        state.SetIterationTime(Seconds(Clock::now() - start));
        if (result.summary.counted != 1)
            state.SkipWithError("the appended hand was not counted");
    }
    state.counters["file_MB"] = static_cast<double>(fs::file_size(file)) / (1 << 20);
}
BENCHMARK(BM_FollowHandAppendedTo100MbFile)
    ->UseManualTime()
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);

} // namespace
