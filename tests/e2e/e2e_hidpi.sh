#!/usr/bin/env bash
# The main window at twice the scale (QT_SCALE_FACTOR=2) on a screen large
# enough for it: it is twice as large on the screen as at the normal scale,
# in the layout's proportions, and its pictures are drawn at the screen's
# resolution, not enlarged from a small bitmap.
set -euo pipefail
app="$1"
source "$(dirname "$0")/driving.sh"
export XVFB_SCREEN=2560x2048x24
QT_SCALE_FACTOR=2 start_program "$app"
wait_active '^Lexiprobe 2\.3:$'

# near W H WHAT: the outer size is W x H within a pixel or two of rounding
near() {
    local deadline=$((SECONDS + 10)) size
    while :; do
        size=$(outer_size "$MAIN")
        local w=${size%x*} h=${size#*x}
        if [ $((w - $1)) -le 2 ] && [ $(($1 - w)) -le 2 ] &&
            [ $((h - $2)) -le 2 ] && [ $(($2 - h)) -le 2 ]; then
            return 0
        fi
        [ $SECONDS -le $deadline ] || fail "$3 is $size outside, not about $1x$2"
        sleep 0.1
    done
}
near $((2 * $(twips_to_pixels 9588.16))) $((2 * $(twips_to_pixels 7220))) "the main window at twice the scale"

# The banner at the top is drawn for twice the pixels. A picture enlarged
# from the normal scale would be made of flat 2x2 blocks: halved and doubled
# again, it would stay the same. A sharp drawing loses its fine detail.
import -window "$MAIN" "$WORK/window.png"
size=$(identify -format '%w %h' "$WORK/window.png")
w=${size% *}
# Even places and sizes, so that the blocks of an enlargement would line up.
even() { echo $(($1 / 2 * 2)); }
convert "$WORK/window.png" -crop "$(even $((w * 2 / 3)))x$(even $((w / 12)))+$(even $((w / 6)))+0" \
    +repage "$WORK/banner.png"
convert "$WORK/banner.png" -scale 50% -scale 200% "$WORK/blocky.png"
lost=$(compare -metric RMSE "$WORK/banner.png" "$WORK/blocky.png" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p' || true)
echo "detail lost by halving: $lost"
awk -v d="$lost" 'BEGIN { exit !(d > 0.02) }' ||
    fail "the banner at twice the scale has no detail finer than two pixels (RMSE $lost)"

xdotool key --clearmodifiers alt+x
expect_exit_within 5 "Alt+X"
echo "ok"
