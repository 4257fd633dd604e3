#!/usr/bin/env bash
# Checks the whole reading under Wine against real Win32 windows: veltrano-practice.exe plays
# HANDS hands of one room family while readers watch it, and check-record then compares each
# reader's data folder and the cards it read with the practice game's own record (every hand
# counted once, every counter as the rules count the game, every card shown read and none
# wrong).
#
# Usage: tests/wine/run-watch-check.sh WIN64_BUILD HANDS TABLE [LINUX_BUILD]
#   The readers: veltrano-cli.exe watch --desktop windows inside Wine, and with LINUX_BUILD also
#   that build's veltrano-cli watch --desktop wine through veltrano-bridge.exe, both on the same
#   game.
#   TABLE: prima, party or paradise; or killed (needs LINUX_BUILD): a party table read through
#   the bridge alone, the bridge killed twice mid-run, which the watch must report and survive
#   without losing a hand or counting one twice.
# LINE_MS and HAND_MS set the pace of the game (see below); the readers tick every 100 ms.
set -euo pipefail

usage="usage: run-watch-check.sh WIN64_BUILD HANDS prima|party|paradise|killed [LINUX_BUILD]"
build=$(cd "${1:?$usage}" && pwd)
hands=${2:?$usage}
table=${3:?$usage}
linux_build=${4:-}
[[ -z $linux_build ]] || linux_build=$(cd "$linux_build" && pwd)
if [[ $table == killed && -z $linux_build ]]; then
    echo "$usage" >&2
    exit 2
fi

script_args=("$build" "$hands" "$table" $linux_build)
export VELTRANO_WINE_SESSION="watch-$table"
source "$(dirname "$0")/wine-session.sh"

windows_path() { echo "Z:${1//\//\\}"; }

practice_exe=$(find_exe veltrano-practice.exe)
cli_exe=$(find_exe veltrano-cli.exe)
if [[ -n $linux_build ]]; then
    cli=$(find "$linux_build" -name veltrano-cli -type f -perm -u+x -print -quit)
    [[ -n $cli ]] || { echo "run-watch-check: veltrano-cli not found under $linux_build" >&2; exit 2; }
    export VELTRANO_BRIDGE=$(find_exe veltrano-bridge.exe)
fi

# The practice table explains its options (once, in the Party check).
if [[ $table == party ]]; then
    help_text=$(wine "$practice_exe" --help 2>/dev/null) ||
        { echo "run-watch-check: veltrano-practice.exe --help did not end with 0" >&2; exit 1; }
    if ! grep -q -- "--hand-ms" <<<"$help_text"; then
        echo "run-watch-check: veltrano-practice.exe --help lists no options:" >&2
        echo "$help_text" >&2
        exit 1
    fi
fi

# A reader counts a hand while the next one is dealt, so each hand stays at least HAND_MS on the
# table (default 700 ms: a reader under Wine ticks every 100 ms and a tick takes up to about
# 150 ms); within it a dealer line comes every LINE_MS (default 20 ms, so that a street stays
# shown for a tick or more).
room=$table count=$hands pace=${LINE_MS:-20} hand_ms=${HAND_MS:-700} kill_every=0
if [[ $table == killed ]]; then
    # Hands of 6 s: a restart of the bridge under Wine takes a few seconds.
    room=party count=16 pace=50 hand_ms=6000 kill_every=5
fi
capture_ms=100
work="$build/wine-watch/$table"
rm -rf "$work"
mkdir -p "$work/record"

# The readers: name, then the command that runs its watch into its data folder.
readers=()
declare -A reader_pid
start_reader() {
    local reader=$1
    shift
    mkdir -p "$work/$reader"
    timeout 1500 "$@" --hands "$count" --capture-ms "$capture_ms" >"$work/$reader/watch.out" 2>&1 &
    reader_pid[$reader]=$!
    background_pids+=("$!")
    readers+=("$reader")
}
# Each reader also writes the cards it read, for the record check.
if [[ $table != killed ]]; then
    start_reader windows wine "$cli_exe" --data-dir "$(windows_path "$work/windows/data")" \
        watch --desktop windows --cards "$(windows_path "$work/windows/cards.txt")"
fi
if [[ -n $linux_build ]]; then
    start_reader bridge "$cli" --data-dir "$work/bridge/data" watch --desktop wine \
        --cards "$work/bridge/cards.txt"
fi
for reader in "${readers[@]}"; do
    # The readers first, so that they see the table from its first hand on.
    if ! wait_for_line "$work/$reader/watch.out" '^status' 120 "${reader_pid[$reader]}"; then
        echo "run-watch-check: $table: the $reader watch did not start" >&2
        cat "$work/$reader/watch.out" >&2
        exit 1
    fi
done
timeout 1500 wine "$practice_exe" --room "$room" --hands "$count" --line-ms "$pace" \
    --hand-ms "$hand_ms" --record "$(windows_path "$work/record")" >"$work/practice.out" 2>&1 &
practice_pid=$!
background_pids+=("$practice_pid")

# Kills the bridge of this session's prefix, not those of checks running beside it.
kill_bridge() {
    local pid killed=1
    for pid in $(pgrep -f 'veltrano-bridge\.exe'); do
        if tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX"; then
            kill -KILL "$pid" && killed=0
        fi
    done
    return $killed
}

kills=0
if [[ $kill_every -gt 0 ]]; then
    for target in $kill_every $((2 * kill_every)); do
        wait_for_line "$work/bridge/watch.out" "^counted: .*($target)\$" 600 \
            "${reader_pid[bridge]}" || break
        kill_bridge && kills=$((kills + 1))
    done
fi

status=0
if ! wait_for_line "$work/practice.out" '^done' 1500 "$practice_pid"; then
    echo "run-watch-check: $table: the practice table did not finish" >&2
    status=1
fi
# A reader that still waits for a hand it missed is stopped (it saves what it counted) and the
# record check names what is missing.
for reader in "${readers[@]}"; do
    pid=${reader_pid[$reader]}
    for _ in $(seq 1 200); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        echo "run-watch-check: $table: the $reader watch did not count every hand; stopping it" >&2
        kill -INT "$pid" 2>/dev/null || true
        status=1
    fi
    wait "$pid" || status=1
    echo "run-watch-check: $table ($reader): $(tr -d '\r' <"$work/$reader/watch.out" | tail -1)"
done
kill "$practice_pid" 2>/dev/null || true

for reader in "${readers[@]}"; do
    check_status=0
    if [[ $reader == windows ]]; then
        timeout 120 wine "$cli_exe" --data-dir "$(windows_path "$work/windows/data")" \
            check-record "$(windows_path "$work/record")" \
            --cards "$(windows_path "$work/windows/cards.txt")" >"$work/$reader/check.out" 2>&1 ||
            check_status=$?
    else
        timeout 120 "$cli" --data-dir "$work/bridge/data" check-record "$work/record" \
            --cards "$work/bridge/cards.txt" >"$work/$reader/check.out" 2>&1 || check_status=$?
    fi
    tr -d '\r' <"$work/$reader/check.out" | tail -6 | sed "s/^/run-watch-check: $table ($reader): /"
    [[ $check_status -eq 0 ]] || status=1
done

if [[ $kill_every -gt 0 ]]; then
    reported=$(grep -c '^status: bridge not answering' "$work/bridge/watch.out" || true)
    echo "run-watch-check: $table: bridge killed $kills times, reported $reported times"
    [[ $kills -eq 2 && $reported -ge 2 ]] || status=1
fi
echo "run-watch-check: $table: exited with $status after ${SECONDS} s"
exit "$status"
