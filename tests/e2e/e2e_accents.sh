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

press Escape # idle mode
press alt+a
answer_file_dialog '^Save As$' "$WORK/accents.dat"
wait_for_caption "Lexiprobe 2.3: accents.dat"
printf '5,"\341","\311","A","","","",""\r\n' | cmp - "$WORK/accents.dat" ||
    fail "the saved bytes are not the accented letters: $(od -c "$WORK/accents.dat")"

press alt+x
expect_exit_within 5 "Alt+X"
echo "ok"
