#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer in a
# build folder of their own, and runs each for a short time (FUZZ_SECONDS, 60 by default).
# Needs Debian's clang and libclang-rt-14-dev (libFuzzer and the sanitizer runtimes).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${FUZZ_SECONDS:-60}"
build=build/fuzz

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELTRANO_BUILD_FUZZ=ON -DVELTRANO_BUILD_GUI=OFF -DVELTRANO_BUILD_TESTS=OFF \
    -DVELTRANO_BUILD_BENCH=OFF
cmake --build "$build" --target fuzz_scan fuzz_gridfile -j "$(nproc)"

# Seeds: the dealer-text fixtures at a table of their family, and a few grid files.
scan_corpus="$build/corpus-scan"
grid_corpus="$build/corpus-gridfile"
mkdir -p "$scan_corpus" "$grid_corpus"
seed() { # family flags title file
    { printf "\\x$(printf %02x "$1")\\x$(printf %02x "$2")%s\n" "$3"; cat "$4"; } \
        > "$scan_corpus/seed-$(basename "$4" .txt)-$2"
}
seed 1 0 "Table Sydney - \$2/\$4 Texas Hold'em - Good Luck Hero!" tests/data/history/party.txt
seed 1 8 "Table Sydney - \$2/\$4 Texas Hold'em - Good Luck Hero!" tests/data/history/party.txt
seed 0 1 "Expekt - 10/20 Hold'em Tourney [9] - Hero - Table" tests/data/history/prima_tournament.txt
seed 2 0 "\$2/\$4 Hold'em - Aruba (connected from 10.0.0.7)" tests/data/history/paradise_fixed_limit.txt
printf '2\r\n2\r\n\r\n0\r\nNamn\r\nHero\r\n' > "$grid_corpus/seed-small"
printf '31\r\n1\r\n' > "$grid_corpus/seed-header"

status=0
for target in fuzz_scan fuzz_gridfile; do
    echo "Fuzzing $target for ${seconds}s"
    (cd "$build" && "./fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len=200000 -print_final_stats=1 "corpus-${target#fuzz_}") || status=1
done
exit $status
