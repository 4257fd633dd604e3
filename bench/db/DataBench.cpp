// Data tables: loading and saving a large players.dat, finding a player, and reading a large
// dealer text into the line store.

#include "db/GridFile.h"
#include "db/PlayerDatabase.h"
#include "history/ChatCapture.h"
#include "platform/SimulatedDesktop.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>

#include <sys/resource.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace veltrano;

// Scatters the numbers so that names don't come in row order: 1 gives Player7919, 127 gives
// 1005713 % 1000003, so Player5710. Since 1000003 is prime, numbers below it give distinct names.
// The product fits an int up to i = 271181, which bounds the database size.
std::string PlayerName(int i) {
    return "Player" + std::to_string(i * 7919 % 1000003);
}

// Writes a players.dat of `players` rows with plausible counters, without building a table,
// so the benchmark process holds nothing big but what it measures.
fs::path WritePlayersFile(int players) {
    // The process id keeps simultaneous runs apart, but within one process every call writes the
    // same path, so each benchmark removes its file before the next one starts.
    const fs::path file =
        fs::temp_directory_path() / ("veltrano-bench-" + std::to_string(getpid()) + ".dat");
    std::ofstream out(file, std::ios::binary);
    // A fixed seed gives the same file in every run, so that timings can be compared.
    std::mt19937 random(1);
    // Row 0 holds the headings, hence one row more than there are players.
    const int rows = players + 1;
    out << db::PlayerColumnCount << "\r\n" << rows << "\r\n";
    // Cells go out column by column, one to a line after the two counts: cell (c, r) is line c *
    // rows + r of the cells, counted from 0. Only column 1 gets a heading, and column 13 stays
    // empty below it.
    for (int c = 0; c < db::PlayerColumnCount; ++c) {
        for (int r = 0; r < rows; ++r) {
            if (r == 0)
                out << (c == 1 ? "Namn" : "");
            else if (c == 0)
                out << '0';
            else if (c == 1)
                out << PlayerName(r);
            else if (c == 2)
                out << static_cast<int>(random() % 2000) - 1000 << ".5";
            else if (c != 13)
                out << random() % 500;
            // Written for empty cells too; without it every later cell would move up one place.
            out << "\r\n";
        }
    }
    // The stream is closed on leaving the function, so the caller finds the file complete.
    return file;
}

// Linux reports the peak in KiB. It covers the whole life of the process and never falls, so
// benchmarks that ran earlier count towards it.
double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_LoadPlayers(benchmark::State& state) {
    const fs::path file = WritePlayersFile(static_cast<int>(state.range(0)));
    // The tables are made anew inside the loop, so the time includes building and destroying them
    // as well as reading the file.
    for (auto _ : state) {
        db::DataTables tables;
        db::LoadGridFile(tables.spelardata, file);
        benchmark::DoNotOptimize(tables.spelardata.RowCount());
    }
    state.counters["peak_MB"] = PeakMegabytes();
    // The size must be taken before the file is removed. It counts in units of 1,000,000 bytes,
    // while the peak counts in 1024 * 1024.
    state.counters["file_MB"] = static_cast<double>(fs::file_size(file)) / 1e6;
    fs::remove(file);
}
BENCHMARK(BM_LoadPlayers)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SavePlayers(benchmark::State& state) {
    const fs::path file = WritePlayersFile(static_cast<int>(state.range(0)));
    db::DataTables tables;
    // The untimed load supplies the rows; each save then overwrites the file they came from.
    db::LoadGridFile(tables.spelardata, file);
    for (auto _ : state)
        db::SaveGridFile(tables.spelardata, file);
    state.counters["peak_MB"] = PeakMegabytes();
    fs::remove(file);
}
BENCHMARK(BM_SavePlayers)->Arg(100000)->Unit(benchmark::kMillisecond);

// A database of n players, some of them under one name twice.
db::DataTables MakeDatabase(int players) {
    db::DataTables tables;
    db::WriteHeaders(tables);
    for (int i = 1; i <= players; ++i)
        db::FindOrAddPlayerRow(tables, PlayerName(i));
    return tables;
}

void BM_FindPlayerRow(benchmark::State& state) {
    const int players = static_cast<int>(state.range(0));
    const db::DataTables tables = MakeDatabase(players);
    std::mt19937 random(3);
    std::vector<std::string> probes;
    // Every eighth probe is a name that is not in the table, so 128 of the 1024 lookups miss. The
    // others draw 1 to players, the numbers MakeDatabase used.
    for (int i = 0; i < 1024; ++i)
        probes.push_back(i % 8 == 0 ? "Nobody" + std::to_string(i)
                                    : PlayerName(static_cast<int>(random() % players) + 1));
    // The mask wraps the index because 1024 is a power of two: after 1023 comes 0 again.
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(db::FindPlayerRow(tables, probes[i++ & 1023]));
}
BENCHMARK(BM_FindPlayerRow)->Arg(1000)->Arg(100000);

// The same lookup as a walk over the rows, for comparison.
void BM_FindPlayerRowWalk(benchmark::State& state) {
    const int players = static_cast<int>(state.range(0));
    const db::DataTables tables = MakeDatabase(players);
    std::mt19937 random(3);
    std::vector<std::string> probes;
    // Unlike the probes above, all of these names exist, so no walk runs through the whole table
    // in vain.
    for (int i = 0; i < 1024; ++i)
        probes.push_back(PlayerName(static_cast<int>(random() % players) + 1));
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string& name = probes[i++ & 1023];
        int found = 0;
        // Goes from the last row up to row 1, so the lowest of several equal names would win; the
        // heading row is left out, and 0 means not found.
        for (int r = tables.spelardata.RowCount() - 1; r >= 1 && found == 0; --r) {
            if (tables.spelardata.Cell(db::ColName, r) == name)
                found = r;
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_FindPlayerRowWalk)->Arg(1000)->Arg(100000);

void BM_CaptureDealerText(benchmark::State& state) {
    platform::SimulatedDesktop desktop;
    const platform::WindowId table = desktop.CreateWindow("X", "T1 - $2/$4 - Good Luck Me!");
    std::string text;
    // Stops within 64 bytes of 1 MiB; a line is at most 27 bytes long, so the last one cannot pass
    // that size.
    for (int i = 0; text.size() < (1u << 20) - 64; ++i)
        text += "Dealer: Player" + std::to_string(i % 97) + " calls $2\r\n";
    desktop.CreateChild(table, "richedit", text);
    // One store serves all iterations, so later captures meet the lines of the earlier ones.
    db::LineStore lines;
    for (auto _ : state) {
        history::CaptureDealerText(desktop, table, capture::RoomFamily::Party, lines);
        benchmark::DoNotOptimize(lines.Count());
    }
    state.counters["lines"] = static_cast<double>(lines.Count());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_CaptureDealerText)->Unit(benchmark::kMicrosecond);

} // namespace
