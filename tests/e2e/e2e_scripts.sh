#!/usr/bin/env bash
# Words in other scripts with real key events under a window manager: Greek
# typed into the foreign word and Russian into the first translation reach
# a UTF-8 word file after its byte order mark.
set -euo pipefail
app="$1"
source "$(dirname "$0")/driving.sh"
start_program "$app"

press Return # "Enter" has the focus in idle mode
press Return # "Add" has the focus in enter mode
# xdotool lends a spare key code to each character the keyboard map lacks;
# slow typing gives the program time to learn each new map.
sleep 0.5
xdotool type --delay 150 'καλημέρα'
xdotool key Tab
xdotool type --delay 150 'ёжик'
xdotool key Return # OK

press Escape # idle mode
press alt+a
answer_file_dialog '^Save As$' "$WORK/greek.dat"
wait_for_caption "Lexiprobe 2.3: greek.dat"
printf '\357\273\2775,"καλημέρα","ёжик","","","","",""\r\n' | cmp - "$WORK/greek.dat" ||
    fail "the saved bytes are not the typed words in UTF-8: $(od -c "$WORK/greek.dat")"

press alt+x
expect_exit_within 5 "Alt+X"
echo "ok"
