#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the shipped start positions (openings/width-W.txt, widths 8 to 14): for each width,
# pairs of games of the default personality against itself from random four-move starts,
# the first mover alternated; a start is kept when the pair split, each side winning once,
# so that the position by itself favours neither Horizontal nor Vertical.
#   tools/zarvik-match/make_openings.sh ZARVIK-MATCH [POSITIONS-PER-WIDTH]
set -euo pipefail
zm=$1
keep=${2:-12}
here=$(cd "$(dirname "$0")" && pwd)
default=$here/../../tests/data/golden/default.per
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for width in $(seq 8 14); do
    out=$here/openings/width-$width.txt
    "$zm" --width "$width" --horz "$default" --vert "$default" --games $((keep * 8)) \
        --alternate --seed "$width" --random-openings 4 --results "$work/$width.jsonl" >/dev/null
    {
        echo "# Start positions for width $width: four random moves each, kept where the default"
        echo "# personality against itself won once with each side moving first (make_openings.sh)."
        # Each results line: the winner and the start; games 2k-1 and 2k share the start.
        sed -n 's/.*"winner":"\([HV]\)".*"start":"\([^"]*\)".*/\1 \2/p' "$work/$width.jsonl" |
            awk -v keep="$keep" 'NR % 2 == 1 { w = $1; next }
                $1 != w && kept < keep { $1 = ""; sub(/^ /, ""); print; kept++ }'
    } >"$out"
    echo "width $width: $(grep -vc '^#' "$out") start positions"
done
