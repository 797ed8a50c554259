#!/usr/bin/env bash
# File > Import… and File > Export… through the real menus and dialogs: a
# Parley file with nested lessons comes in as a list tied to no file (a box
# tells what came in), goes out
# as CSV (compared byte for byte) and as KVTML with its languages (one of
# them chosen in File > Languages…), each export told in a box, and leaving
# asks about the words no word file holds yet. The file comes from a shared
# folder of lists: the dialogs of exports and word files propose the user's
# documents folder, never that one.
set -euo pipefail
app="$1"
data="$2"
source "$(dirname "$0")/driving.sh"
work="$WORK"
mkdir -p "$work/shared/kvtml" "$work/Documents"
cp "$data/formats/parley.kvtml" "$work/shared/kvtml/travel.kvtml"
start_program "$app"

# Import: the File menu, then its I.
press alt+f
xdotool key --clearmodifiers i
answer_file_dialog '^Import$' "$work/shared/kvtml/travel.kvtml"
# What came in is told in a box that Enter closes.
answer_message '^Lexiprobe 2\.3$' Return
wait_for_caption "Lexiprobe 2.3: "

# Export as proposed: the list's name as KVTML, in the documents folder.
# The File menu, then its E.
press alt+f
xdotool key --clearmodifiers e
focus_window '^Export$'
xdotool key --clearmodifiers Return
answer_message '^Lexiprobe 2\.3$' Return
[ -s "$work/Documents/travel.kvtml" ] || fail "the proposed export is not in the documents folder"
[ "$(grep -c '<entry id="[0-9]*">' "$work/Documents/travel.kvtml")" = 4 ] ||
    fail "the proposed export does not hold the four entries"
grep -q '<title>Travel</title>' "$work/Documents/travel.kvtml" || fail "the imported title was not kept"

# Export as CSV; the ending picks the format.
press alt+f
xdotool key --clearmodifiers e
answer_file_dialog '^Export$' "$work/travel.csv"
answer_message '^Lexiprobe 2\.3$' Return
printf '\357\273\277Foreign word,Translation 1,Translation 2,Translation 3,Translation 4,Translation 5,Phrases,Priority\r\n' >"$work/expected.csv"
printf "l'h\303\264tel,,das Hotel,,,,,5\r\n" >>"$work/expected.csv"
printf "le billet,the ticket,die Fahrkarte,,,,ce qu'on ach\303\250te pour voyager,2\r\n" >>"$work/expected.csv"
printf 'la gare,the station,der Bahnhof,,,,"f.\r\nJe vais \303\240 la gare.\r\nTranslation 1, example: I am going to the station.\r\nTranslation 2, comment: m.",4\r\n' >>"$work/expected.csv"
printf 'la valise,the suitcase,,,,,,5\r\n' >>"$work/expected.csv"
for _ in $(seq 50); do [ -s "$work/travel.csv" ] && break; sleep 0.1; done
cmp "$work/expected.csv" "$work/travel.csv" || fail "the exported CSV differs: $(od -c "$work/travel.csv" | head -20)"

# File > Languages…: the second language (English in the file) becomes
# Polish, typed by its name; Tab leaves the box, Enter is OK.
press alt+f
xdotool key --clearmodifiers g
focus_window '^Languages$'
xdotool key --clearmodifiers alt+1 ctrl+a
xdotool type --delay 30 Polish
xdotool key --clearmodifiers Tab
answer_message '^Languages$' Return

# Export as KVTML: the languages are the file's, and the one chosen.
press alt+f
xdotool key --clearmodifiers e
answer_file_dialog '^Export$' "$work/again.kvtml"
answer_message '^Lexiprobe 2\.3$' Return
for _ in $(seq 50); do [ -s "$work/again.kvtml" ] && break; sleep 0.1; done
[ "$(grep -c '<entry id="[0-9]*">' "$work/again.kvtml")" = 4 ] ||
    fail "the exported KVTML does not hold the four entries"
grep -q '<text>der Bahnhof</text>' "$work/again.kvtml" || fail "a translation is missing"
tr -d ' \n' <"$work/again.kvtml" >"$work/flat.kvtml"
for language in '<name>French</name><locale>fr</locale>' '<name>Polish</name><locale>pl</locale>' \
    '<name>German</name><locale>de</locale>'; do
    grep -qF "$language" "$work/flat.kvtml" || fail "the exported KVTML lacks $language"
done

# The caption still names no file: the imported words are unsaved, and
# leaving asks; No stays.
wait_for_caption "Lexiprobe 2.3: "
press alt+x
answer_message '^Lexiprobe 2\.3$' alt+n
# Save As proposes the imported name as a word file in the documents
# folder, not in the shared one.
press alt+a
focus_window '^Save As$'
xdotool key --clearmodifiers Return
wait_for_caption "Lexiprobe 2.3: travel.dat"
[ -s "$work/Documents/travel.dat" ] || fail "Save As did not propose the documents folder"
[ ! -e "$work/shared/kvtml/travel.dat" ] || fail "Save As wrote into the shared folder"
press alt+x
expect_exit_within 5 "Alt+X"
cmp "$data/formats/parley.kvtml" "$work/shared/kvtml/travel.kvtml" || fail "the imported file was changed"
echo "ok"
