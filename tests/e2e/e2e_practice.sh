#!/usr/bin/env bash
# Practice aids on the real window: lenient judging ticked by its Alt key in
# the Question dialog takes "Dog" for "dog"; a wrong answer shows the mistake
# marked in the window's colours for it, and the run says it is lenient;
# Alt+R counts it as right; the next
# opening remembers the option, and cleared it judges exactly again. The
# moved priorities are found in the saved bytes after each run.
set -euo pipefail
app="$1"
data="$2"
source "$(dirname "$0")/driving.sh"
cp "$data/question.dat" "$WORK/words.dat"
start_program "$app"

open_by_alt_l words.dat

# marked COLOUR: whether the main window shows pixels of that colour, the
# background of the characters the mistake marks (missing: light blue,
# typed wrongly: light orange).
marked() {
    import -window "$MAIN" "$WORK/window.png"
    [ "$(convert "$WORK/window.png" -fill black +opaque "$1" -fill white -opaque "$1" \
        -format '%[fx:mean>0]' info:)" = 1 ]
}

# answer TEXT: Ask (the focused button), type the answer, confirm with Enter.
answer() {
    press Return
    xdotool type --delay 20 "$1"
    xdotool key --clearmodifiers Return
}

# saved_as LINES...: Exit keeps the run, Alt+S goes to Save, Enter saves;
# then the file holds exactly these records.
saved_as() {
    press alt+e
    press alt+s
    xdotool key --clearmodifiers Return
    eventually "$WORK/words.dat" "the saved file does not hold the moved priorities" \
        holds_records "$WORK/words.dat" "$@"
}

# toggle_lenient_and_ask: the Question dialog on priority 3 (up past the
# disabled 4), the native language, no mixing, Alt+I toggles lenient
# judging, and Enter is OK.
toggle_lenient_and_ask() {
    press alt+q
    focus_window '^Question$'
    xdotool key --clearmodifiers Up Tab Down Tab space alt+i
    sleep 0.3 # a button's Alt key presses it a moment later, as a click shows
    xdotool key --clearmodifiers Return
    wait_until_gone '^Question$' || fail "the Question dialog did not close"
}

# red_pixels: how many pixels of the captions' red the main window shows;
# "Lenient judging" above the answer box adds some while the run is lenient.
red_pixels() {
    import -window "$MAIN" "$WORK/window.png"
    convert "$WORK/window.png" -fill black +opaque '#ff0000' -fill white -opaque '#ff0000' \
        -format '%[fx:round(mean*w*h)]' info:
}

# Lenient judging ticked.
toggle_lenient_and_ask
sleep 0.3
red_lenient=$(red_pixels)
marked '#f7c480' && fail "a mistake is marked before any answer"
answer Dog  # perro: right, case forgiven: 3 -> 2
marked '#f7c480' && fail "a right answer shows a mistake"
answer kiti # gato: wrong, the mistake shows: kit[ty] and kit[i]
deadline=$((SECONDS + 5))
until marked '#f7c480' && marked '#a6d4f2'; do
    [ $SECONDS -le $deadline ] || fail "the wrong answer's mistake is not marked"
    sleep 0.2
done
press alt+r  # counted as right: 3 -> 2, and the mistake goes
deadline=$((SECONDS + 5))
while marked '#f7c480'; do
    [ $SECONDS -le $deadline ] || fail "the mistake stays after Count as Right"
    sleep 0.2
done
answer ' moon ' # luna: right, blanks around forgiven: 3 -> 2
saved_as '5,"casa","house","home","","","","la casa"' \
    '2,"perro","dog","","","","",""' \
    '2,"gato","cat","tomcat","kitty","","",""' \
    '1,"sol","sun","","","","",""' \
    '2,"luna","moon","","","","",""'

# The dialog remembers lenient judging; Alt+I clears it, and "Dog" is wrong again.
toggle_lenient_and_ask
sleep 0.3
[ "$red_lenient" -gt "$(red_pixels)" ] || fail "lenient judging is not shown during a lenient run"
answer Dog  # perro: wrong by case: 5
answer cat  # gato: right: 1
answer moon # luna: right: 1
saved_as '5,"casa","house","home","","","","la casa"' \
    '5,"perro","dog","","","","",""' \
    '1,"gato","cat","tomcat","kitty","","",""' \
    '1,"sol","sun","","","","",""' \
    '1,"luna","moon","","","","",""'

press alt+x
expect_exit_within 5 "Alt+X"
echo "ok"
