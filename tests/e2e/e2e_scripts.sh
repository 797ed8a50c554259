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

save_new_entry_and_quit greek.dat '\357\273\2775,"καλημέρα","ёжик","","","","",""\r\n' \
    "the typed words in UTF-8"
