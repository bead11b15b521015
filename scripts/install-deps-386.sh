#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what building and testing zarvik386 (the 32-bit x86 build) needs on a 64-bit x86
# Debian machine: the i386 architecture in dpkg, g++ with -m32 support, and the i386 Qt 6 and
# GoogleTest development packages, which install beside the amd64 ones (Multi-Arch: same).
# Does nothing when all of it is there. Uses sudo when not run as root.
set -euo pipefail

host=$(dpkg --print-architecture)
if [ "$host" != amd64 ]; then
    echo "install-deps-386.sh: zarvik386 is built on an amd64 machine, this one is $host" >&2
    exit 1
fi

# The tools' JSON, command-line and TOML libraries are used as headers only, the host's
# packages serve both architectures; the 32-bit build compiles the tools too.
packages=(g++-multilib qt6-base-dev:i386 libgtest-dev:i386 libgmock-dev:i386
          nlohmann-json3-dev libcli11-dev libtomlplusplus-dev)

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
# Wait for another apt or dpkg run rather than failing on its lock.
apt_lock=(-o DPkg::Lock::Timeout=600)

update=no
if ! dpkg --print-foreign-architectures | grep -qx i386; then
    echo "Adding the i386 architecture"
    $sudo dpkg --add-architecture i386
    update=yes
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && [ $update = no ] && exit 0

export DEBIAN_FRONTEND=noninteractive
# The package lists must hold the i386 packages, and an i386 library must have the same
# version as its amd64 twin, so the lists are brought up to date before installing.
$sudo apt-get "${apt_lock[@]}" update -qq
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    # --no-remove: never give up an installed package (such as the amd64 Qt) for these.
    $sudo apt-get "${apt_lock[@]}" install -y -qq --no-install-recommends --no-remove \
        "${missing[@]}"
fi
