#!/usr/bin/env bash
# The command line of the real program: --version, --help and --help-all
# (which adds Qt's own options) answer without a display, two files are
# refused, and a word file named on the command line (relative to the current
# folder) opens once the start-up notice has gone.
# A damaged one brings the Disk Error box over the main window, as Load does.
set -euo pipefail
app="$1"
data="$2"
source "$(dirname "$0")/driving.sh"
two_word_files "$data"

version=$(env -u DISPLAY -u WAYLAND_DISPLAY "$app" --version) || fail "--version failed"
[ "$(head -n 1 <<<"$version")" = "Lexiprobe 2.3" ] || fail "--version printed \"$version\""
grep -q '^License GPL-3.0-or-later: ' <<<"$version" || fail "--version names no licence: $version"
help=$(env -u DISPLAY -u WAYLAND_DISPLAY "$app" --help) || fail "--help failed"
grep -q '^Usage: .*lexiprobe \[options\] \[FILE\]$' <<<"$help" || fail "--help has no usage line: $help"
grep -q '^  FILE ' <<<"$help" || fail "--help does not describe FILE: $help"
# --help promises Qt's options under --help-all, which keeps that promise.
grep -q -- '--help-all' <<<"$help" || fail "--help does not name --help-all: $help"
help_all=$(env -u DISPLAY -u WAYLAND_DISPLAY "$app" --help-all) || fail "--help-all failed"
grep -q '^  FILE ' <<<"$help_all" || fail "--help-all does not describe FILE: $help_all"
for option in "style <style>" "platform <name[:options]>" "geometry <geometry>" reverse; do
    grep -qF -- "  --$option  " <<<"$help_all" || fail "--help-all does not list --$option: $help_all"
    ! grep -q -- "--${option%% *}" <<<"$help" || fail "--help lists Qt's --$option"
done
status=0
refusal=$("$app" "$work/three.dat" "$work/damaged.dat" 2>&1 >/dev/null) || status=$?
[ "$status" -eq 2 ] || fail "two files ended with status $status, not 2"
grep -q 'only one FILE' <<<"$refusal" || fail "two files were refused without saying why: $refusal"

start_x

# A name relative to the current folder; no caption but the file's own after
# the notice, and nothing to save on leaving.
(cd "$work" && exec "$app" three.dat) &
APP_PID=$!
wait_for_window '^About$' 5 >/dev/null || fail "the start-up notice did not appear"
wait_for_caption "Lexiprobe 2.3: three.dat"
[ -z "$(visible_window '^About$')" ] || fail "the notice is still open"
press alt+x
expect_exit_within 5 "Alt+X"

# A name that is not UTF-8 (Latin-1, as old archives hold) opens by its
# bytes; the caption shows the byte it cannot read as the replacement sign.
latin1=$(printf 'caf\351.dat')
cp "$data/three.dat" "$work/$latin1"
"$app" "$work/$latin1" &
APP_PID=$!
wait_for_caption "Lexiprobe 2.3: caf$(printf '\357\277\275').dat"
press alt+x
expect_exit_within 5 "Alt+X"

# A damaged file: the Disk Error box stands over the shown main window, and
# then the list is empty and tied to no file.
"$app" "$work/damaged.dat" &
APP_PID=$!
box=$(wait_for_window '^Disk Error$' 10) || fail "no Disk Error box for the damaged file"
main=$(visible_window '^Lexiprobe 2\.3:')
[ -n "$main" ] || fail "the Disk Error box came without the main window"
owner=$(xprop -id "$box" WM_TRANSIENT_FOR | sed -n 's/.*window id # //p')
[ -n "$owner" ] && [ $((owner)) -eq "$main" ] || fail "the Disk Error box does not belong to the main window"
answer_message '^Disk Error$' Return
wait_for_caption "Lexiprobe 2.3: "
press alt+x
expect_exit_within 5 "Alt+X"
echo "ok"
