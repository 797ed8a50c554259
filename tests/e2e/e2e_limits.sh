#!/usr/bin/env bash
# Under a file size limit of 300 bytes: the file dialog's own settings (about
# 500 bytes, written when it closes) pass it before any save, and so does a
# save of a longer list, which is reported as a full disk while the old file
# stays. The program goes on through both.
set -euo pipefail
app="$1"
source "$(dirname "$0")/driving.sh"
work="$WORK"
for i in $(seq 100); do
    printf '5,"palabra %d","word %d","","","","",""\r\n' "$i" "$i"
done >"$work/long.dat"
printf 'old\r\n' >"$work/target.dat"

start_program "$app" 300

# Opened and cancelled: the dialog writes its settings as it closes.
press alt+l
focus_window '^Open$'
xdotool key --clearmodifiers Escape
wait_until_gone '^Open$' || fail "the Open dialog did not close"
wait_active '^Lexiprobe 2\.3:$'
kill -0 "$APP_PID" 2>/dev/null || fail "the program ended when the dialog wrote its settings"
conf="$WORK/.config/QtProject.conf"
[ ! -s "$conf" ] || [ "$(stat -c %s "$conf")" -le 300 ] || fail "the settings passed the limit"

press alt+l
answer_file_dialog '^Open$' "$work/long.dat"
wait_for_window '^Lexiprobe 2\.3: long\.dat$' 10 >/dev/null || fail "long.dat was not loaded"

# About 4 KB into a file the limit holds at 300 bytes: "Disk is full. Continue?"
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
