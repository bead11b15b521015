#!/usr/bin/env bash
# Installs what is missing, builds the game (Release, in build-run/) and starts it with a
# per-user folder as its current directory: $XDG_DATA_HOME/zarvik, else
# ~/.local/share/zarvik, created when missing. "zarvik.ini", "default.per" and saved games
# live there.
set -euo pipefail
repo="$(cd "$(dirname "$0")" && pwd)"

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
cmake -S "$repo" -B "$repo/build-run" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$repo/build-run" -j "$jobs" --target zarvik

data="${XDG_DATA_HOME:-${HOME:?HOME is not set}/.local/share}/zarvik"
mkdir -p "$data"
cd "$data"
exec "$repo/build-run/app/zarvik"
