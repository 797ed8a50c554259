#!/usr/bin/env bash
# Question mode on the real window: load a file, open the Question dialog,
# choose the native language, priority 3 and no mixing by keyboard, answer the
# three words of priority 3 right, right by a later translation and wrong by
# case, leave with Exit, save, and find the moved priorities in the bytes.
set -euo pipefail
app="$1"
data="$2"
source "$(dirname "$0")/driving.sh"
cp "$data/question.dat" "$WORK/words.dat"
start_program "$app"

open_by_alt_l words.dat

press alt+q
focus_window '^Question$'
# On "Priority 5": up past the disabled "Priority 4" to 3; the language
# frame: "Native Language"; the check box: no mixing; Enter is OK.
xdotool key --clearmodifiers Up Tab Down Tab space Return
wait_until_gone '^Question$' || fail "the Question dialog did not close"

# answer TEXT: Ask (the focused button), type the answer, confirm with Enter.
answer() {
    press Return
    xdotool type --delay 20 "$1"
    xdotool key --clearmodifiers Return
}
answer dog   # perro: the first translation
answer kitty # gato: the third
answer Moon  # luna: "moon", so wrong by case
# Ask is disabled now; Exit keeps the run, Alt+S goes to Save, Enter saves.
press alt+e
press alt+s
xdotool key --clearmodifiers Return

eventually "$WORK/words.dat" "the saved file does not hold the moved priorities" \
    holds_records "$WORK/words.dat" \
    '5,"casa","house","home","","","","la casa"' \
    '2,"perro","dog","","","","",""' \
    '2,"gato","cat","tomcat","kitty","","",""' \
    '1,"sol","sun","","","","",""' \
    '5,"luna","moon","","","","",""'

# Nothing is unsaved now: Alt+X leaves without a question.
press alt+x
expect_exit_within 5 "Alt+X"
echo "ok"
