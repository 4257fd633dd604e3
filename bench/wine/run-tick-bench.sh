#!/usr/bin/env bash
# Times one capture tick over the same practice table four ways in one run, and prints them side
# by side: on the simulated desktop in a Linux process (bench_capture_tick), on the simulated
# desktop in a Windows process under Wine and through the Windows desktop from that process
# (bench_capture_tick_win32.exe), and through the bridge from Linux (bench_capture_tick). For each
# dealer-text length veltrano-practice.exe --lines holds a Party table still in a fresh Wine
# session while both programs run; every tick is then a tick that brings nothing new. The ratios
# set each desktop's tick against the simulated tick of the same process kind: the Windows
# desktop's against the simulated one under Wine, the bridge's against the simulated one on
# Linux. A benchmark, not a check: it fails only when something does not run.
# Usage: bench/wine/run-tick-bench.sh WIN64_BUILD LINUX_BUILD [LINES...]   (default 200 10000)
set -euo pipefail

usage="usage: run-tick-bench.sh WIN64_BUILD LINUX_BUILD [LINES...]"
build=$(cd "${1:?$usage}" && pwd)
linux_build=$(cd "${2:?$usage}" && pwd)
shift 2
[[ $# -gt 0 ]] && lengths=("$@") || lengths=(200 10000)

script_args=("$build" "$linux_build" "${lengths[@]}")
source "$(dirname "$0")/../../tests/wine/wine-session.sh"

practice_exe=$(find_exe veltrano-practice.exe)
bench_exe=$(find_exe bench_capture_tick_win32.exe)
export VELTRANO_BRIDGE=$(find_exe veltrano-bridge.exe)
linux_bench=$(find "$linux_build" -name bench_capture_tick -type f -perm -u+x -print -quit)
[[ -n $linux_bench ]] || { echo "run-tick-bench: bench_capture_tick not found under $linux_build" >&2; exit 2; }
work="$build/wine-tick-bench"
rm -rf "$work"
mkdir -p "$work"

# One row per desktop: lines, desktop, ticks, lines read, median and p99 in microseconds.
rows="$work/rows"
: >"$rows"

# The figures of a `tick NAME ...` line of bench_capture_tick_win32.exe as a row.
win32_row() {
    local lines=$1 name=$2 label=$3 file=$4 line
    line=$(tr -d '\r' <"$file" | grep "^tick $name ")
    printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$lines" "$label" \
        "$(sed -n 's/.* ticks=\([0-9]*\).*/\1/p' <<<"$line")" \
        "$(sed -n 's/.* read=\([0-9]*\).*/\1/p' <<<"$line")" \
        "$(sed -n 's/.* median_us=\([0-9.]*\).*/\1/p' <<<"$line")" \
        "$(sed -n 's/.* p99_us=\([0-9.]*\).*/\1/p' <<<"$line")" >>"$rows"
}

# The figures of a benchmark of bench_capture_tick's JSON output as a row.
linux_row() {
    local lines=$1 prefix=$2 label=$3 file=$4
    jq -r --arg prefix "$prefix" --arg lines "$lines" --arg desktop "$label" '
        .benchmarks[] | select(.name | startswith($prefix)) |
        if .error_occurred then error(.name + ": " + .error_message) else
        [$lines, $desktop, .iterations, .lines, (.median_us * 10 | round / 10),
         (.p99_us * 10 | round / 10)] | @tsv end' "$file" >>"$rows"
}

status=0
for lines in "${lengths[@]}"; do
    # A dealer line every millisecond asked for (the timer gives one every 10 ms or so) until the
    # text holds the lines; then the table stays as it is.
    timeout 1800 wine "$practice_exe" --room party --lines "$lines" --line-ms 1 \
        >"$work/practice-$lines.out" 2>&1 &
    practice_pid=$!
    background_pids+=("$practice_pid")
    fill_start=$SECONDS
    if ! wait_for_line "$work/practice-$lines.out" '^held' 1500 "$practice_pid"; then
        echo "run-tick-bench: the practice table did not reach $lines lines" >&2
        cat "$work/practice-$lines.out" >&2
        exit 1
    fi
    echo "run-tick-bench: $lines lines held after $((SECONDS - fill_start)) s"

    if ! timeout 900 wine "$bench_exe" --lines "$lines" >"$work/win32-$lines.out" \
        2>"$work/win32-$lines.err"; then
        echo "run-tick-bench: bench_capture_tick_win32.exe failed at $lines lines" >&2
        cat "$work/win32-$lines.out" "$work/win32-$lines.err" >&2
        status=1
    fi
    if ! timeout 900 "$linux_bench" --benchmark_filter="^BM_SimulatedTick/$lines/|^BM_BridgeTick" \
        --benchmark_out="$work/linux-$lines.json" --benchmark_out_format=json \
        >"$work/linux-$lines.out" 2>&1; then
        echo "run-tick-bench: bench_capture_tick failed at $lines lines" >&2
        cat "$work/linux-$lines.out" >&2
        status=1
    fi
    kill "$practice_pid" 2>/dev/null || true
    wait "$practice_pid" 2>/dev/null || true
    timeout 30 wineserver -w || true

    linux_row "$lines" "BM_SimulatedTick/$lines/" "simulated (Linux)" "$work/linux-$lines.json" ||
        status=1
    win32_row "$lines" simulated "simulated (Wine)" "$work/win32-$lines.out" || status=1
    win32_row "$lines" win32 "Win32 desktop (Wine)" "$work/win32-$lines.out" || status=1
    linux_row "$lines" "BM_BridgeTick" "bridge (Linux)" "$work/linux-$lines.json" || status=1
done

# The table: each desktop's figures, and the Windows desktop's and the bridge's against the
# simulated tick of their own kind of process at the same length.
echo
awk -F'\t' '
    BEGIN {
        printf "%6s  %-21s %6s %6s %11s %11s %9s %9s\n", "lines", "desktop", "ticks", "read",
               "median_us", "p99_us", "median_x", "p99_x"
    }
    {
        if ($2 == "simulated (Linux)") { linuxMedian = $5; linuxP99 = $6 }
        if ($2 == "simulated (Wine)") { wineMedian = $5; wineP99 = $6 }
        ratioMedian = ""; ratioP99 = ""
        if ($2 == "Win32 desktop (Wine)" && wineMedian > 0) {
            ratioMedian = sprintf("%.1f", $5 / wineMedian); ratioP99 = sprintf("%.1f", $6 / wineP99)
        }
        if ($2 == "bridge (Linux)" && linuxMedian > 0) {
            ratioMedian = sprintf("%.1f", $5 / linuxMedian); ratioP99 = sprintf("%.1f", $6 / linuxP99)
        }
        printf "%6s  %-21s %6s %6s %11.1f %11.1f %9s %9s\n", $1, $2, $3, $4, $5, $6, ratioMedian,
               ratioP99
    }' "$rows"
echo "run-tick-bench: ratios: Win32 desktop / simulated (Wine), bridge / simulated (Linux);" \
    "load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "run-tick-bench: exited with $status after ${SECONDS} s"
exit "$status"
