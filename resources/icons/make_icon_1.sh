#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Draws icon_1.png (64 x 64) with ImageMagick: a small lattice of position marks, Horizontal
# marks red and Vertical marks blue, with a blue bar down one column and a red bar across the
# bottom row. Run it again after changing the drawing; the PNG is kept in the repository.
set -euo pipefail
cd "$(dirname "$0")"
draw=()
for y in 16 32 48; do for x in 8 24 40 56; do
    draw+=(-fill '#ff2020' -draw "rectangle $((x - 3)),$((y - 3)) $((x + 2)),$((y + 2))")
done; done
for x in 16 32 48; do for y in 8 24 40 56; do
    draw+=(-fill '#3050ff' -draw "rectangle $((x - 3)),$((y - 3)) $((x + 2)),$((y + 2))")
done; done
convert -size 64x64 xc:none \
    -fill '#101018' -stroke '#8080a0' -strokewidth 2 -draw 'roundrectangle 1,1 62,62 8,8' \
    -stroke none "${draw[@]}" \
    -fill '#3050ff' -draw 'rectangle 13,11 18,37' \
    -fill '#ff2020' -draw 'rectangle 11,45 52,50' \
    -define png:exclude-chunks=date,time \
    png32:icon_1.png
