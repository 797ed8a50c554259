# Sourced by the end-to-end tests: a private X server with a window manager,
# as every user has one, and helpers to watch the program's windows with
# xdotool. Under the window manager a new window takes the keyboard and, when
# it closes, the keyboard goes back to the window that had it before; the tests
# wait for that (wait_active) instead of forcing the focus.

# XVFB_SCREEN sets the screen's size and depth (1280x1024x24 unless set).
start_x() {
    # Xvfb picks a free display itself and writes its number to the pipe, so
    # tests running side by side never share a server. Without -noreset the
    # server resets when the probe below disconnects, and a client connecting
    # in that moment is refused.
    local fifo n
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -noreset -screen 0 "${XVFB_SCREEN:-1280x1024x24}" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    XVFB_PID=$!
    n=$(timeout 10 head -n 1 "$fifo" || true)
    rm -f "$fifo"
    [ -n "$n" ] || { echo "Xvfb did not start" >&2; return 1; }
    export DISPLAY=":$n"
    local answered=
    for _ in $(seq 50); do
        xdpyinfo >/dev/null 2>&1 && { answered=1; break; }
        sleep 0.1
    done
    [ -n "$answered" ] || { echo "Xvfb on $DISPLAY does not answer" >&2; return 1; }
    start_wm
}

# start_wm: openbox with a configuration of its own and private home and XDG
# folders, so neither the user's settings nor another test's files reach it.
start_wm() {
    WM_DIR=$(mktemp -d)
    mkdir -p "$WM_DIR/config" "$WM_DIR/cache" "$WM_DIR/data"
    mkdir -m 700 "$WM_DIR/runtime"
    # New windows take the keyboard, a closing one hands it back to the last
    # focused, and no key or button is bound, so every keystroke reaches the
    # program.
    cat >"$WM_DIR/rc.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus>
    <focusNew>yes</focusNew>
    <followMouse>no</followMouse>
    <focusLast>yes</focusLast>
  </focus>
  <placement>
    <policy>Smart</policy>
    <center>yes</center>
  </placement>
  <desktops>
    <number>1</number>
  </desktops>
  <keyboard></keyboard>
  <mouse></mouse>
</openbox_config>
XML
    HOME="$WM_DIR" XDG_CONFIG_HOME="$WM_DIR/config" XDG_CACHE_HOME="$WM_DIR/cache" \
        XDG_DATA_HOME="$WM_DIR/data" XDG_RUNTIME_DIR="$WM_DIR/runtime" \
        openbox --sm-disable --config-file "$WM_DIR/rc.xml" >"$WM_DIR/openbox.log" 2>&1 &
    WM_PID=$!
    # Openbox names its check window on the root only once it has taken over
    # the screen; from then on it manages every new window.
    local check
    for _ in $(seq 100); do
        kill -0 "$WM_PID" 2>/dev/null || { echo "openbox ended: $(cat "$WM_DIR/openbox.log")" >&2; return 1; }
        check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p')
        if [ -n "$check" ] && xprop -id "$check" _NET_WM_NAME 2>/dev/null | grep -q '"Openbox"'; then
            return 0
        fi
        sleep 0.1
    done
    echo "openbox on $DISPLAY does not manage windows" >&2
    return 1
}

stop_x() {
    [ -n "${APP_PID:-}" ] && kill "$APP_PID" 2>/dev/null || true
    [ -n "${WM_PID:-}" ] && kill "$WM_PID" 2>/dev/null || true
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
    [ -n "${WM_PID:-}" ] && wait "$WM_PID" 2>/dev/null || true
    [ -n "${WM_DIR:-}" ] && rm -rf "$WM_DIR" || true
}

# visible_window TITLE_REGEX: the id of a mapped window with that title, or
# nothing (xdotool's failure when there is none must not end a caller under
# set -e).
visible_window() {
    { xdotool search --onlyvisible --name "$1" 2>/dev/null || true; } | head -n 1
}

# wait_for_window TITLE_REGEX SECONDS
wait_for_window() {
    local deadline=$((SECONDS + $2))
    while [ $SECONDS -le $deadline ]; do
        local id
        id=$(visible_window "$1")
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

# active_window_name: the title of the window that has the keyboard, or nothing
active_window_name() {
    xdotool getactivewindow getwindowname 2>/dev/null || true
}

# wait_active TITLE_REGEX [SECONDS]: waits until the window manager has given
# the keyboard to a window with that title
wait_active() {
    local deadline=$((SECONDS + ${2:-10})) name=
    while [ $SECONDS -le $deadline ]; do
        name=$(active_window_name)
        [[ $name =~ $1 ]] && return 0
        sleep 0.1
    done
    fail "the active window is \"$name\", not one titled $1"
}

# wait_until_gone TITLE_REGEX [SECONDS]: waits until no mapped window has that title
wait_until_gone() {
    local deadline=$((SECONDS + ${2:-10}))
    while [ $SECONDS -le $deadline ]; do
        [ -z "$(visible_window "$1")" ] && return 0
        sleep 0.1
    done
    return 1
}

# expect_exit_within SECONDS WHAT: the program must end by then, with status 0
expect_exit_within() {
    local deadline=$((SECONDS + $1)) status=0
    while kill -0 "$APP_PID" 2>/dev/null; do
        [ $SECONDS -le $deadline ] || fail "$2 did not end the program"
        sleep 0.1
    done
    wait "$APP_PID" || status=$?
    APP_PID=
    [ "$status" -eq 0 ] || fail "exit status $status"
}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# client_size WINDOW_ID: the window's inner size, "WxH"
client_size() {
    xwininfo -id "$1" | awk '/^  Width:/ {w=$2} /^  Height:/ {h=$2} END {print w "x" h}'
}

# outer_size WINDOW_ID: the size with the frame the window manager draws, "WxH"
outer_size() {
    local inner extents
    inner=$(client_size "$1")
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ' ')
    [ -n "$extents" ] || extents=0,0,0,0
    IFS=, read -r left right top bottom <<<"$extents"
    echo "$(( ${inner%x*} + left + right ))x$(( ${inner#*x} + top + bottom ))"
}

# twips_to_pixels TWIPS: whole pixels at the program's 96 dots per inch
twips_to_pixels() {
    awk -v t="$1" 'BEGIN { printf "%d", t * 96 / 1440 + 0.5 }'
}

# wait_for_size WINDOW_ID SIZE [SECONDS]: until the window's inner size is SIZE
wait_for_size() {
    local deadline=$((SECONDS + ${3:-10})) now=
    while [ $SECONDS -le $deadline ]; do
        now=$(client_size "$1")
        [ "$now" = "$2" ] && return 0
        sleep 0.1
    done
    fail "the window is $now, not $2"
}
