# Sourced by the Wine checks: a private Xvfb display of 24-bit colour (the calling script is
# re-run under it), a Wine prefix of the session's own in BUILD/wine-prefix-SESSION with crash
# dialogs off, and its wineserver stopped on exit. Every wine call of the checks runs under
# `timeout`.
# Expects `build` (an absolute folder) and the script's own arguments in `script_args`.

if [[ -z ${VELTRANO_WINE_DISPLAY_READY:-} ]]; then
    export VELTRANO_WINE_DISPLAY_READY=1
    # The search for a free display starts at a random number: checks start side by side.
    exec xvfb-run -a -n $((100 + RANDOM % 5000)) -s "-screen 0 1024x768x24 -nolisten tcp" \
        "$0" "${script_args[@]}"
fi

# Finds an executable under the build folder, or ends the check.
find_exe() {
    local found
    found=$(find "$build" -name "$1" -type f -print -quit)
    if [[ -z $found ]]; then
        echo "$(basename "$0"): $1 not found under $build" >&2
        exit 2
    fi
    echo "$found"
}

# Waits up to $3 seconds for a line matching $2 in file $1 while process $4 runs.
wait_for_line() {
    local file=$1 pattern=$2 seconds=$3 pid=$4
    for _ in $(seq 1 $((seconds * 10))); do
        if tr -d '\r' <"$file" | grep -q "$pattern"; then
            return 0
        fi
        if ! kill -0 "$pid" 2>/dev/null; then
            return 1
        fi
        sleep 0.1
    done
    return 1
}

export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export LANG=en_US.UTF-8 # Windows-1252 as the ANSI code page

# Each session has a prefix of its own, and with it a wineserver of its own, so that checks can
# run side by side without seeing each other's windows. The prefixes are copies of one set up
# once per build (wineboot takes 10-20 s); VELTRANO_WINE_SESSION names the session.
session=${VELTRANO_WINE_SESSION:-$(basename "$0" .sh)}
template="$build/wine-prefix-template"
export WINEPREFIX="$build/wine-prefix-$session"

background_pids=()
wine_session_cleanup() {
    for pid in "${background_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    timeout 30 wineserver -k 2>/dev/null || true
}
trap wine_session_cleanup EXIT

(
    flock 9
    if [[ ! -f $template/.veltrano-ready ]]; then
        rm -rf "$template"
        echo "$(basename "$0"): new Wine prefix $template"
        WINEPREFIX=$template timeout 120 wineboot -i 2>/dev/null
        WINEPREFIX=$template timeout 60 wine reg add 'HKCU\Software\Wine\WineDbg' \
            /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null
        WINEPREFIX=$template timeout 60 wineserver -w
        touch "$template/.veltrano-ready"
    fi
) 9>"$build/wine-prefix.lock"
rm -rf "$WINEPREFIX"
cp -a "$template" "$WINEPREFIX"
echo "$(basename "$0"): Wine prefix $WINEPREFIX on display $DISPLAY, ready after ${SECONDS} s"
