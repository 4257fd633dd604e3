#!/usr/bin/env bash
# Times one benchmark program of the working tree against the same program built from another
# commit, in one run: both built Release in build folders of their own, then run by turns
# (ROUNDS rounds, 3 by default), and for every benchmark the median time of each and their ratio
# printed (base / new: above 1 means the working tree is faster).
#
#   bash bench/compare.sh PROGRAM [FILTER] [BASE]     e.g. bash bench/compare.sh bench_eval Odds main
set -euo pipefail
cd "$(dirname "$0")/.."

program="$1"
filter="${2:-.}"
base="${3:-main}"
rounds="${ROUNDS:-3}"

root="$PWD"
base_tree="$root/build/compare/base-source"
base_build="$root/build/compare/base"
new_build="$root/build/compare/new"
results="$root/build/compare/results"
mkdir -p "$results"
rm -f "$results"/*.json

if [ -d "$base_tree" ]; then
    git -C "$base_tree" checkout -q --detach "$base"
else
    git worktree add -q --detach "$base_tree" "$base"
fi

build() { # source folder, build folder
    cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELTRANO_BUILD_GUI=OFF \
        -DVELTRANO_BUILD_TESTS=OFF >/dev/null
    cmake --build "$2" --target "$program" -j "$(nproc)" >/dev/null
}
build "$base_tree" "$base_build"
build "$root" "$new_build"

for round in $(seq "$rounds"); do
    for side in base new; do
        folder="$base_build"
        [ "$side" = new ] && folder="$new_build"
        "$folder/bench/$program" --benchmark_filter="$filter" --benchmark_format=json \
            --benchmark_out="$results/$side-$round.json" --benchmark_out_format=json >/dev/null
    done
done

echo "$program, $rounds rounds by turns, base $(git -C "$base_tree" rev-parse --short HEAD)," \
    "new $(git rev-parse --short HEAD)$(git diff --quiet HEAD || echo ' with changes')"
printf '%-40s %14s %14s %8s\n' benchmark "base median" "new median" ratio
# The median real time of each benchmark on each side, in the unit the benchmark reports ("-"
# where one side has no such benchmark).
jq -rs '
    def median: if length == 0 then null
                elif length % 2 == 1 then sort | .[length / 2 | floor]
                else sort | (.[length / 2 - 1] + .[length / 2]) / 2 end;
    [.[] | .context.side as $side | .benchmarks[]
         | {side: $side, name, time: .real_time, unit: .time_unit}]
    | group_by(.name)[]
    | (map(select(.side == "base") | .time) | median) as $b
    | (map(select(.side == "new") | .time) | median) as $n
    | def shown: if . == null then "-" else "\(. * 100 | round / 100)" end;
    [.[0].name, "\($b | shown) \(.[0].unit)", "\($n | shown) \(.[0].unit)",
       (if $b == null or $n == null then "-" else "\($b / $n * 100 | round / 100)" end)]
    | @tsv' \
    <(for f in "$results"/*.json; do
        side="$(basename "$f" | cut -d- -f1)"
        jq --arg side "$side" '.context.side = $side' "$f"
    done) |
    while IFS=$'\t' read -r name b n ratio; do
        printf '%-40s %14s %14s %8s\n' "$name" "$b" "$n" "$ratio"
    done
