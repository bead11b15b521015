#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that every source, script and CMake file names the project's licence: its first lines
# hold the SPDX identifier, and Debian's licensecheck finds the GPL in it.
set -euo pipefail
cd "$(dirname "$0")/.."

patterns=('*.cpp' '*.h' '*.sh' '*.cmake' 'CMakeLists.txt' '.ci/run')
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files -- "${patterns[@]}" '**/CMakeLists.txt' | sort -u)
else
    mapfile -t files < <(find . -path './build*' -prune -o -type f \( -name '*.cpp' -o \
        -name '*.h' -o -name '*.sh' -o -name '*.cmake' -o -name CMakeLists.txt -o \
        -path ./.ci/run \) -print | sed 's|^\./||' | sort)
fi

bad=0
for file in "${files[@]}"; do
    if ! head -n 3 "$file" | grep -q 'SPDX-License-Identifier: GPL-3.0-or-later'; then
        echo "no SPDX-License-Identifier line at the top: $file" >&2
        bad=1
    fi
done
# licensecheck prints "file: licence"; anything but the GPL is a file it could not place.
unplaced=$(licensecheck --check '.*' "${files[@]}" | grep -v 'GNU General Public License, Version 3$' || true)
if [ -n "$unplaced" ]; then
    echo "licensecheck finds no GPL in: $unplaced" >&2
    bad=1
fi
[ "$bad" = 0 ] && echo "the licence is named in all ${#files[@]} source files"
exit "$bad"
