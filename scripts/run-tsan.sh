#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the given tests of a test program built with ThreadSanitizer: usage: run-tsan.sh PROGRAM
# GTEST_FILTER. Any report fails the run; reports from inside Qt's own libraries are
# suppressed (scripts/tsan-suppressions.txt). Address space layout randomisation is turned off
# for the run: with the large randomisation of recent kernels, ThreadSanitizer's fixed memory
# layout does not fit.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export TSAN_OPTIONS="suppressions=$here/tsan-suppressions.txt halt_on_error=1 exitcode=66 second_deadlock_stack=1 die_after_fork=0"
exec setarch "$(uname -m)" -R "$1" --gtest_filter="$2"
