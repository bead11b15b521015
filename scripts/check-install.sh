#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the installed game as a packager and a player would, from a build folder (default
# build/, which ./test.sh has built already; what is missing is built first):
#   1. installs it with prefix /usr into a temporary DESTDIR and compares the tree with the
#      list of expected files below; validates the desktop entry and the AppStream metainfo;
#   2. starts the installed program under Xvfb from another folder, with a temporary
#      XDG_DATA_HOME, answers its start-up boxes, checks that "zarvik.ini" and "default.per"
#      appear in the per-user folder and nowhere else, and opens the help with F1;
#   3. makes the Debian package with cpack, checks its files, its menu entry's command and its
#      dependencies from dpkg-shlibdeps, and runs lintian on it (no errors, no warnings).
# Several build folders may be given; each is checked the same way.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
jobs=$(nproc 2>/dev/null || echo 2)

work="$(mktemp -d)"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "check-install: $*" >&2
    exit 1
}

# Every file an installation holds, relative to its prefix; nothing else may be there.
# $program is zarvik, or zarvik386 in a 32-bit x86 build; $app_id is the desktop entry's id.
expected_files() {
    local size
    echo "bin/$program"
    echo "bin/zarvik-match"
    echo "bin/zarvik-tune"
    echo "share/applications/$app_id.desktop"
    echo "share/metainfo/$app_id.metainfo.xml"
    echo "share/icons/hicolor/scalable/apps/zarvik.svg"
    for size in $icon_sizes; do echo "share/icons/hicolor/${size}x${size}/apps/zarvik.png"; done
    echo "share/man/man6/$program.6"
    echo "share/man/man6/zarvik-match.6"
    echo "share/man/man6/zarvik-tune.6"
    for size in 8 9 10 11 12 13 14; do echo "share/zarvik/openings/width-$size.txt"; done
    echo "share/doc/zarvik/changelog"
    echo "share/doc/zarvik/copyright"
}
icon_sizes="16 22 24 32 48 64 128 256"

# The same files as the Debian package lays them out: programs in games/, manual pages and
# the changelog compressed.
packaged_files() {
    expected_files | sed -e 's|^bin/|games/|' -e 's|^share/man/.*|&.gz|' \
        -e 's|^share/doc/zarvik/changelog$|&.gz|'
}

files_under() { (cd "$1" && find . -type f -o -type l) | sed 's|^\./||' | sort; }

same_files() { # label, expected list, actual list
    if [ "$2" != "$3" ]; then
        diff <(echo "$2") <(echo "$3") >&2 || true
        fail "$1: the installed files differ from the expected ones (< expected, > installed)"
    fi
}

check_tree() {
    same_files "cmake --install" "$(expected_files | sort)" "$(files_under "$dest/usr")"
    file "$dest/usr/bin/$program" | grep -q "ELF .* executable" ||
        fail "bin/$program is not an executable program"
    local size
    for size in $icon_sizes; do
        file "$dest/usr/share/icons/hicolor/${size}x${size}/apps/zarvik.png" |
            grep -q "PNG image data, $size x $size," || fail "the ${size}x${size} icon is not that size"
    done
}

check_metadata() {
    local out
    out=$(desktop-file-validate "$dest/usr/share/applications/$app_id.desktop" 2>&1) ||
        fail "desktop-file-validate: $out"
    [ -z "$out" ] || fail "desktop-file-validate: $out"
    out=$(appstreamcli validate --no-net "$dest/usr/share/metainfo/$app_id.metainfo.xml" 2>&1) ||
        fail "appstreamcli validate: $out"
    if echo "$out" | grep -q "^[EWI]:"; then fail "appstreamcli validate: $out"; fi
    # One version everywhere: the project's, the newest release in the metainfo and the
    # package changelog's.
    local version release changelog
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt")
    release=$(grep -o '<release version="[^"]*"' "$dest/usr/share/metainfo/$app_id.metainfo.xml" |
        head -n 1 | cut -d'"' -f2)
    changelog=$(dpkg-parsechangelog -l "$build/dist/changelog" -S Version)
    [ "$release" = "$version" ] && [ "$changelog" = "$version" ] ||
        fail "versions differ: project $version, metainfo $release, changelog $changelog"
}

# Waits up to $2 half seconds for a visible window whose name matches $1; prints its id.
wait_for_window() {
    local i
    for ((i = 0; i < $2; i++)); do
        xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 && return 0
        sleep 0.5
    done
    return 1
}

