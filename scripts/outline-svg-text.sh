#!/usr/bin/env bash
# Turns the letters of the pictures that hold text (resources/pictures/text/)
# into outlines (resources/pictures/), so that the program draws them
# without loading a font. The outlines are committed; run this again after
# changing a picture under text/, and commit the result. The letters are
# shaped in Liberation Serif and Sans (fonts-liberation), as Qt shapes them.
set -euo pipefail
root_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root_dir/scripts/packages.sh"
install_missing g++ pkg-config qt6-base-dev fonts-liberation
tool=$(mktemp -d)
trap 'rm -rf "$tool"' EXIT
g++ -std=c++20 -fPIC -O1 "$root_dir/scripts/outline-svg-text.cpp" -o "$tool/outline-svg-text" \
    $(pkg-config --cflags --libs Qt6Gui)
for source in "$root_dir"/resources/pictures/text/*.svg; do
    out="$root_dir/resources/pictures/$(basename "$source")"
    QT_QPA_PLATFORM=offscreen "$tool/outline-svg-text" "$source" "$out"
    echo "$out"
done
