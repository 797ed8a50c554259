#!/usr/bin/env bash
# A list in Serbian Latin letters, its locale written as desktop translations
# write it (sr@latin), opened from the command line, sorted in enter mode and
# saved: c, č, ć come in that order, then s, š and z, ž, as Serbian sorts them,
# not beside each other as the generic order puts them.
set -euo pipefail
app="$1"
data="$2"
source "$(dirname "$0")/driving.sh"
work="$WORK"
cp "$data/formats/serbian-latin.kvtml" "$work/animals.kvtml"

start_x
(cd "$work" && exec "$app" animals.kvtml) &
APP_PID=$!
# What came in is told in a box that Enter closes.
answer_message '^Lexiprobe 2\.3$' Return
wait_for_caption "Lexiprobe 2.3: "

press alt+e # Enter
press alt+s # Sort
press Escape # idle mode
press alt+a
answer_file_dialog '^Save As$' "$work/animals.dat"
wait_for_caption "Lexiprobe 2.3: animals.dat"
expected=$(mktemp)
printf '\357\273\277' >"$expected"
for pair in cvrčak:cricket čaplja:heron ćuk:owl salamander:salamander slon:elephant \
    svitac:firefly školjka:shell zebra:zebra žaba:frog žirafa:giraffe; do
    printf '5,"%s","%s","","","","",""\r\n' "${pair%%:*}" "${pair#*:}" >>"$expected"
done
cmp "$expected" "$work/animals.dat" || fail "the list is not in Serbian order: $(cut -d, -f2 "$work/animals.dat" | tr '\r\n' '  ')"
press alt+x
expect_exit_within 5 "Alt+X"
echo "ok"
