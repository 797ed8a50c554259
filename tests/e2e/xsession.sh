# Sourced by the end-to-end tests: a private X server and helpers to watch
# the program's windows with xdotool.

start_x() {
    # Xvfb picks a free display itself and writes its number to the pipe, so
    # tests running side by side never share a server. Without -noreset the
    # server resets when the probe below disconnects, and a client connecting
    # in that moment is refused.
    local fifo n
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    XVFB_PID=$!
    n=$(timeout 10 head -n 1 "$fifo" || true)
    rm -f "$fifo"
    [ -n "$n" ] || { echo "Xvfb did not start" >&2; return 1; }
    export DISPLAY=":$n"
    for _ in $(seq 50); do
        xdpyinfo >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "Xvfb on $DISPLAY does not answer" >&2
    return 1
}

stop_x() {
    [ -n "${APP_PID:-}" ] && kill "$APP_PID" 2>/dev/null || true
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
}

# visible_window TITLE_REGEX: the id of a mapped window with that title, or nothing.
visible_window() {
    xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1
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
