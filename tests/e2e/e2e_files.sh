#!/usr/bin/env bash
# The file commands through the real dialogs under a private X server: load a
# word file written elsewhere, save one priority and then the whole list under
# other names and compare the bytes, start anew, fail to save into a missing
# folder and to load a damaged file and a pipe (the Disk Error box), and leave;
# then start again after a save cut off, and take the old words back; and
# again after the file was replaced by a newer one, which stays as it is.
# Every Load starts from an empty list, where Alt+L belongs to Load alone.
set -euo pipefail
app="$1"
data="$2"
source "$(dirname "$0")/driving.sh"
two_word_files "$data"
start_program "$app"
main="$MAIN"

# Load a word file the program did not write.
press alt+l
answer_file_dialog '^Open$' "$work/three.dat"
wait_for_caption "Lexiprobe 2.3: three.dat"

# Save the words of priority 1 (the first with words) to a file of their own,
# keeping them in the list (No is the default of the removal question).
press alt+p
focus_window '^Priorities$'
xdotool key --clearmodifiers Return # OK; the dialog stays open while the file is saved
answer_file_dialog '^Save As$' "$work/priority1.dat"
answer_message '^Lexiprobe 2\.3$' Return
wait_until_gone '^Priorities$' || fail "the Priorities dialog did not close"
# The message box and the Priorities dialog under it close at once; the
# keyboard must come back to the main window all the same.
wait_active '^Lexiprobe 2\.3: three\.dat$'
printf '1,"\351t\351","summer","","","","",""\r\n' | cmp - "$work/priority1.dat" ||
    fail "the priority file does not hold the one word of priority 1"

# Save it under another name: the bytes must be the same.
press alt+a
answer_file_dialog '^Save As$' "$work/copy.dat"
wait_for_caption "Lexiprobe 2.3: copy.dat"
cmp "$work/three.dat" "$work/copy.dat" || fail "the saved copy differs from the loaded file"

# A saved list is cleared by New without a question.
press alt+n
wait_for_caption "Lexiprobe 2.3: "
[ -z "$(visible_window '^Lexiprobe 2\.3$')" ] || fail "New asked a question about a saved list"

# A folder that does not exist: the Disk Error box, and the words stay in
# memory, unsaved, so New asks before it drops them.
press alt+l
answer_file_dialog '^Open$' "$work/three.dat"
wait_for_caption "Lexiprobe 2.3: three.dat"
press alt+a
answer_file_dialog '^Save As$' "$work/missing/words.dat"
answer_message '^Disk Error$' Return
wait_for_caption "Lexiprobe 2.3: "
[ ! -e "$work/missing" ] || fail "the missing folder was made"
press alt+n
answer_message '^Lexiprobe 2\.3$' alt+y

# A damaged file: the Disk Error box, then an empty list without a file.
press alt+l
answer_file_dialog '^Open$' "$work/damaged.dat"
answer_message '^Disk Error$' Return
wait_for_caption "Lexiprobe 2.3: "

# A pipe nobody writes to: refused at once, the window never waits on it.
# (Nothing to save after the damaged load: Load asks no question.)
mkfifo "$work/pipe.dat"
press alt+l
answer_file_dialog '^Open$' "$work/pipe.dat"
answer_message '^Disk Error$' Return
wait_for_caption "Lexiprobe 2.3: "
[ -p "$work/pipe.dat" ] || fail "the pipe was replaced"

# Leaving asks nothing: the failed loads left nothing unsaved.
press alt+x
expect_exit_within 5 "Alt+X"
cmp "$data/three.dat" "$work/three.dat" || fail "the loaded file was changed"

