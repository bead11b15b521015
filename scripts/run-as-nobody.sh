#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the given tests of one test program as the unprivileged user nobody (needs root):
# usage: run-as-nobody.sh PROGRAM GTEST_FILTER. The program is copied into a fresh folder that
# nobody may read, which is also its temporary folder and home. Fails when a test fails or
# skips, so tests that only bind an unprivileged user really run.
set -euo pipefail
program=$1
filter=$2
place=$(mktemp -d)
trap 'rm -rf "$place"' EXIT
cp "$program" "$place/"
chmod 755 "$place"
chown -R nobody:nogroup "$place"
log="$place/log"
status=0
(cd "$place" && env HOME="$place" TMPDIR="$place" XDG_RUNTIME_DIR="$place" \
    setpriv --reuid=nobody --regid=nogroup --clear-groups \
    "./$(basename "$program")" --gtest_filter="$filter") >"$log" 2>&1 || status=$?
cat "$log"
if [ "$status" != 0 ]; then
    echo "run-as-nobody: $(basename "$program") failed as nobody" >&2
    exit 1
fi
if grep -q '^\[  SKIPPED \]' "$log" || ! grep -q '^\[  PASSED  \]' "$log"; then
    echo "run-as-nobody: tests of $(basename "$program") were skipped or not found" >&2
    exit 1
fi