check_first_start() {
    local home="$work/home" data="$work/data" elsewhere="$work/elsewhere"
    mkdir -p "$home" "$elsewhere"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
    local xvfb=$!
    pids+=("$xvfb")
    local i
    for ((i = 0; i < 40; i++)); do [ -s "$work/display" ] && break; sleep 0.25; done
    [ -s "$work/display" ] || fail "Xvfb did not start"
    export DISPLAY=":$(cat "$work/display")"

    (cd "$elsewhere" && exec env -u QT_QPA_PLATFORM HOME="$home" XDG_DATA_HOME="$data" \
        "$dest/usr/bin/$program") >"$work/program.log" 2>&1 &
    local game=$!
    pids+=("$game")
    # The start-up boxes (the warnings about the missing files, then About) each close with
    # Return; the main window shows the turn caption once they are gone.
    local main=""
    for ((i = 0; i < 60; i++)); do
        kill -0 "$game" 2>/dev/null || fail "the installed program ended: $(cat "$work/program.log")"
        main=$(xdotool search --onlyvisible --name "'s Turn$" 2>/dev/null | head -n 1) || true
        [ -n "$main" ] && break
        xdotool key Return 2>/dev/null || true
        sleep 0.5
    done
    [ -n "$main" ] || fail "the installed program's main window did not show"

    for name in zarvik.ini default.per; do
        [ -s "$data/zarvik/$name" ] || fail "$name was not written into XDG_DATA_HOME/zarvik"
    done
    [ -z "$(ls -A "$elsewhere")" ] || fail "files were written into the starting folder"
    [ -z "$(find "$home" -name zarvik.ini -o -name default.per)" ] ||
        fail "files were written into HOME although XDG_DATA_HOME was set"

    # F1 opens the help window at its contents page: text on the page, not an empty view.
    timeout 10 xdotool windowfocus --sync "$main" key F1 ||
        fail "the main window did not take the keyboard focus"
    local help
    help=$(wait_for_window "^Zarvik! Help$" 20) || fail "F1 did not open the help window"
    sleep 0.5
    import -window "$help" "$work/help.png"
    local ink
    ink=$(convert "$work/help.png" -gravity south -crop 100%x85%+0+0 +repage -colorspace gray \
        -threshold 50% -format "%[fx:1-mean]" info:)
    awk -v ink="$ink" 'BEGIN { exit !(ink > 0.01) }' || fail "the help window shows no page"

    kill "$game" "$xvfb" 2>/dev/null || true
    wait "$game" "$xvfb" 2>/dev/null || true
    pids=()
    unset DISPLAY
}

check_package() {
    rm -rf "$work/package"
    (cd "$build" && cpack -G DEB -B "$work/package") >"$work/cpack.log" 2>&1 ||
        fail "cpack: $(cat "$work/cpack.log")"
    local deb
    deb=$(ls "$work/package"/*.deb)
    same_files "the Debian package" "$(packaged_files | sort)" \
        "$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\.\/usr\//, "", $6); print $6 }' | sort)"
    # The menu entry starts the program by its full name in the package.
    rm -rf "$work/unpacked"
    dpkg-deb -x "$deb" "$work/unpacked"
    local exec
    exec=$(sed -n 's/^Exec=//p' "$work/unpacked/usr/share/applications/$app_id.desktop")
    [ "$exec" = "/usr/games/$program" ] || fail "the packaged menu entry starts '$exec'"
    dpkg-deb -f "$deb" Depends | grep -q "libqt6widgets6" ||
        fail "the package's dependencies lack Qt: $(dpkg-deb -f "$deb" Depends)"
    local status=0
    lintian --fail-on error,warning --display-level ">=warning" "$deb" >"$work/lintian.log" 2>&1 ||
        status=$?
    grep -v "running with root privileges" "$work/lintian.log" || true
    [ "$status" -eq 0 ] || fail "lintian found errors or warnings in $(basename "$deb")"
    echo "check-install: $(basename "$deb"): lintian clean"
}

for folder in "${@:-$repo/build}"; do
    build="$(cd "$folder" && pwd)"
    cmake --build "$build" -j "$jobs" >/dev/null
    program=zarvik
    [ -e "$build/app/zarvik386" ] && program=zarvik386
    app_id=$(sed -n 's/^ZARVIK_APP_ID:[A-Z]*=//p' "$build/CMakeCache.txt")
    rm -rf "${work:?}"/* # each folder is checked from scratch
    dest="$work/destdir"
    DESTDIR="$dest" cmake --install "$build" --prefix /usr >/dev/null
    check_tree
    check_metadata
    check_first_start
    check_package
    echo "check-install: $build: installed tree, metadata, first start, help and package pass"
done
