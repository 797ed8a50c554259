#!/usr/bin/env bash
# Shared by scripts/run and scripts/test: installs the Debian packages that are
# missing, then configures and builds in build/ (incrementally on later runs).
set -euo pipefail

root_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root_dir/scripts/packages.sh"

packages=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-svg-dev libgl-dev
    libbenchmark-dev
    xvfb xdotool x11-utils openbox wmctrl imagemagick
    fonts-liberation fonts-dejavu-core
    desktop-file-utils appstream dpkg-dev
)

install_missing "${packages[@]}"

# CI (which sets CI) builds with warnings as errors; a local build warns only.
werror=OFF
[ -z "${CI:-}" ] || werror=ON

cmake -S "$root_dir" -B "$root_dir/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DLEXIPROBE_WERROR="$werror" >/dev/null
cmake --build "$root_dir/build"
