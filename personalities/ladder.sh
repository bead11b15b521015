#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Reproduces the ladder of shipped personalities and its table (see personalities/README.md):
#   personalities/ladder.sh tune [LEVEL...]   tune the levels in order (default: all five),
#                                             each written as personalities/LEVEL.per
#   personalities/ladder.sh table             the round robin of the five, the built-in
#                                             personality and the bench personalities at
#                                             widths 8, 10 and 14, then the slowest move of
#                                             each level at width 20
# Hours of CPU: run it on a quiet machine. Each step can be stopped with Ctrl-C and continued
# by running the same command again (zarvik-tune --resume, zarvik-match --resume).
# Environment: BUILD (a Release build folder, default build-release, configured and built
# here when missing), JOBS (worker processes, default all cores), GAMES (games per pair and
# way in the round robin, default 200: 400 per pair), OUT (default ladder-run).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${BUILD:-$root/build-release}
jobs=${JOBS:-$(nproc)}
games=${GAMES:-200}
out=${OUT:-$root/ladder-run}
levels_all=(novice casual club strong master)

if [ ! -x "$build/tools/zarvik-tune/zarvik-tune" ] || [ ! -x "$build/tools/zarvik-match/zarvik-match" ]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DZARVIK_CORE_ONLY=ON >/dev/null
    cmake --build "$build" -j "$jobs" --target zarvik-tune zarvik-match >/dev/null
fi
tune=$build/tools/zarvik-tune/zarvik-tune
match=$build/tools/zarvik-match/zarvik-match
mkdir -p "$out"

# Each level's tuning file names its base and pool; later levels start from or play against
# the ones before, so the levels are tuned in order.
tune_levels() {
    local level name
    for level in "$@"; do
        name="$(tr '[:lower:]' '[:upper:]' <<<"${level:0:1}")${level:1}"
        echo "ladder: tuning $name"
        "$tune" "personalities/tuning/$level.toml" --out "$out/tune-$level" --resume \
            --concurrency "$jobs" --output "personalities/$name.per"
    done
}

# Start positions for a width: the shipped openings file when there is one, random moves
# otherwise.
openings_for() {
    local file=tools/zarvik-match/openings/width-$1.txt
    if [ -f "$file" ]; then echo "--openings $file"; else echo "--random-openings 4"; fi
}

table() {
    local players=(personalities/Novice.per personalities/Casual.per personalities/Club.per
                   personalities/Strong.per personalities/Master.per bench/default.per
                   bench/lookahead_8x3.per bench/lookahead_12x4.per)
    local width results=()
    for width in 8 10 14; do
        echo "ladder: round robin at width $width"
        # shellcheck disable=SC2046
        "$match" --width "$width" --tournament "${players[@]}" --games "$games" --alternate \
            --seed "$((2310 + width))" $(openings_for "$width") --concurrency "$jobs" \
            --resume "$out/round-robin-w$width.jsonl" >"$out/round-robin-w$width.txt"
        results+=("$out/round-robin-w$width.jsonl")
    done
    echo "ladder: all widths together"
    "$match" --merge "${results[@]}" | tee "$out/round-robin.txt"
    echo "ladder: the slowest move of each level at width 20 (4 games against itself)"
    local level
    for level in Novice Casual Club Strong Master; do
        "$match" --width 20 --horz "personalities/$level.per" --vert "personalities/$level.per" \
            --games 4 --alternate --seed 2320 --random-openings 4 |
            grep "^time per move" | sed "s/^/$level: /"
    done | tee "$out/slowest-move-w20.txt"
}

case ${1:-} in
    tune) shift; tune_levels "${@:-${levels_all[@]}}" ;;
    table) table ;;
    *) sed -n '2,14p' "$0"; exit 2 ;;
esac
