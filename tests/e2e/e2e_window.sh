#!/usr/bin/env bash
# The main window and the About window under a window manager: their outer
# sizes are the layout's figures with the frame included, the main window
# comes back from maximized and minimized at the size it had before, and the
# keyboard returns to it when the About window closes.
set -euo pipefail
app="$1"
source "$(dirname "$0")/driving.sh"
start_program "$app"
main="$MAIN"
wait_active '^Lexiprobe 2\.3:$'

# 7220 twips high, 1.328 times as wide, frame and title included.
wait_for_outer_size "$main" "$(twips_to_pixels 9588.16)x$(twips_to_pixels 7220)" "the main window"
normal=$(client_size "$main")

# Maximized it fills the screen; restored, it has its earlier size again.
for round in 1 2; do
    wmctrl -i -r "$main" -b add,maximized_vert,maximized_horz
    deadline=$((SECONDS + 10))
    until [ "$(client_size "$main" | cut -dx -f1)" -ge 1200 ]; do
        [ $SECONDS -le $deadline ] || fail "round $round: the window did not maximize"
        sleep 0.1
    done
    wmctrl -i -r "$main" -b remove,maximized_vert,maximized_horz
    wait_for_size "$main" "$normal"
done
screen_width=$(xdpyinfo | awk '/dimensions:/ {split($2, d, "x"); print d[1]}')
[ "$(outer_size "$main" | cut -dx -f1)" -le "$screen_width" ] || fail "the restored window is wider than the screen"

# Minimized and back: the same size.
xdotool windowminimize "$main"
wmctrl -i -a "$main"
wait_for_size "$main" "$normal"
wait_active '^Lexiprobe 2\.3:$'

# The About window: 4450 x 6000 twips outside; Esc closes it and the main
# window has the keyboard again.
xdotool key --clearmodifiers alt+h
xdotool key --clearmodifiers a
about=$(wait_for_window '^About$' 10) || fail "the About window did not appear"
wait_active '^About$'
wait_for_outer_size "$about" "$(twips_to_pixels 4450)x$(twips_to_pixels 6000)" "the About window"
xdotool key --clearmodifiers Escape
wait_active '^Lexiprobe 2\.3:$'

xdotool key --clearmodifiers alt+x
expect_exit_within 5 "Alt+X"
echo "ok"
