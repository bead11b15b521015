#!/usr/bin/env bash
# Installs what is missing, builds everything in build/ and runs every test with ctest;
# then builds the model (zarvik_core) again with AddressSanitizer and UndefinedBehavior-
# Sanitizer in build-asan/ and runs its tests there. Exits non-zero when anything fails.
set -euo pipefail
cd "$(dirname "$0")"
jobs=$(nproc 2>/dev/null || echo 2)

./scripts/install-deps.sh

export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1

cmake -S . -B build -DZARVIK_SANITIZE=undefined
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-asan -DZARVIK_CORE_ONLY=ON -DZARVIK_SANITIZE=address,undefined
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan --output-on-failure -j "$jobs"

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
