#!/usr/bin/env bash
# Renders the program's icon (resources/pictures/icon.svg) to the PNG sizes of
# the hicolor theme under resources/icons/. The PNGs are committed, so the
# build needs no SVG renderer; run this again after changing the icon, and
# commit the result. The icon's letters are drawn in Liberation Serif and Sans
# (fonts-liberation), as the program draws them.
set -euo pipefail
root_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root_dir/scripts/packages.sh"
install_missing librsvg2-bin fonts-liberation

app_id=io.github.lexiprobe.Lexiprobe
for size in 48 128 256; do
    out="$root_dir/resources/icons/hicolor/${size}x${size}/apps/$app_id.png"
    mkdir -p "$(dirname "$out")"
    rsvg-convert --width "$size" --height "$size" --keep-aspect-ratio \
        "$root_dir/resources/pictures/icon.svg" --output "$out"
    echo "$out"
done
