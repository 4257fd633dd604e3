// bench_capture_tick_win32: one capture tick over the practice table that veltrano-practice.exe
// --lines N holds as real windows, read through the Windows desktop, and the same tick over a
// table held at the same length on a simulated desktop in this process, for comparison. Run
// under Wine by bench/wine/run-tick-bench.sh; Google Benchmark has no mingw build here, so this
// is a plain program timing the ticks as bench_capture_tick does.
//
// usage: bench_capture_tick_win32 --lines N [--ticks K]
// Prints one line per desktop:
//   tick simulated|win32 lines=N read=R ticks=K median_us=M p99_us=P mean_us=A
// and ends with 1 when the Windows desktop shows no practice table.

#include "platform/win32/Win32Desktop.h"
#include "support/HeldPracticeTable.h"
#include "support/TickTimes.h"

#include <charconv>
#include <cstddef>
#include <cstdio>
#include <string_view>

namespace {

using namespace veltrano;
using namespace veltrano::bench;

constexpr const char* Usage = "usage: bench_capture_tick_win32 --lines N [--ticks K]\n";

template <typename Number> bool ReadWhole(std::string_view text, Number& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

void Print(const char* desktop, std::size_t lines, TickProgram& program, int ticks) {
    const TickFigures figures = Summarise(TimeTicks(program.program(), 0, ticks));
    std::printf("tick %s lines=%llu read=%llu ticks=%llu median_us=%.1f p99_us=%.1f mean_us=%.1f\n",
                desktop, static_cast<unsigned long long>(lines),
                static_cast<unsigned long long>(program.LinesRead()),
                static_cast<unsigned long long>(figures.ticks), figures.median, figures.p99,
                figures.mean);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    std::size_t lines = 0;
    int ticks = DefaultTicks;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view arg = argv[i], value = argv[i + 1];
        const bool good = arg == "--lines"   ? ReadWhole(value, lines) && lines > 0
                          : arg == "--ticks" ? ReadWhole(value, ticks) && ticks > 0
                                             : false;
        if (!good) {
            std::fputs(Usage, stderr);
            return 2;
        }
    }
    if (lines == 0 || argc % 2 == 0) {
        std::fputs(Usage, stderr);
        return 2;
    }

    {
        HeldPracticeTable table(lines);
        TickProgram program(table.desktop(), "simulated");
        TimeTicks(program.program(), WarmUpTicks, 0);
        if (!program.Connected()) {
            std::fputs("bench_capture_tick_win32: the simulated table was not found\n", stderr);
            return 1;
        }
        Print("simulated", lines, program, ticks);
    }

    platform::Win32Desktop desktop;
    TickProgram program(desktop, "win32");
    TimeTicks(program.program(), WarmUpTicks, 0);
    if (!program.Connected()) {
        std::fputs("bench_capture_tick_win32: no practice table on the Windows desktop; is "
                   "veltrano-practice.exe running?\n",
                   stderr);
        return 1;
    }
    Print("win32", lines, program, ticks);
    return 0;
}
