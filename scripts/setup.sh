#!/usr/bin/env bash
# Shared by scripts/run and scripts/test: installs the Debian packages that are
# missing, then configures and builds in build/ (incrementally on later runs).
# Usage: scripts/setup.sh program|everything
#   program     what building and running the program needs, and the program
#               alone (scripts/run: the window comes as soon as it can)
#   everything  also the tools of the tests and the package checks, and every
#               target: tests, benchmarks, the fuzz corpus replay (scripts/test)
set -euo pipefail

root_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root_dir/scripts/packages.sh"

what="${1:-}"
program_packages=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-svg-dev libgl-dev libpugixml-dev libfontconfig-dev
    # The fonts the windows ask for (Liberation: Latin, Greek, Cyrillic;
    # DejaVu, 3 MB: also Arabic and Hebrew), and those Qt falls back on for
    # the other major scripts: Noto UI Core (5 MB: Devanagari, Thai and the
    # other Indic scripts, in the compact cut that fits a one-line box),
    # Noto CJK (91 MB: Chinese, Japanese, Korean; the only CJK fonts of the
    # Noto and DejaVu families) and Noto Color Emoji (11 MB). The Debian
    # package depends on the first two and recommends the others.
    fonts-liberation fonts-dejavu-core
    fonts-noto-ui-core fonts-noto-cjk fonts-noto-color-emoji
)
test_packages=(
    libbenchmark-dev
    # real KVTML lists in many scripts, written by other people: imported
    # whole by tst_reallists
    kdeedu-kvtml-data
    xvfb xdotool x11-utils x11-xserver-utils openbox wmctrl imagemagick
    desktop-file-utils appstream dpkg-dev lintian
)
case "$what" in
program)
    install_missing "${program_packages[@]}"
    targets=(--target lexiprobe)
    # Google Benchmark is not installed here: no word about the benchmarks.
    bench=OFF
    ;;
everything)
    install_missing "${program_packages[@]}" "${test_packages[@]}"
    targets=()
    bench=ON
    ;;
*)
    echo "usage: $0 program|everything" >&2
    exit 2
    ;;
esac

# CI (which sets CI) builds with warnings as errors; a local build warns only.
werror=OFF
[ -z "${CI:-}" ] || werror=ON

cmake -S "$root_dir" -B "$root_dir/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DLEXIPROBE_WERROR="$werror" -DLEXIPROBE_BENCH="$bench" >/dev/null
cmake --build "$root_dir/build" "${targets[@]}"
