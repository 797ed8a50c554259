#!/usr/bin/env bash
# The real program under a private X server and window manager: the start-up
# notice comes first, the main window about three seconds later and takes the
# keyboard, and Alt+X ends the program.
set -euo pipefail
app="$1"
source "$(dirname "$0")/xsession.sh"
trap stop_x EXIT
start_x

start=$(date +%s%N)
"$app" &
APP_PID=$!

wait_for_window '^About$' 3 >/dev/null || fail "the start-up notice did not appear"
[ -z "$(visible_window '^Lexiprobe 2\.3:$')" ] || fail "the main window came before the notice ended"

wait_for_window '^Lexiprobe 2\.3:$' 8 >/dev/null || fail "the main window did not appear"
elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
echo "main window after ${elapsed_ms} ms"
[ "$elapsed_ms" -ge 2500 ] || fail "the main window came after only ${elapsed_ms} ms"
[ -z "$(visible_window '^About$')" ] || fail "the notice is still open"

wait_active '^Lexiprobe 2\.3:$'
xdotool key --clearmodifiers alt+x
expect_exit_within 5 "Alt+X"
