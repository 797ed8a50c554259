#!/usr/bin/env bash
# Learn mode on the real window: load a file, enter learn mode (priority 5,
# three words), set one second a word, start the slide show and see it stop
# on the last word of the selection without wrapping; choose priority 2 from
# the menu by keyboard; leave, enter again, and find 5 seconds a word again.
# What the window shows is compared picture against picture.
set -euo pipefail
app="$1"
data="$2"
source "$(dirname "$0")/driving.sh"
cp "$data/learn.dat" "$WORK/learn.dat"
start_program "$app"

# shot NAME [buttons]: a part of the main window as it shows now: the entry
# (the boxes, left of the buttons), or the column of learn mode's buttons and
# its seconds bar
shot() {
    local full="$WORK/full-$1.png"
    import -window "$MAIN" "$full"
    local size w h
    size=$(identify -format '%w %h' "$full")
    w=${size% *}
    h=${size#* }
    if [ "${2:-}" = buttons ]; then
        convert "$full" -crop "$((w / 5))x$((h / 2))+$((w * 4 / 5))+$((h / 2))" +repage "$WORK/$1.png"
    else
        convert "$full" -crop "$((w * 3 / 4))x$((h * 4 / 5))+0+0" +repage "$WORK/$1.png"
    fi
}
same() {
    [ "$(compare -metric AE "$WORK/$1.png" "$WORK/$2.png" null: 2>&1 || true)" = "0" ]
}
# settle NAME [buttons]: once two shots in a row are alike, the face is drawn
settle() {
    local deadline=$((SECONDS + 10))
    shot "$1-before" "${2:-}"
    until shot "$1" "${2:-}" && same "$1" "$1-before"; do
        [ $SECONDS -le $deadline ] || fail "the window did not settle"
        cp "$WORK/$1.png" "$WORK/$1-before.png"
        sleep 0.2
    done
}

# wait_for_shot NAME LIKE [buttons] [SECONDS]: until the window shows what
# LIKE showed
wait_for_shot() {
    local deadline=$((SECONDS + ${4:-10}))
    until shot "$1" "${3:-}" && same "$1" "$2"; do
        [ $SECONDS -le $deadline ] || fail "the window never showed $2 again"
        sleep 0.2
    done
}

open_by_alt_l learn.dat

# Enter has the focus; two back in the rows is Learn.
press shift+Tab
xdotool key --clearmodifiers shift+Tab Return
# Learn mode, Exit has the focus: "&Time - 5" and the seconds at 5.
wait_active '^Lexiprobe 2\.3: learn\.dat$'
settle time5 buttons
# Tab goes from the seconds to the time button, Exit, the position. Home on
# the seconds: one second a word.
xdotool key --clearmodifiers Tab Tab Home
deadline=$((SECONDS + 10))
until shot time1 buttons && ! same time1 time5; do
    [ $SECONDS -le $deadline ] || fail "Home on the seconds changed nothing"
    sleep 0.2
done
# The last word of the selection, seen by hand, and the first again.
xdotool key --clearmodifiers Tab Tab Tab End
shot last
xdotool key --clearmodifiers Home
shot first
same first last && fail "the first and the last word look alike"

# The time button (two on from the position), and the show runs to the end.
xdotool key --clearmodifiers Tab Tab Return
# Two moves at one second each; at five seconds a word they would take ten.
wait_for_shot stopped last "" 5
sleep 2.5 # two more seconds: a show that wrapped would have moved on
shot still
same still last || fail "the slide show went on past the last word"

# Alt+P, then 2: priority 2, on its first word.
xdotool key --clearmodifiers alt+p
xdotool key --clearmodifiers 2
deadline=$((SECONDS + 10))
until shot priority2 && ! same priority2 last && ! same priority2 first; do
    [ $SECONDS -le $deadline ] || fail "choosing priority 2 showed no other word"
    sleep 0.2
done

# Leave with Esc and come back: 5 seconds again, on the first word of 5.
xdotool key --clearmodifiers Escape
wait_active '^Lexiprobe 2\.3: learn\.dat$'
press shift+Tab
xdotool key --clearmodifiers shift+Tab Return
wait_for_shot again time5 buttons

xdotool key --clearmodifiers Escape
press alt+x
expect_exit_within 5 "Alt+X"
echo "ok"
