#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer in a
# build folder of their own, and runs each for a short time (FUZZ_SECONDS, 45 by default).
# Needs Debian's clang and libclang-rt-14-dev (libFuzzer and the sanitizer runtimes).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${FUZZ_SECONDS:-45}"
build=build/fuzz
handhistory_sites=(pokerstars party fulltilt pacific)
targets=(fuzz_scan fuzz_gridfile fuzz_advise fuzz_profiles)
targets+=("${handhistory_sites[@]/#/fuzz_}" fuzz_historyfile)

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELTRANO_BUILD_FUZZ=ON -DVELTRANO_BUILD_GUI=OFF -DVELTRANO_BUILD_TESTS=OFF \
    -DVELTRANO_BUILD_BENCH=OFF -DCMAKE_UNITY_BUILD=ON
cmake --build "$build" --target "${targets[@]}" veltrano-cli -j "$(nproc)"

# The files the targets write go to a folder of this run (in memory where /dev/shm is), removed
# however the run ends.
scratch_parent=/dev/shm
[ -d "$scratch_parent" ] && [ -w "$scratch_parent" ] || scratch_parent="${TMPDIR:-/tmp}"
scratch="$(mktemp -d "$scratch_parent/veltrano-fuzz.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
export TMPDIR="$scratch"

byte() { printf "\\x$(printf %02x "$1")"; }

# Seeds: the dealer-text fixtures at a table of their family, and a few grid files.
scan_corpus="$build/corpus-scan"
grid_corpus="$build/corpus-gridfile"
advise_corpus="$build/corpus-advise"
profiles_corpus="$build/corpus-profiles"
mkdir -p "$scan_corpus" "$grid_corpus" "$advise_corpus" "$profiles_corpus"
seed() { # family flags title file
    { byte "$1"; byte "$2"; printf '%s\n' "$3"; cat "$4"; } \
        > "$scan_corpus/seed-$(basename "$4" .txt)-$2"
}
party_title="Table Sydney - \$2/\$4 Texas Hold'em - Good Luck Hero!"
prima_title="Expekt - 10/20 Hold'em Tourney [9] - Hero - Table"
paradise_title="\$2/\$4 Hold'em - Aruba (connected from 10.0.0.7)"
seed 1 0 "$party_title" tests/data/history/party.txt
seed 1 8 "$party_title" tests/data/history/party.txt
seed 0 1 "$prima_title" tests/data/history/prima_tournament.txt
seed 2 0 "$paradise_title" tests/data/history/paradise_fixed_limit.txt
printf '2\r\n2\r\n\r\n0\r\nNamn\r\nHero\r\n' > "$grid_corpus/seed-small"
printf '31\r\n1\r\n' > "$grid_corpus/seed-header"

# advise: each play fixture at a table of its family with the cards of its street.
for file in tests/data/play/*.txt; do
    name="$(basename "$file" .txt)"
    case "$name" in
        prima_*) family=0 flags=1 title="$prima_title" ;;
        party_*) family=1 flags=0 title="$party_title" ;;
        *) family=2 flags=2 title="$paradise_title" ;;
    esac
    case "$name" in
        *_flop) cards="s14 h13 r10 k11 h12" ;;
        *_turn) cards="s14 - r10 k11 h2 s7" ;;
        *) cards="h9 h8 r10 k11 h2 s7 h7" ;;
    esac
    { byte "$family"; byte "$flags"; printf '%s\n%s\n' "$title" "$cards"; cat "$file"; } \
        > "$advise_corpus/seed-$name"
done

# profiles: the files a first start writes, together and each alone.
"$build/src/cli/veltrano-cli" --data-dir "$scratch/init" init > /dev/null
profiles_seed() { # name flags settings-file pfgroups-file
    local length
    length="$(stat -c %s "$3")"
    { byte $((length & 255)); byte $((length >> 8)); byte "$2"; cat "$3" "$4"; } \
        > "$profiles_corpus/seed-$1"
}
profiles_seed both 0 "$scratch/init/settings.dat" "$scratch/init/pfgroups.dat"
profiles_seed settings 2 "$scratch/init/settings.dat" /dev/null
profiles_seed pfgroups 1 /dev/null "$scratch/init/pfgroups.dat"

# hand histories: each format's fixtures for its own reader, all of them for HistoryFile.
mkdir -p "$build/corpus-historyfile"
for site in "${handhistory_sites[@]}"; do
    mkdir -p "$build/corpus-$site"
    for file in tests/data/handhistory/"$site"/*; do
        [ -f "$file" ] || continue
        cp "$file" "$build/corpus-$site/seed-$(basename "$file")"
        cp "$file" "$build/corpus-historyfile/seed-$site-$(basename "$file")"
    done
done

# As many targets at once as there are cores; each one's output is shown when it ends.
status=0
failed=()
at_once="$(nproc)"
for ((first = 0; first < ${#targets[@]}; first += at_once)); do
    batch=("${targets[@]:first:at_once}")
    pids=()
    for target in "${batch[@]}"; do
        (cd "$build" && "./fuzz/$target" -max_total_time="$seconds" -timeout=10 \
            -rss_limit_mb=2048 -max_len=200000 -print_final_stats=1 \
            "corpus-${target#fuzz_}") >"$scratch/$target.log" 2>&1 &
        pids+=($!)
    done
    for i in "${!batch[@]}"; do
        echo "Fuzzing ${batch[$i]} for ${seconds}s"
        wait "${pids[$i]}" || { status=1; failed+=("${batch[$i]}"); echo "${batch[$i]} failed"; }
        cat "$scratch/${batch[$i]}.log"
    done
done
# A failure's report again at the end, where a short tail of this output shows it: the fault
# and its stack, and the input that made it (written to $build by libFuzzer).
for target in "${failed[@]}"; do
    echo "== $target failed:"
    log="$scratch/$target.log"
    fault='^==[0-9]+== ?ERROR|^ALARM|deadly signal|runtime error|^exit code|^a loaded|terminate called'
    if grep -q -E "$fault" "$log"; then
        grep -E -A 40 -m 1 "$fault" "$log" | head -60
    else
        tail -40 "$log"
    fi
    grep -E 'Test unit written|^Base64' "$log" | cut -c 1-2000 || true
done
exit $status
