#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# run.sh started without a display must say that it needs one and exit non-zero, before it
# installs or builds anything.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$1" 2>&1) && { echo "run.sh exited 0"; exit 1; }
echo "$out" | grep -q "needs a display" || { echo "no clear message: $out"; exit 1; }
echo "$out" | grep -q "Xvfb" || { echo "no word on Xvfb: $out"; exit 1; }
