#pragma once

// What the window benchmarks share: an offscreen platform that keeps its own limits quiet, and
// Google Benchmark's plain run.

#include <QString>
#include <QtGlobal>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace veltrano::bench {

// The offscreen platform warns on every window mask and raise; the rest goes through.
inline void QuietOffscreen(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
    if (message.startsWith(QStringLiteral("This plugin does not support")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

// Call before the QApplication is made.
inline void UseOffscreenPlatform() {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qInstallMessageHandler(QuietOffscreen);
}

// Runs the benchmarks the command line names (all by default).
inline int RunBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace veltrano::bench
