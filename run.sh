#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the game (Release, in build-run/) and starts it. The game
# keeps "zarvik.ini", "default.per" and saved games in its per-user folder,
# $XDG_DATA_HOME/zarvik, else ~/.local/share/zarvik, which it creates when missing and makes
# its current directory. With --386 it starts zarvik386 instead, the 32-bit x86 build (in
# build-386-run/, after installing its i386 packages through scripts/install-deps-386.sh).
set -euo pipefail
repo="$(cd "$(dirname "$0")" && pwd)"

program=zarvik
build="$repo/build-run"
cmake_args=()
case "${1:-}" in
    "") ;;
    --386)
        program=zarvik386
        build="$repo/build-386-run"
        cmake_args=(-DCMAKE_TOOLCHAIN_FILE="$repo/cmake/i386-toolchain.cmake")
        ;;
    *)
        echo "usage: run.sh [--386]" >&2
        exit 2
        ;;
esac

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    cat >&2 <<'MESSAGE'
run.sh: Zarvik is a desktop game and needs a display, but neither DISPLAY nor
WAYLAND_DISPLAY is set. Start it from a desktop session, or give it a virtual display
with Xvfb:

    Xvfb :99 -screen 0 1024x768x24 &
    DISPLAY=:99 ./run.sh
MESSAGE
    exit 1
fi

jobs=$(nproc 2>/dev/null || echo 2)
"$repo/scripts/install-deps.sh"
if [ "$program" = zarvik386 ]; then
    "$repo/scripts/install-deps-386.sh"
fi
cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release "${cmake_args[@]}" >/dev/null
cmake --build "$build" -j "$jobs" --target "$program"
exec "$build/app/$program"
