#!/usr/bin/env bash
# Checks the felt that veltrano-practice.exe paints over its table under Wine: the practice
# table of each room family holds at a moment of a hand, and FeltCheck.exe, from another
# process, reads the table window and compares it with the same game played on a simulated
# desktop (the cards unchanged, the paint inside the felt's marks, every plate shown). A picture
# of the screen at each moment is left in WIN64_BUILD/wine-felt when ImageMagick is at hand.
# Usage: tests/wine/run-felt-check.sh WIN64_BUILD
set -euo pipefail

build=$(cd "${1:?usage: run-felt-check.sh WIN64_BUILD}" && pwd)

script_args=("$build")
export VELTRANO_WINE_SESSION=felt
source "$(dirname "$0")/wine-session.sh"

practice_exe=$(find_exe veltrano-practice.exe)
check_exe=$(find_exe FeltCheck.exe)
work="$build/wine-felt"
rm -rf "$work"
mkdir -p "$work"

status=0
# Moments with bets on the felt, a player asked to act and players who folded.
for moment in "prima 1 14" "party 2 45" "paradise 3 80"; do
    read -r room seed lines <<<"$moment"
    out="$work/$room.out"
    timeout 300 wine "$practice_exe" --room "$room" --seed "$seed" --lines "$lines" \
        --line-ms 20 >"$out" 2>&1 &
    practice_pid=$!
    background_pids+=("$practice_pid")
    if ! wait_for_line "$out" '^held' 120 "$practice_pid"; then
        echo "run-felt-check: $room: the practice table did not hold at $lines lines" >&2
        cat "$out" >&2
        exit 1
    fi
    check_status=0
    timeout 120 wine "$check_exe" "$room" "$seed" "$lines" | tr -d '\r' |
        sed "s/^/run-felt-check: $room: /" || check_status=$?
    if command -v import >/dev/null; then
        import -window root "$work/$room.png" || true
    fi
    kill "$practice_pid" 2>/dev/null || true
    wait "$practice_pid" 2>/dev/null || true
    [[ $check_status -eq 0 ]] || status=1
done
echo "run-felt-check: exited with $status after ${SECONDS} s"
exit "$status"
