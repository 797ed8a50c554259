#!/usr/bin/env bash
# A list built from nothing with the keyboard alone: three words added (one
# with a line break in its phrases), sorted, the last corrected, the first
# deleted, saved under a new name, and the bytes compared.
set -euo pipefail
app="$1"
source "$(dirname "$0")/driving.sh"
start_program "$app"

# type_line TEXT: types TEXT into the box that has the keyboard
type_line() {
    xdotool type --delay 20 "$1"
}


# Enter and Return press the focused button at once; an Alt letter presses
# its button only after a short animation, and keys typed meanwhile would go
# to the old face. So the buttons of enter mode are reached with Tab and
# pressed with Return here; the Alt letters have tests of their own.
press Return # "Enter" has the focus in idle mode: enter mode on the empty list

press Return # "Add" has the focus in enter mode
type_line "pera"
xdotool key --clearmodifiers Tab
type_line "pear"
xdotool key --clearmodifiers Return # OK: back in enter mode, the focus on Add

press Return
type_line "manzana"
xdotool key --clearmodifiers Tab
type_line "apple"
xdotool key --clearmodifiers Tab Tab Tab Tab Tab # to the phrases
type_line "una manzana"
xdotool key --clearmodifiers ctrl+Return
type_line "two lines"
xdotool key --clearmodifiers Return

press Return
type_line "Banana"
xdotool key --clearmodifiers Tab
type_line "banana"
xdotool key --clearmodifiers Return

# Tab goes down the column: Sort, Correct, Delete, Mix, Add, OK, scroll bar.
press shift+Tab
xdotool key --clearmodifiers shift+Tab shift+Tab shift+Tab Return # Sort: Banana, manzana, pera

# Sort keeps the focus; down to the scroll bar, where End goes to the last
# entry (pera), and back up the column to Correct.
xdotool key --clearmodifiers Tab Tab Tab Tab Tab Tab End
xdotool key --clearmodifiers shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab Return
type_line "s" # the caret stands after "pera"
xdotool key --clearmodifiers Return # OK: on the corrected entry, the focus on Add

# Home on the scroll bar goes to Banana; up to Delete, and Yes.
press Tab
xdotool key --clearmodifiers Tab Home
xdotool key --clearmodifiers shift+Tab shift+Tab shift+Tab shift+Tab Return
answer_message '^Lexiprobe 2\.3$' alt+y

press Escape # OK of enter mode: idle again
press alt+a  # Save As
answer_file_dialog '^Save As$' "$WORK/fruit.dat"
wait_for_caption "Lexiprobe 2.3: fruit.dat"

printf '5,"manzana","apple","","","","","una manzana\r\ntwo lines"\r\n5,"peras","pear","","","","",""\r\n' |
    cmp - "$WORK/fruit.dat" || fail "the saved list is not the one typed: $(od -c "$WORK/fruit.dat" | head -20)"

press alt+x
expect_exit_within 5 "Alt+X"
echo "ok"
