#!/usr/bin/env bash
# The accent keys with real key events under a window manager: in add mode,
# F2 then a types "á" into the foreign word, Shift held with F2 then e types
# "É" into the first translation, and the saved file holds the Windows-1252
# bytes.
set -euo pipefail
app="$1"
source "$(dirname "$0")/driving.sh"
start_program "$app"

press Return # "Enter" has the focus in idle mode
press Return # "Add" has the focus in enter mode
xdotool key F2 a
xdotool key Tab
xdotool keydown shift
xdotool key F2 e
xdotool keyup shift
xdotool key Tab
# F2, then Shift, then A: Shift came after the accent key, so a plain "A".
xdotool key F2 shift+a
xdotool key Return # OK

save_new_entry_and_quit accents.dat '5,"\341","\311","A","","","",""\r\n' "the accented letters"
