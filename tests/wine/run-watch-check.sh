#!/usr/bin/env bash
# Checks the whole reading under Wine against real Win32 windows: for each table named,
# veltrano-practice.exe plays HANDS hands while a watch reads it, and check-record then compares
# the watch's data folder with the practice game's own record (every hand counted once, every
# counter as the rules count the game).
#
# Usage: tests/wine/run-watch-check.sh WIN64_BUILD HANDS READER TABLE...
#   READER  windows     veltrano-cli.exe watch --desktop windows, inside Wine
#           LINUX_BUILD the Linux veltrano-cli watch --desktop wine of that build, through
#                       veltrano-bridge.exe
#   TABLE   prima, party or paradise; or killed (bridge reader only): a party table whose
#           bridge is killed twice mid-run, which the watch must report and survive without
#           losing a hand or counting one twice.
# LINE_MS sets the pace of the dealer lines (default 20 ms); the watch ticks every 50 ms.
set -euo pipefail

usage="usage: run-watch-check.sh WIN64_BUILD HANDS windows|LINUX_BUILD TABLE..."
build=$(cd "${1:?$usage}" && pwd)
hands=${2:?$usage}
reader=${3:?$usage}
shift 3
tables=("$@")
[[ ${#tables[@]} -gt 0 ]] || { echo "$usage" >&2; exit 2; }
[[ $reader == windows ]] || reader=$(cd "$reader" && pwd)

script_args=("$build" "$hands" "$reader" "${tables[@]}")
export VELTRANO_WINE_SESSION="watch-$(basename "$reader")-$(IFS=-; echo "${tables[*]}")"
source "$(dirname "$0")/wine-session.sh"

practice_exe=$(find_exe veltrano-practice.exe)
line_ms=${LINE_MS:-20}
capture_ms=50
name="run-watch-check ($([[ $reader == windows ]] && echo windows || echo bridge))"

windows_path() { echo "Z:${1//\//\\}"; }

# The reader's command, and its form of a path.
if [[ $reader == windows ]]; then
    cli_command=(wine "$(find_exe veltrano-cli.exe)")
    path() { windows_path "$1"; }
    desktop=windows
else
    cli=$(find "$reader" -name veltrano-cli -type f -perm -u+x -print -quit)
    [[ -n $cli ]] || { echo "$name: veltrano-cli not found under $reader" >&2; exit 2; }
    export VELTRANO_BRIDGE=$(find_exe veltrano-bridge.exe)
    cli_command=("$cli")
    path() { echo "$1"; }
    desktop=wine
fi

# One watch against one practice table: the family, the hands, the pace, and how many counted
# hands apart the bridge is killed (0: never).
watch_table() {
    local table=$1 room=$1 count=$hands pace=$line_ms kill_every=0
    if [[ $table == killed ]]; then
        # Hands of about 6 s: a restart of the bridge under Wine takes a few seconds, and the
        # reader counts a hand while the next one is dealt, so no hand may pass unseen.
        room=party count=20 pace=200 kill_every=6
    fi
    local work="$build/wine-watch/$desktop-$table"
    rm -rf "$work"
    mkdir -p "$work/record"
    # The reader first, so that it sees the table from its first hand on.
    timeout 1200 "${cli_command[@]}" --data-dir "$(path "$work/data")" watch --desktop "$desktop" \
        --hands "$count" --capture-ms "$capture_ms" >"$work/watch.out" 2>&1 &
    local watch_pid=$!
    background_pids+=("$watch_pid")
    if ! wait_for_line "$work/watch.out" '^status' 120 "$watch_pid"; then
        echo "$name: $table: watch did not start" >&2
        cat "$work/watch.out" >&2
        return 1
    fi
    timeout 1200 wine "$practice_exe" --room "$room" --hands "$count" --line-ms "$pace" \
        --record "$(windows_path "$work/record")" >"$work/practice.out" 2>&1 &
    local practice_pid=$!
    background_pids+=("$practice_pid")

    local kills=0
    if [[ $kill_every -gt 0 ]]; then
        for target in $kill_every $((2 * kill_every)); do
            wait_for_line "$work/watch.out" "^counted: .*($target)\$" 600 "$watch_pid" || break
            pkill -KILL -f 'veltrano-bridge\.exe' && kills=$((kills + 1))
        done
    fi

    # The game ends after its hands; a watch that still waits for a hand it missed is stopped
    # (it saves what it counted) and the record check names what is missing.
    local status=0
    if ! wait_for_line "$work/practice.out" '^done' 1200 "$practice_pid"; then
        echo "$name: $table: the practice table did not finish" >&2
        status=1
    fi
    for _ in $(seq 1 200); do
        kill -0 "$watch_pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$watch_pid" 2>/dev/null; then
        echo "$name: $table: the watch did not count every hand; stopping it" >&2
        kill -TERM "$watch_pid" 2>/dev/null || true
        status=1
    fi
    local watch_status=0
    wait "$watch_pid" || watch_status=$?
    [[ $status -ne 0 || $watch_status -eq 0 ]] || {
        echo "$name: $table: watch ended with $watch_status" >&2
        status=1
    }
    kill "$practice_pid" 2>/dev/null || true
    echo "$name: $table: $(tr -d '\r' <"$work/watch.out" | tail -1)"

    local check_status=0
    timeout 120 "${cli_command[@]}" --data-dir "$(path "$work/data")" check-record \
        "$(path "$work/record")" >"$work/check.out" 2>&1 || check_status=$?
    tr -d '\r' <"$work/check.out" | tail -6 | sed "s/^/$name: $table: /"
    [[ $check_status -eq 0 ]] || status=1

    if [[ $kill_every -gt 0 ]]; then
        local reported
        reported=$(grep -c '^status: bridge not answering' "$work/watch.out" || true)
        echo "$name: $table: bridge killed $kills times, reported $reported times"
        [[ $kills -eq 2 && $reported -ge 2 ]] || status=1
    fi
    return $status
}

status=0
for table in "${tables[@]}"; do
    if [[ $table == killed && $reader == windows ]]; then
        echo "$name: the killed table needs the bridge reader" >&2
        exit 2
    fi
    watch_table "$table" || status=1
done
echo "$name: exited with $status after ${SECONDS} s"
exit "$status"
