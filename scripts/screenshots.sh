#!/usr/bin/env bash
# Takes the README's screenshots from the real program: idle, enter, learn
# and question mode on docs/example.dat, under its own Xvfb and openbox.
# Usage: scripts/screenshots.sh [PROGRAM]   (default: build/lexiprobe)
set -euo pipefail
root_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
app="${1:-$root_dir/build/lexiprobe}"
source "$root_dir/tests/e2e/driving.sh"
cp "$root_dir/docs/example.dat" "$WORK/example.dat"
start_program "$app"

# shot NAME: the main window with its frame, once two pictures in a row agree
shot() {
    local out="$root_dir/docs/screenshot-$1.png" previous="$WORK/previous.png"
    local deadline=$((SECONDS + 10))
    import -frame -window "$(xdotool search --onlyvisible --name '^Lexiprobe 2\.3:' | head -1)" "$previous"
    sleep 0.3
    import -frame -window "$(xdotool search --onlyvisible --name '^Lexiprobe 2\.3:' | head -1)" "$out"
    until [ "$(compare -metric AE "$out" "$previous" null: 2>&1 || true)" = "0" ]; do
        [ $SECONDS -le $deadline ] || fail "the window did not settle for $1"
        cp "$out" "$previous"
        sleep 0.3
        import -frame -window "$(xdotool search --onlyvisible --name '^Lexiprobe 2\.3:' | head -1)" "$out"
    done
    echo "docs/screenshot-$1.png"
}

press alt+l
answer_file_dialog '^Open$' "$WORK/example.dat"
wait_for_caption "Lexiprobe 2.3: example.dat"
shot idle

press alt+e # enter mode, on the first word; the scroll bar is two Tabs on
press Tab
xdotool key --clearmodifiers Tab Right Right
shot enter
xdotool key --clearmodifiers Escape

# Learn: two back from Enter in the rows.
press shift+Tab
xdotool key --clearmodifiers shift+Tab Return
shot learn
xdotool key --clearmodifiers Escape

# Question: priority 5, answers in the foreign language, not mixed.
press alt+q
focus_window '^Question$'
xdotool key --clearmodifiers Tab Tab space Return
wait_until_gone '^Question$' || fail "the Question dialog did not close"
press alt+a
xdotool type --delay 20 "la casa"
xdotool key --clearmodifiers Return
press Return
xdotool type --delay 20 "la Luna"
xdotool key --clearmodifiers Return
press Return
xdotool type --delay 20 "la ventana"
xdotool key --clearmodifiers Return
shot question

# A mistake, in a new run on every word: a wrong answer shows what was typed
# against what was expected, with "Count as Right" below.
press alt+e
press alt+q
focus_window '^Question$'
xdotool key --clearmodifiers Return
wait_until_gone '^Question$' || fail "the Question dialog did not close"
press alt+a
xdotool type --delay 20 "la messa"
xdotool key --clearmodifiers Return
shot mistake
