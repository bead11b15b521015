#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, checks that fresh parallel builds compile the resources whole,
# builds everything in build/ with AddressSanitizer, LeakSanitizer
# and UndefinedBehaviorSanitizer and runs every test there with ctest (model, view, GUI on the
# offscreen platform, the soak); runs the file-permission tests again as an unprivileged user
# when started as root; builds the model and GUI tests with ThreadSanitizer in build-tsan/ and
# runs the tests that search on a worker thread; then the fuzz targets and the 32-bit build.
# Exits non-zero when anything fails.
set -euo pipefail
cd "$(dirname "$0")"
jobs=$(nproc 2>/dev/null || echo 2)

./scripts/install-deps.sh

export QT_QPA_PLATFORM=offscreen

# --- Every source file names the licence.
./scripts/check-licence.sh

# --- The resources: ten fresh parallel builds of the resource library, each checked whole,
# and one producing target for every generated file.
./scripts/check-resource-builds.sh 10
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1

# --- Everything under AddressSanitizer (with LeakSanitizer) and UndefinedBehaviorSanitizer.
cmake -S . -B build -DZARVIK_SANITIZE=address,undefined
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# --- Permission tests as an unprivileged user: permissions do not bind root, so as root they
# skip. They run from a copy of the test programs in a folder that user may read, with a
# temporary folder of its own; a skip fails the run.
if [ "$(id -u)" = 0 ]; then
    ./scripts/run-as-nobody.sh build/tests/view/zarvik_view_tests \
        'SettingsFileTest.AFailedWriteLeavesTheOldFileWhole:SettingsFileTest.AReadOnlyFileIsNotReplaced:SettingsFileTest.AnUnwritableDirectoryStillGivesABoardWithDefaults'
    ./scripts/run-as-nobody.sh build/tests/gui/zarvik_gui_tests \
        'StartupTest.UnwritableFolderWarnsAndBothPlayersKeepTheBuiltInPersonality:GameCommandsTest.AFailedSaveLeavesTheOldFileWhole'
fi

# --- ThreadSanitizer: the model tests and the GUI tests whose searches run on the worker
# thread (in build-tsan/, only those two test programs). Debian's Qt is not instrumented; the
# suppressions file scripts/tsan-suppressions.txt may only hold lines for its libraries.
cmake -S . -B build-tsan -DZARVIK_SANITIZE=thread
cmake --build build-tsan -j "$jobs" --target zarvik_core_tests zarvik_gui_tests
./scripts/run-tsan.sh build-tsan/tests/core/zarvik_core_tests '*'
./scripts/run-tsan.sh build-tsan/tests/gui/zarvik_gui_tests \
    'SearchTest.*:SearchHoldTest.*:PlayTest.*:GameCommandsTest.OpenedGameWithTheComputerToMoveGoesOn'

# --- Fuzzing: every file reader's libFuzzer target (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, built in build-fuzz/) runs 30 seconds on its seeds; a finding
# fails the run.
./scripts/fuzz.sh 30

# --- zarvik386: the same program built for 32-bit x86 from the same sources (g++ -m32 with
# Debian's i386 Qt and GoogleTest, through cmake/i386-toolchain.cmake, in build-386/); every
# test runs again as a 32-bit program, and the golden games show both builds make the same
# moves.
./scripts/install-deps-386.sh
cmake -S . -B build-386 -DCMAKE_TOOLCHAIN_FILE=cmake/i386-toolchain.cmake -DZARVIK_SANITIZE=undefined
cmake --build build-386 -j "$jobs"
readelf -h build-386/app/zarvik386 | grep "Machine: *Intel 80386" >/dev/null ||
    { echo "build-386/app/zarvik386 is not a 32-bit x86 program" >&2; exit 1; }
ctest --test-dir build-386 --output-on-failure -j "$jobs"

./scripts/check-install.sh build build-386 # installed game: files, metadata, start, package
