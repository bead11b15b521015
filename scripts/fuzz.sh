#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets of the file readers (fuzz/, clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz/ and runs each one on its seeds for a while.
#   scripts/fuzz.sh [SECONDS] [TARGET...]     default: 30 seconds each, every target
# Targets: personality (".per"), saved_game (".gam"), display_settings ("zarvik.ini"),
# results and openings (zarvik-match's results and openings files), tuning and tune_state
# (zarvik-tune's tuning files and state files).
# Each run starts from the seeds (test data, fuzz/seeds/, tests/data/fuzz-regressions/)
# plus what earlier runs found in build-fuzz/corpus/. A crash, sanitizer report, failed
# check, hang or memory blow-up is a finding: the input is kept in build-fuzz/findings/
# and the script exits non-zero. Keep a fixed finding in tests/data/fuzz-regressions/TARGET/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${ZARVIK_FUZZ_BUILD:-$root/build-fuzz}
seconds=${1:-30}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(personality saved_game display_settings results openings tuning tune_state)

cmake -S fuzz -B "$build" -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j 2 >/dev/null

# Seed files of each target that live in the test data.
seed_files() {
    case $1 in
        personality) ls tests/data/*.per tests/data/golden/*.per ;;
        saved_game) ls tests/data/*.gam ;;
        display_settings) ls tests/data/*.ini 2>/dev/null || true ;;
        results) ls tests/data/match/*.jsonl ;;
        openings) ls tools/zarvik-match/openings/*.txt ;;
        tuning) ls personalities/tuning/*.toml ;;
        tune_state) ls fuzz/seeds/tune_state/* ;;
        *) echo "unknown fuzz target: $1" >&2; return 1 ;;
    esac
}

# The longest input worth trying: a full 20 x 20 saved game is about 8 KB.
max_len() {
    case $1 in
        saved_game) echo 12000 ;;
        *) echo 4096 ;;
    esac
}

failed=()
for target in "${targets[@]}"; do
    fuzzer=$build/${target}_fuzzer
    corpus=$build/corpus/$target
    seeds=$build/seeds/$target
    findings=$build/findings/$target
    log=$build/$target.log
    mkdir -p "$corpus" "$seeds" "$findings"
    rm -f "$seeds"/*
    for file in $(seed_files "$target"); do
        cp "$file" "$seeds/${file//\//_}" # tests/data/golden/x.per -> tests_data_golden_x.per
    done
    dirs=("$corpus" "$seeds")
    for extra in fuzz/seeds/$target tests/data/fuzz-regressions/$target; do
        [ -d "$extra" ] && dirs+=("$extra")
    done

    echo "fuzz $target: ${seconds}s ..."
    status=0
    "$fuzzer" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
        -max_len="$(max_len "$target")" -dict="fuzz/dicts/$target.dict" \
        -artifact_prefix="$findings/" -print_final_stats=1 "${dirs[@]}" >"$log" 2>&1 ||
        status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    if [ "$status" -ne 0 ]; then
        tail -n 60 "$log"
        echo "fuzz $target: FINDING (exit $status) after ${runs:-?} runs; input kept in $findings/"
        echo "  reproduce: $fuzzer <input>"
        failed+=("$target")
    else
        echo "fuzz $target: ${runs:-?} runs, no finding"
    fi
done

echo "fuzz: $((${#targets[@]} - ${#failed[@]})) passed, ${#failed[@]} failed"
if [ ${#failed[@]} -ne 0 ]; then
    echo "fuzzing found problems in: ${failed[*]}"
    exit 1
fi
