#!/usr/bin/env bash
# Checks the whole reading under Wine against real Win32 windows: for each room family,
# veltrano-cli.exe watch reads veltrano-practice.exe through the Windows desktop from another
# process, and check-record then compares its data folder with the practice game's own record
# (every hand counted once, every counter as the rules count the game).
# Usage: tests/wine/run-watch-check.sh BUILD_DIR [HANDS]   (BUILD_DIR: the win64 build)
set -euo pipefail

build=$(cd "${1:?usage: run-watch-check.sh BUILD_DIR [HANDS]}" && pwd)
hands=${2:-200}

script_args=("$build" "$hands")
source "$(dirname "$0")/wine-session.sh"

cli_exe=$(find_exe veltrano-cli.exe)
practice_exe=$(find_exe veltrano-practice.exe)
# A dealer line every LINE_MS ms (default 20) and a capture tick every 50 ms: a hand takes
# several ticks.
line_ms=${LINE_MS:-20}
capture_ms=50

windows_path() { echo "Z:${1//\//\\}"; }

status=0
for room in prima party paradise; do
    work="$build/wine-watch/$room"
    rm -rf "$work"
    mkdir -p "$work/record"
    # The reader first, so that it sees the table from its first hand on.
    timeout 900 wine "$cli_exe" --data-dir "$(windows_path "$work/data")" watch --desktop windows \
        --hands "$hands" --capture-ms "$capture_ms" >"$work/watch.out" 2>&1 &
    watch_pid=$!
    background_pids+=("$watch_pid")
    if ! wait_for_line "$work/watch.out" '^status' 60 "$watch_pid"; then
        echo "run-watch-check: $room: watch did not start" >&2
        cat "$work/watch.out" >&2
        exit 2
    fi
    timeout 900 wine "$practice_exe" --room "$room" --hands "$hands" --line-ms "$line_ms" \
        --record "$(windows_path "$work/record")" >"$work/practice.out" 2>&1 &
    practice_pid=$!
    background_pids+=("$practice_pid")
    watch_status=0
    wait "$watch_pid" || watch_status=$?
    if [[ $watch_status -ne 0 ]] || ! wait_for_line "$work/practice.out" '^done' 60 "$practice_pid"; then
        echo "run-watch-check: $room: watch ended with $watch_status" >&2
        tail -5 "$work/watch.out" "$work/practice.out" >&2
        status=1
        continue
    fi
    kill "$practice_pid" 2>/dev/null || true
    echo "run-watch-check: $room: $(tr -d '\r' <"$work/watch.out" | tail -1)"
    check_status=0
    timeout 120 wine "$cli_exe" --data-dir "$(windows_path "$work/data")" check-record \
        "$(windows_path "$work/record")" >"$work/check.out" 2>&1 || check_status=$?
    tr -d '\r' <"$work/check.out" | tail -6 | sed "s/^/run-watch-check: $room: /"
    [[ $check_status -eq 0 ]] || status=1
done
echo "run-watch-check: exited with $status after ${SECONDS} s"
exit "$status"
