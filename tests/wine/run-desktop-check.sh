#!/usr/bin/env bash
# Checks platform::Win32Desktop under Wine against real Win32 windows: starts TestWindows.exe
# on a private Xvfb display in a fresh Wine prefix (BUILD_DIR/wine-prefix), runs
# Win32DesktopCheck.exe in another process and exits with its status.
# Usage: tests/wine/run-desktop-check.sh BUILD_DIR   (the folder holding both .exe files)
set -euo pipefail

build=$(cd "${1:?usage: run-desktop-check.sh BUILD_DIR}" && pwd)

# Re-run on a fresh Xvfb display of 24-bit colour, so that captured pixels keep their exact
# values; -a picks a display number that is free.
if [[ -z ${VELTRANO_WINE_DISPLAY_READY:-} ]]; then
    export VELTRANO_WINE_DISPLAY_READY=1
    exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" "$0" "$build"
fi

find_exe() {
    local found
    found=$(find "$build" -name "$1" -type f -print -quit)
    if [[ -z $found ]]; then
        echo "run-desktop-check: $1 not found under $build" >&2
        exit 2
    fi
    echo "$found"
}
windows_exe=$(find_exe TestWindows.exe)
check_exe=$(find_exe Win32DesktopCheck.exe)

export WINEPREFIX="$build/wine-prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export LANG=en_US.UTF-8 # Windows-1252 as the ANSI code page

windows_pid=
cleanup() {
    if [[ -n $windows_pid ]]; then
        kill "$windows_pid" 2>/dev/null || true
    fi
    timeout 30 wineserver -k 2>/dev/null || true
}
trap cleanup EXIT

rm -rf "$WINEPREFIX"
echo "run-desktop-check: new Wine prefix $WINEPREFIX on display $DISPLAY"
timeout 120 wineboot -i
timeout 60 wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
    >/dev/null
timeout 60 wineserver -w
echo "run-desktop-check: prefix ready after ${SECONDS} s"

windows_out="$build/test-windows.out"
timeout 300 wine "$windows_exe" 240 >"$windows_out" 2>"$build/test-windows.err" &
windows_pid=$!
for _ in $(seq 1 600); do
    if grep -q '^ready' "$windows_out"; then
        break
    fi
    if ! kill -0 "$windows_pid" 2>/dev/null; then
        echo "run-desktop-check: TestWindows.exe ended before it was ready" >&2
        cat "$build/test-windows.err" >&2
        exit 2
    fi
    sleep 0.1
done
if ! grep -q '^ready' "$windows_out"; then
    echo "run-desktop-check: TestWindows.exe was not ready after 60 s" >&2
    exit 2
fi

# The handles the test program printed, as name=0x... arguments.
mapfile -t handles < <(tr -d '\r' <"$windows_out" | grep '=')
echo "run-desktop-check: test windows ready after ${SECONDS} s"
status=0
timeout 180 wine "$check_exe" "${handles[@]}" || status=$?
echo "run-desktop-check: Win32DesktopCheck.exe exited with $status after ${SECONDS} s"
exit "$status"
