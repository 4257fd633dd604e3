#!/usr/bin/env bash
# Checks platform::Win32Desktop under Wine against real Win32 windows: starts TestWindows.exe
# on a private Xvfb display in a fresh Wine prefix (BUILD_DIR/wine-prefix), runs
# Win32DesktopCheck.exe in another process and exits with its status.
# Usage: tests/wine/run-desktop-check.sh BUILD_DIR   (the folder holding both .exe files)
set -euo pipefail

build=$(cd "${1:?usage: run-desktop-check.sh BUILD_DIR}" && pwd)

script_args=("$build")
source "$(dirname "$0")/wine-session.sh"

windows_exe=$(find_exe TestWindows.exe)
check_exe=$(find_exe Win32DesktopCheck.exe)

windows_out="$build/test-windows.out"
timeout 300 wine "$windows_exe" 240 >"$windows_out" 2>"$build/test-windows.err" &
windows_pid=$!
background_pids+=("$windows_pid")
if ! wait_for_line "$windows_out" '^ready' 60 "$windows_pid"; then
    echo "run-desktop-check: TestWindows.exe was not ready after 60 s" >&2
    cat "$build/test-windows.err" >&2
    exit 2
fi

# The handles the test program printed, as name=0x... arguments.
mapfile -t handles < <(tr -d '\r' <"$windows_out" | grep '=')
echo "run-desktop-check: test windows ready after ${SECONDS} s"
status=0
timeout 180 wine "$check_exe" "${handles[@]}" || status=$?
echo "run-desktop-check: Win32DesktopCheck.exe exited with $status after ${SECONDS} s"
exit "$status"
