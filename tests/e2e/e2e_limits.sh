#!/usr/bin/env bash
# Under a file size limit of 1 KB (ulimit -f 2), for the program and for the
# file dialog writing its own settings: a save that would pass the limit is
# reported as a full disk, the old file stays, and the program goes on.
set -euo pipefail
app="$1"
source "$(dirname "$0")/driving.sh"
work="$WORK"
for i in $(seq 100); do
    printf '5,"palabra %d","word %d","","","","",""\r\n' "$i" "$i"
done >"$work/long.dat"
printf 'old\r\n' >"$work/target.dat"

start_program "$app" 2

press alt+l
answer_file_dialog '^Open$' "$work/long.dat"
wait_for_window '^Lexiprobe 2\.3: long\.dat$' 10 >/dev/null || fail "long.dat was not loaded"

# About 4 KB into a file the limit holds at 1 KB: "Disk is full. Continue?"
press alt+a
answer_file_dialog '^Save As$' "$work/target.dat"
answer_message '^Lexiprobe 2\.3$' alt+y # overwrite
answer_message '^Disk Error$' Escape
wait_for_window '^Lexiprobe 2\.3: $' 10 >/dev/null || fail "the failed save did not detach the list"
kill -0 "$APP_PID" 2>/dev/null || fail "the program ended under the file size limit"
[ "$(cat "$work/target.dat")" = "$(printf 'old\r\n')" ] || fail "the old file was changed"
[ "$(ls -A "$work" | grep -c '^\.target')" -eq 0 ] || fail "a stray file was left: $(ls -A "$work")"

# The words are unsaved now: leaving asks.
press alt+x
answer_message '^Lexiprobe 2\.3$' alt+y
expect_exit_within 5 "leaving"
echo "ok"
