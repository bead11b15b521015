#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The README's recipe for spreading one seeded match over job slots with GNU parallel, run
# here with two local slots: the merged result files give the statistics of the whole match
# played in one run.
# usage: zarvik_match_parallel_recipe.sh ZARVIK-MATCH PERSONALITY-FOLDER
set -euo pipefail
zm=$1
data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$data/default.per" "$data/scout.per" .
export HOME=$work # GNU parallel keeps its own files under ~/.parallel

match="--width 6 --horz default.per --vert scout.per --games 8 --alternate --seed 42"
parallel --will-cite -j2 "'$zm' $match --game {} --results results-{#}.jsonl > /dev/null" \
    ::: 1-3 4-6 7-8
"$zm" --merge results-*.jsonl | grep -v '^time per move ' > merged.txt
"$zm" $match | sed -n '/^statistics /,$p' | grep -v '^time per move ' > whole.txt

[ "$(ls results-*.jsonl | wc -l)" -eq 3 ] || { echo "expected three result files"; exit 1; }
grep -q '^statistics games 8$' merged.txt || { echo "merged statistics miss games"; exit 1; }
grep -q '^pairs 4 ' merged.txt || { echo "merged statistics miss the pairs"; exit 1; }
diff whole.txt merged.txt