# A save written in place that was cut off leaves a damaged file and, in the
# state folder, the record of its old contents (here as an older version
# wrote it). The next start says so. Esc there changes nothing: the file,
# the record and the copies stay, and the start after asks again. Yes (the
# default) keeps the copy of the damaged file, puts the old words back and
# opens the file.
state="$HOME/.local/state/lexiprobe"
mkdir -p "$state"
printf '5,"cut off' >"$work/cut.dat"
hex() { printf '%s' "$1" | od -An -tx1 | tr -d ' \n'; }
sha() { sha256sum | cut -d' ' -f1; }
{
    printf 'Lexiprobe unfinished save 1\n'
    printf 'file %s\n' "$(hex "$work/cut.dat")"
    printf 'device %s\ninode %s\n' "$(stat -c %d "$work/cut.dat")" "$(stat -c %i "$work/cut.dat")"
    printf 'old %s %s\n' "$(stat -c %s "$data/three.dat")" "$(sha <"$data/three.dat")"
    printf 'new 3 %s\n\n' "$(printf 'new' | sha)"
    cat "$data/three.dat"
} >"$state/unfinished-save-e2e001"
"$app" &
APP_PID=$!
answer_message '^Lexiprobe 2\.3$' Escape
wait_for_window '^Lexiprobe 2\.3: ?$' 10 >/dev/null || fail "Esc opened a list"
printf '5,"cut off' | cmp - "$work/cut.dat" || fail "Esc changed the damaged file"
printf '5,"cut off' | cmp - "$work/cut (damaged).dat" || fail "Esc lost the damaged file's copy"
cmp "$data/three.dat" "$work/cut (before cut-off save).dat" || fail "Esc lost the old words' copy"
[ -e "$state/unfinished-save-e2e001" ] || fail "Esc removed the record of the cut-off save"
press alt+x
expect_exit_within 5 "Alt+X"
"$app" &
APP_PID=$!
answer_message '^Lexiprobe 2\.3$' Return
wait_for_caption "Lexiprobe 2.3: cut.dat"
cmp "$data/three.dat" "$work/cut.dat" || fail "the old words were not put back"
printf '5,"cut off' | cmp - "$work/cut (damaged).dat" || fail "the damaged file was not copied"
[ ! -e "$work/cut (damaged 2).dat" ] || fail "the question asked again made a second copy"
[ ! -e "$work/cut (before cut-off save).dat" ] || fail "the old words' copy stayed after Yes"
[ -z "$(ls -A "$state")" ] || fail "the record of the cut-off save stayed"
press alt+x
expect_exit_within 5 "Alt+X"

# The same, but before the next start the file was replaced by a newer one
# (a backup put back: a new file renamed over it). Enter on the next start's
# message leaves the newer file as it is; the old words go into a copy.
new='5,"new","","","","","",""\r\n'
{ printf "$new" | head -c 10; tail -c +11 "$data/three.dat"; } >"$work/restored.dat" # as a kill leaves it
{
    printf 'Lexiprobe unfinished save 2\n'
    printf 'file %s\n' "$(hex "$work/restored.dat")"
    printf 'device %s\ninode %s\n' "$(stat -c %d "$work/restored.dat")" "$(stat -c %i "$work/restored.dat")"
    printf 'old %s %s\n' "$(stat -c %s "$data/three.dat")" "$(sha <"$data/three.dat")"
    printf 'new %s %s\n\n' "$(printf "$new" | wc -c)" "$(printf "$new" | sha)"
    cat "$data/three.dat"
    printf "$new"
} >"$state/unfinished-save-e2e002"
cp "$data/two.dat" "$work/newer.tmp"
mv "$work/newer.tmp" "$work/restored.dat"
"$app" &
APP_PID=$!
answer_message '^Lexiprobe 2\.3$' Return
wait_for_window '^Lexiprobe 2\.3: ?$' 10 >/dev/null || fail "the main window did not stay empty"
cmp "$data/two.dat" "$work/restored.dat" || fail "the newer file was written over"
cmp "$data/three.dat" "$work/restored (before cut-off save).dat" ||
    fail "the old words were not kept in a copy"
[ -z "$(ls -A "$state")" ] || fail "the record of the cut-off save stayed"
press alt+x
expect_exit_within 5 "Alt+X"
echo "ok"
