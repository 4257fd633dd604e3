#!/usr/bin/env bash
# Checks the reading from Linux through the bridge: for each room family the Linux
# veltrano-cli watch --desktop wine reads veltrano-practice.exe in a Wine session through
# veltrano-bridge.exe, and check-record compares its data folder with the practice game's own
# record. Then, on one more table, the bridge is killed twice mid-run: the watch must report it,
# start it again and still count every hand once.
# Usage: tests/wine/run-bridge-check.sh WIN64_BUILD LINUX_BUILD [HANDS]
set -euo pipefail

build=$(cd "${1:?usage: run-bridge-check.sh WIN64_BUILD LINUX_BUILD [HANDS]}" && pwd)
linux_build=$(cd "${2:?usage: run-bridge-check.sh WIN64_BUILD LINUX_BUILD [HANDS]}" && pwd)
hands=${3:-200}

script_args=("$build" "$linux_build" "$hands")
source "$(dirname "$0")/wine-session.sh"

practice_exe=$(find_exe veltrano-practice.exe)
export VELTRANO_BRIDGE=$(find_exe veltrano-bridge.exe)
cli=$(find "$linux_build" -name veltrano-cli -type f -perm -u+x -print -quit)
[[ -n $cli ]] || { echo "run-bridge-check: veltrano-cli not found under $linux_build" >&2; exit 2; }
# A dealer line every LINE_MS ms (default 20) and a capture tick every 50 ms.
line_ms=${LINE_MS:-20}
capture_ms=50

windows_path() { echo "Z:${1//\//\\}"; }

# Runs one watch against one practice table: room, hands, dealer line pace, work folder; with a
# fifth argument, kills the bridge whenever the watch has counted that many more hands.
watch_table() {
    local room=$1 count=$2 line_ms=$3 work=$4 kill_every=${5:-0}
    rm -rf "$work"
    mkdir -p "$work/record"
    timeout 900 "$cli" --data-dir "$work/data" watch --desktop wine --hands "$count" \
        --capture-ms "$capture_ms" >"$work/watch.out" 2>&1 &
    local watch_pid=$!
    background_pids+=("$watch_pid")
    if ! wait_for_line "$work/watch.out" '^status' 120 "$watch_pid"; then
        echo "run-bridge-check: $room: watch did not start" >&2
        cat "$work/watch.out" >&2
        return 2
    fi
    timeout 900 wine "$practice_exe" --room "$room" --hands "$count" --line-ms "$line_ms" \
        --record "$(windows_path "$work/record")" >"$work/practice.out" 2>&1 &
    local practice_pid=$!
    background_pids+=("$practice_pid")
    local kills=0
    if [[ $kill_every -gt 0 ]]; then
        for target in $((kill_every)) $((2 * kill_every)); do
            wait_for_line "$work/watch.out" "^counted: .*($target)\$" 600 "$watch_pid" || break
            pkill -KILL -f 'veltrano-bridge\.exe' && kills=$((kills + 1))
        done
    fi
    local watch_status=0
    wait "$watch_pid" || watch_status=$?
    if [[ $watch_status -ne 0 ]] || ! wait_for_line "$work/practice.out" '^done' 60 "$practice_pid"; then
        echo "run-bridge-check: $room: watch ended with $watch_status" >&2
        tail -5 "$work/watch.out" "$work/practice.out" >&2
        return 1
    fi
    kill "$practice_pid" 2>/dev/null || true
    echo "run-bridge-check: $room: $(tail -1 "$work/watch.out")"
    local check_status=0
    timeout 120 "$cli" --data-dir "$work/data" check-record "$work/record" >"$work/check.out" 2>&1 ||
        check_status=$?
    tail -6 "$work/check.out" | sed "s/^/run-bridge-check: $room: /"
    [[ $check_status -eq 0 ]] || return 1
    if [[ $kill_every -gt 0 ]]; then
        local reported
        reported=$(grep -c '^status: bridge not answering' "$work/watch.out" || true)
        echo "run-bridge-check: $room: bridge killed $kills times, reported $reported times"
        [[ $kills -eq 2 && $reported -ge 2 ]] || return 1
    fi
}

status=0
for room in prima party paradise; do
    watch_table "$room" "$hands" "$line_ms" "$build/wine-bridge/$room" || status=1
done
# Killing the bridge: hands long enough (about 3 s) that the restart falls within one of them.
[[ ${SKIP_KILL:-0} -eq 1 ]] || watch_table party 30 100 "$build/wine-bridge/killed" 10 || status=1
echo "run-bridge-check: exited with $status after ${SECONDS} s"
exit "$status"
