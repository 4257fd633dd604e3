#pragma once

// Capture ticks timed one by one over any desktop: a program with a fresh data folder reading
// the desktop, a few untimed ticks that count the hands already in the dealer text, then K timed
// ticks, summed up as their median and 99th percentile. Qt-free and without Google Benchmark, so
// that the Linux benchmarks and the Windows program run under Wine measure the same way.

#include "platform/Desktop.h"
#include "platform/UserPrompt.h"
#include "program/Program.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace veltrano::bench {

// The times of a run of ticks, in microseconds.
struct TickFigures {
    std::size_t ticks = 0;
    double median = 0;
    double p99 = 0;
    double mean = 0;
};

// The median (the mean of the middle two for an even count) and the 99th percentile (the
// nearest rank: the smallest time that at least 99 % of the ticks do not exceed).
inline TickFigures Summarise(std::vector<double> micros) {
    TickFigures figures;
    figures.ticks = micros.size();
    if (micros.empty())
        return figures;
    std::ranges::sort(micros);
    const std::size_t n = micros.size();
    figures.median = n % 2 == 1 ? micros[n / 2] : (micros[n / 2 - 1] + micros[n / 2]) / 2;
    const auto rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(n)));
    figures.p99 = micros[std::max<std::size_t>(rank, 1) - 1];
    double sum = 0;
    for (const double t : micros)
        sum += t;
    figures.mean = sum / static_cast<double>(n);
    return figures;
}

// A prompt that answers no to every question: a benchmark has no user.
class QuietPrompt final : public platform::UserPrompt {
public:
    void ShowMessage(const std::string&, const std::string&) override {}
    bool AskYesNo(const std::string&, const std::string&) override { return false; }
};

// A started program over a desktop, with its own data folder under the temporary folder, removed
// again at the end. The desktop must outlive it.
class TickProgram {
public:
    TickProgram(platform::Desktop& desktop, const std::string& name)
        : m_folder(NewFolder(name)), m_program(m_folder, desktop, m_prompt) {
        program::CreateProgram(m_program);
        m_started = program::StartupStep(m_program) == program::StartupOutcome::Run;
    }
    ~TickProgram() {
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }
    TickProgram(const TickProgram&) = delete;
    TickProgram& operator=(const TickProgram&) = delete;

    program::Program& program() { return m_program; }

    // Whether the last tick found a table, read the user's alias there and read its dealer text.
    bool Connected() const {
        const capture::CaptureState& capture = m_program.capture;
        return m_started && capture.tableWindow != 0 && !capture.tableName.empty() &&
               !capture.heroAlias.empty();
    }

    // The lines of dealer text the last tick read.
    std::size_t LinesRead() const { return m_program.data.spelhistoria.Count(); }

private:
    static std::filesystem::path NewFolder(const std::string& name) {
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("veltrano-bench-" + name + "-" + std::to_string(stamp));
        std::filesystem::create_directories(folder);
        return folder;
    }

    std::filesystem::path m_folder;
    QuietPrompt m_prompt;
    program::Program m_program;
    bool m_started = false;
};

// One capture tick, timed, in microseconds.
inline double TimeOneTick(program::Program& program) {
    const auto start = std::chrono::steady_clock::now();
    program::CaptureTick(program);
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
        .count();
}

// The ticks a run times unless told otherwise, and the untimed ones before them.
inline constexpr int DefaultTicks = 500;
inline constexpr int WarmUpTicks = 5;

// `warmUp` untimed ticks, then `ticks` timed ones.
inline std::vector<double> TimeTicks(program::Program& program, int warmUp, int ticks) {
    for (int i = 0; i < warmUp; ++i)
        program::CaptureTick(program);
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(std::max(ticks, 0)));
    for (int i = 0; i < ticks; ++i)
        micros.push_back(TimeOneTick(program));
    return micros;
}

} // namespace veltrano::bench
