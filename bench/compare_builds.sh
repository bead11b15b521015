#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays the same matches with two builds of zarvik-match and compares their output byte for
# byte: widths 6 to 20, both first movers, multi-game runs with --alternate, the
# personalities of bench/ and tests/data/, and personalities generated with extreme and
# negative factors. Exits non-zero at the first difference.
#   bench/compare_builds.sh OLD/zarvik-match NEW/zarvik-match [seed]
set -euo pipefail
old=$1
new=$2
seed=${3:-1}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A personality file from a name and fourteen factors.
write_personality() {
    local file=$1 name=$2
    shift 2
    local values=("$@")
    local labels=(NodeMajor NodeMinor NodeRandom PathMajorSpan PathMinorSpan PathIsAnchored
        PathIsWinner PathMemberCount BoardPathCount GamePredictability% GameTreeMaxBreadth
        GameTreeMaxDepth GameTreeValueFade% GameTreeBreadthTrim%)
    {
        printf "START 'Zarvik' Personality Definition ***\r\nName %s\r\n" "$name"
        for i in "${!labels[@]}"; do printf "%s %s\r\n" "${labels[$i]}" "${values[$i]}"; done
        printf "END   'Zarvik' Personality Definition ***\r\n"
    } >"$file"
}

# Generated personalities: weighting factors from small to the ends of 32 bits, look-ahead
# kept small enough for the old build to finish.
awk -v seed="$seed" 'BEGIN {
    srand(seed)
    split("-2147483648 2147483647 1073741824 -1073741824 65535 32767 32768 -1 0 100 99", edge, " ")
    for (p = 1; p <= 6; p++) {
        line = "gen" p
        for (f = 1; f <= 10; f++) {
            r = rand()
            if (r < 0.3) v = int(rand() * 60) - 10
            else if (r < 0.6) v = edge[int(rand() * 11) + 1]
            else v = int(rand() * 4294967296) - 2147483648
            line = line " " v
        }
        line = line " " int(rand() * 9) - 1 " " int(rand() * 5) - 1 " " int(rand() * 200) - 50 " " int(rand() * 140) - 20
        print line
    }
}' >"$work/generated.txt"
# The hand-edited file with the factors it leaves out written in at their default value 1:
# the same player, in a file that zarvik-match takes (it refuses incomplete ones).
sed '1a NodeRandom 1 PathMajorSpan 1 PathMinorSpan 1 PathMemberCount 1 BoardPathCount 1\
GamePredictability% 1 GameTreeMaxBreadth 1 GameTreeValueFade% 1 GameTreeBreadthTrim% 1' \
    "$here/../tests/data/hand_edited.per" >"$work/hand_edited.per"
personalities=("$here/default.per" "$here/lookahead_8x3.per" "$here/../tests/data/golden/scout.per"
    "$work/hand_edited.per")
while read -r name factors; do
    # shellcheck disable=SC2086
    write_personality "$work/$name.per" "$name" $factors
    personalities+=("$work/$name.per")
done <"$work/generated.txt"

runs=0
count=${#personalities[@]}
for width in $(seq 6 20); do
    for first in horizontal vertical; do
        h=${personalities[$(((width * 3 + runs) % count))]}
        v=${personalities[$(((width * 5 + runs + 1) % count))]}
        games=$((width <= 10 ? 3 : 1))
        args=(--width "$width" --horz "$h" --vert "$v" --first "$first" --games "$games")
        [ $((runs % 2)) -eq 0 ] && args+=(--alternate)
        # The lines up to the statistics are the contract; what follows (statistics, time
        # per move) is newer than some builds and holds timings.
        "$old" "${args[@]}" | sed '/^statistics games /,$d' >"$work/old.txt"
        "$new" "${args[@]}" | sed '/^statistics games /,$d' >"$work/new.txt"
        if ! cmp -s "$work/old.txt" "$work/new.txt"; then
            echo "differs: ${args[*]}" >&2
            diff "$work/old.txt" "$work/new.txt" | head -5 >&2
            exit 1
        fi
        runs=$((runs + 1))
        echo "same: width $width first $first games $games $(basename "$h") $(basename "$v")"
    done
done
echo "all $runs matches identical"
