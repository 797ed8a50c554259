# Sourced by the end-to-end tests that drive the program: a private work
# folder as HOME, the X session with its window manager, the program started
# in it, and the ways a user answers its windows from the keyboard.
source "$(dirname "${BASH_SOURCE[0]}")/xsession.sh"

WORK=$(mktemp -d)
end_session() {
    stop_x
    rm -rf "$WORK"
}
trap end_session EXIT
# The file dialogs keep their settings under HOME: in the work folder, not the user's.
export HOME="$WORK" XDG_CONFIG_HOME="$WORK/.config" XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -m 700 "$WORK/runtime"

# two_word_files DATA: a sound word file, three.dat, and a damaged one,
# damaged.dat, copied from the fixtures folder DATA into the work folder,
# which `work` names.
two_word_files() {
    work="$WORK"
    cp "$1/three.dat" "$work/three.dat"
    cp "$1/three-extra-line-end.dat" "$work/damaged.dat"
}

# start_program APP [FILE_SIZE_LIMIT_BYTES]: starts the X session and the
# program and waits for its main window; MAIN is its id.
start_program() {
    start_x
    # A test may set up the X server first, in a function of that name.
    if declare -F before_program >/dev/null; then
        before_program
    fi
    if [ -n "${2:-}" ]; then
        prlimit --fsize="$2" -- "$1" &
    else
        "$1" &
    fi
    APP_PID=$!
    MAIN=$(wait_for_window '^Lexiprobe 2\.3:$' 10) || fail "the main window did not appear"
}

# press KEY: once the main window has the keyboard (back), KEY goes to it
press() {
    wait_active '^Lexiprobe 2\.3:'
    xdotool key --clearmodifiers "$1"
}

# focus_window TITLE_REGEX: waits for the window to appear and take the keyboard
focus_window() {
    wait_for_window "$1" 10 >/dev/null || fail "no window titled $1"
    wait_active "$1"
}

# answer_file_dialog TITLE_REGEX PATH: types PATH into the file dialog's name box
answer_file_dialog() {
    focus_window "$1"
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 20 "$2"
    xdotool key --clearmodifiers Return
    wait_until_gone "$1" || fail "the dialog $1 did not close"
}

# answer_message TITLE_REGEX KEY
answer_message() {
    focus_window "$1"
    xdotool key --clearmodifiers "$2"
    wait_until_gone "$1" || fail "the window $1 did not close"
}

# wait_for_caption CAPTION: until the main window has exactly that caption
wait_for_caption() {
    wait_for_window "^$(printf '%s' "$1" | sed 's/[.]/\\./g')\$" 10 >/dev/null ||
        fail "caption \"$1\" did not appear; windows: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' '|')"
}

# wait_for_outer_size WINDOW_ID SIZE WHAT: until the window, frame included, is SIZE
wait_for_outer_size() {
    local deadline=$((SECONDS + 10))
    until [ "$(outer_size "$1")" = "$2" ]; do
        [ $SECONDS -le $deadline ] || fail "$3 is $(outer_size "$1") outside, not $2"
        sleep 0.1
    done
}

# open_by_alt_l NAME: Alt+L (Load) opens NAME from the work folder into the
# running program.
open_by_alt_l() {
    press alt+l
    answer_file_dialog '^Open$' "$WORK/$1"
    wait_for_caption "Lexiprobe 2.3: $1"
}

# eventually FILE WHAT COMMAND...: runs COMMAND until it succeeds, for up to
# ten seconds (a save lands a moment after its key); then fails with WHAT
# and the first bytes of FILE.
eventually() {
    local file="$1" what="$2"
    shift 2
    local deadline=$((SECONDS + 10))
    until "$@"; do
        [ $SECONDS -le $deadline ] || {
            od -c "$file" | head -20 >&2
            fail "$what"
        }
        sleep 0.2
    done
}

# holds_records FILE RECORDS...: whether FILE holds exactly these records,
# each ended by CR LF.
holds_records() {
    local file="$1"
    shift
    printf '%s\r\n' "$@" | cmp -s - "$file"
}

# save_new_entry_and_quit NAME BYTES WHAT: after the OK of an added entry,
# back to idle mode, Save As NAME in the work folder, the file must hold
# exactly BYTES (printf's format), then Alt+X ends the program.
save_new_entry_and_quit() {
    press Escape # idle mode
    press alt+a
    answer_file_dialog '^Save As$' "$WORK/$1"
    wait_for_caption "Lexiprobe 2.3: $1"
    printf "$2" | cmp - "$WORK/$1" ||
        fail "the saved bytes are not $3: $(od -c "$WORK/$1")"
    press alt+x
    expect_exit_within 5 "Alt+X"
    echo "ok"
}
