#!/usr/bin/env bash
# Words in other scripts with real key events under a window manager: Greek
# typed into the foreign word and Russian into the first translation reach
# a UTF-8 word file after its byte order mark.
set -euo pipefail
app="$1"
source "$(dirname "$0")/driving.sh"
# The letters get key codes of their own before the program starts, as a
# Greek and a Russian keyboard give them: xdotool would otherwise lend a key
# code for each letter and take it back, and a letter the program reads
# after that is lost.
before_program() {
    local codes=(200 201 202 203 204 205 206 207 208 209 210)
    local letters=(Greek_kappa Greek_alpha Greek_lamda Greek_eta Greek_mu Greek_epsilonaccent
        Greek_rho Cyrillic_io Cyrillic_zhe Cyrillic_i Cyrillic_ka)
    local i
    for i in "${!codes[@]}"; do
        xmodmap -e "keycode ${codes[$i]} = ${letters[$i]}"
    done
}
start_program "$app"

press Return # "Enter" has the focus in idle mode
press Return # "Add" has the focus in enter mode
xdotool type --delay 50 'καλημέρα'
xdotool key Tab
xdotool type --delay 50 'ёжик'
xdotool key Return # OK

save_new_entry_and_quit greek.dat '\357\273\2775,"καλημέρα","ёжик","","","","",""\r\n' \
    "the typed words in UTF-8"
