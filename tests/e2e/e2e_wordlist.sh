#!/usr/bin/env bash
# The keys of a desktop program and the word list, by keyboard alone: the
# file named at start comes with the window; Ctrl+F opens the word list with
# the keyboard in its search box; Enter on the entry found shows it in enter
# mode; it is deleted, Ctrl+S saves and Ctrl+Q leaves; after a restart Open
# Recent offers the file and opens it; there a word is fixed in the word
# list (F2, the new word, Enter) and Ctrl+S in that window saves it. The
# saved bytes are compared. Last, phrases holding U+2028 and U+2029 taken
# back unchanged by F2 and Enter in the word list leave the list saved and
# the file byte for byte as it was.
set -euo pipefail
app="$1"
data="$2"
source "$(dirname "$0")/driving.sh"

cp "$data/three.dat" "$WORK/three.dat"
start_x
"$app" "$WORK/three.dat" &
APP_PID=$!
wait_for_caption "Lexiprobe 2.3: three.dat"

press ctrl+f
focus_window '^Word List'
xdotool type --delay 20 "PERRO" # case does not count
xdotool key --clearmodifiers Return
wait_active '^Lexiprobe 2\.3: three\.dat$'

# Enter mode on "perro": Delete, Yes; Ctrl+S does nothing there (Save is
# an idle mode command); Esc (OK) back to idle mode, then Ctrl+S over the file.
xdotool key --clearmodifiers alt+d
answer_message '^Lexiprobe 2\.3$' alt+y
press ctrl+s
sleep 0.5
cmp -s "$data/three.dat" "$WORK/three.dat" || fail "Ctrl+S saved in enter mode"
press Escape # OK: idle mode
sleep 0.5
press ctrl+s
# saved_less_perro [OLD NEW]: whether three.dat was saved less its second
# record (perro, two lines of phrases), with the text OLD made NEW.
saved_less_perro() {
    python3 - "$data/three.dat" "$WORK/three.dat" "${1:-}" "${2:-}" <<'PY'
import sys
old = open(sys.argv[1], 'rb').read()
new = open(sys.argv[2], 'rb').read()
start = old.index(b'3,"perro"')
end = old.index(b'\r\n', old.index(b'two lines')) + 2
less_perro = old[:start] + old[end:]
if sys.argv[3]:
    less_perro = less_perro.replace(sys.argv[3].encode(), sys.argv[4].encode())
sys.exit(0 if new == less_perro else 1)
PY
}
eventually "$WORK/three.dat" "the saved file is not three.dat less perro" saved_less_perro
press ctrl+q
expect_exit_within 5 "Ctrl+Q"

# A restart: Open Recent lists the file first.
"$app" &
APP_PID=$!
wait_for_window '^Lexiprobe 2\.3:$' 10 >/dev/null || fail "no main window after the restart"
press alt+f
xdotool key --clearmodifiers r 1
wait_for_caption "Lexiprobe 2.3: three.dat"

# A word fixed where it is found: Ctrl+F, Down into the table (on the first
# entry's number), F2 edits its foreign word; Enter takes it, and Ctrl+S in
# the word list saves the list, now unsaved.
press ctrl+f
focus_window '^Word List'
xdotool key --clearmodifiers Down F2 ctrl+a
xdotool type --delay 20 "la casa"
xdotool key --clearmodifiers Return
sleep 0.3
xdotool key --clearmodifiers ctrl+s
eventually "$WORK/three.dat" "the word fixed in the word list was not saved" \
    saved_less_perro '"casa"' '"la casa"'
xdotool key --clearmodifiers ctrl+q
expect_exit_within 5 "Ctrl+Q"

# A UTF-8 word file whose phrases hold a line and a paragraph separator.
python3 - "$WORK/separators.dat" <<'PY'
import sys
entry = '3,"la pera","pear","","","","","una pera\u2028a pear\u2029una"\r\n'
open(sys.argv[1], 'wb').write(b'\xef\xbb\xbf' + entry.encode('utf-8'))
PY
cp "$WORK/separators.dat" "$WORK/separators.orig"

# F2 and Enter on the phrases: the list stays saved, so Ctrl+Q leaves at
# once (an unsaved list would ask first).
"$app" "$WORK/separators.dat" &
APP_PID=$!
wait_for_caption "Lexiprobe 2.3: separators.dat"
press ctrl+f
focus_window '^Word List'
xdotool key --clearmodifiers Down End F2
sleep 0.3
xdotool key --clearmodifiers Return
sleep 0.3
xdotool key --clearmodifiers ctrl+q
expect_exit_within 5 "Ctrl+Q after an unchanged edit in the word list"
cmp "$WORK/separators.orig" "$WORK/separators.dat" || fail "the word list changed the phrases"

echo "ok"
