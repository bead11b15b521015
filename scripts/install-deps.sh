#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that building, testing and running Zarvik need, only those
# that are missing. Uses sudo when not run as root.
set -euo pipefail

packages=(cmake g++ make libgtest-dev libgmock-dev libbenchmark-dev qt6-base-dev
          xvfb imagemagick xdotool x11-apps fonts-dejavu-core
          clang libclang-rt-dev # libFuzzer and the sanitizer runtimes of the fuzz targets
          nlohmann-json3-dev libcli11-dev # zarvik-match's results files and command line
          libtomlplusplus-dev gnuplot-nox # zarvik-tune's tuning files and its plots
          parallel # the distributed zarvik-match recipe of the README, run by a test
          librsvg2-bin # draws the icon's PNG sizes
          # the installation check: the Debian package and the validators
          desktop-file-utils appstream lintian dpkg-dev fakeroot file man-db
          licensecheck # every source file names its licence
          "$@")

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
