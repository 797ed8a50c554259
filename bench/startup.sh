#!/usr/bin/env bash
# Start-up figures of the real program under a private X server with openbox:
# the CPU time its first window costs beside that of a bare Qt window showing
# one label, started in turn in the same run; how long from launch until the
# start-up notice is on screen, how much memory the program takes at its
# peak, and how long a file of 32767 words named on the command line takes to
# open once the 3000 ms notice has gone.
#
#   bench/startup.sh [PROGRAM [RUNS]]     (default build/lexiprobe, 10 runs)
#
# The bare window is build/bench/lexiprobe_bare_window (built with the
# benchmarks); LEXIPROBE_BENCH_BARE names another.
#
# Environment: LEXIPROBE_BENCH_DISPLAY=:93 runs the X server on that display
# (default: a free one); LEXIPROBE_BENCH_WM=none leaves the window manager out.
#
# Times come from the X server's own reports, not from polling: xev watches
# the root window, and a window counts as on screen when the window manager
# maps its frame (or, without one, when it is mapped); xprop follows the
# title of each window the program makes. Peak memory is VmHWM of the
# program's own process, read just before it is ended.
set -euo pipefail
export LC_ALL=C # EPOCHREALTIME with a decimal point
root_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
app=$(realpath "${1:-$root_dir/build/lexiprobe}")
runs=${2:-10}
bare=$(realpath "${LEXIPROBE_BENCH_BARE:-$root_dir/build/bench/lexiprobe_bare_window}")
[ -x "$app" ] || { echo "no program at $app (build it first: scripts/run or cmake)" >&2; exit 2; }
[ -x "$bare" ] || {
    echo "no bare Qt window at $bare (build it: cmake --build build --target lexiprobe_bare_window)" >&2
    exit 2
}
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "RUNS must be a positive number, not $runs" >&2; exit 2; }
for tool in Xvfb xev xprop xdpyinfo; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (packages xvfb, x11-utils)" >&2; exit 2; }
done

source "$root_dir/tests/e2e/xsession.sh" # start_wm, stop_x, fail

WORK=$(mktemp -d)
WATCH_PID=
end_bench() {
    [ -n "$WATCH_PID" ] && kill "$WATCH_PID" 2>/dev/null || true
    stop_x
    rm -rf "$WORK"
}
trap end_bench EXIT
export XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# What the program keeps between runs (the tall scripts' measurements)
# starts empty: the first start makes it, as on a machine whose fonts changed.
export XDG_CACHE_HOME="$WORK/cache"

start_server() {
    if [ -n "${LEXIPROBE_BENCH_DISPLAY:-}" ]; then
        Xvfb "$LEXIPROBE_BENCH_DISPLAY" -noreset -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
        XVFB_PID=$!
        export DISPLAY="$LEXIPROBE_BENCH_DISPLAY"
    else
        local fifo n
        fifo="$WORK/displayfd"
        mkfifo "$fifo"
        Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
        XVFB_PID=$!
        n=$(timeout 10 head -n 1 "$fifo" || true)
        [ -n "$n" ] || fail "Xvfb did not start"
        export DISPLAY=":$n"
    fi
    for _ in $(seq 50); do
        xdpyinfo >/dev/null 2>&1 && break
        kill -0 "$XVFB_PID" 2>/dev/null || fail "Xvfb on $DISPLAY ended (display taken?)"
        sleep 0.1
    done
    xdpyinfo >/dev/null 2>&1 || fail "Xvfb on $DISPLAY does not answer"
    if [ "${LEXIPROBE_BENCH_WM:-openbox}" != none ]; then
        start_wm
    fi
}

# A full list in the word file format: 32767 records of realistic length
# (about 200 bytes each, Windows-1252, a two-line phrase), as the benchmarks use.
write_word_file() {
    awk 'BEGIN {
        for (i = 0; i < 32767; i++)
            printf "%d,\"palabra%d espa\361ola\",\"word number %d\",\"term\",\"expression, phrase\",\"saying\",\"\",\"una frase con la palabra, y otra m\341s larga para practicar\r\na second line with notes on usage and grammar\"\r\n", i % 5 + 1, i, i
    }' >"$1"
}

# names ID LOG: stamps every title xprop reports for window ID; the first
# line is the title it had when the watch began ("title0").
names() {
    local kind=title0 line
    while IFS= read -r line; do
        echo "${EPOCHREALTIME/./} $kind $1 ${line#*= }" >>"$2"
        kind=title
    done
}

# watch LOG: reads xev's report of the root window and stamps what the
# figures need: "<µs> create <id>" for each window 100 pixels wide or more
# (the window manager's frames start at 1 × 1, Qt's helper windows are
# smaller), "<µs> map <id>", "<µs> reparent <id> <frame>" and "<µs> ready".
# Titles are followed from the first map on, so that nothing but the
# program itself runs while the notice is on its way.
watch() {
    local log=$1 line kind= t id mapped=
    while IFS= read -r line; do
        case $line in
        CreateNotify*) kind=create t=${EPOCHREALTIME/./} ;;
        MapNotify*) kind=map t=${EPOCHREALTIME/./} ;;
        ReparentNotify*) kind=reparent t=${EPOCHREALTIME/./} ;;
        PropertyNotify*) kind=property t=${EPOCHREALTIME/./} ;;
        [A-Z]*) kind= ;;
        *)
            case $kind in
            create)
                if [[ $line =~ window\ (0x[0-9a-f]+),\ \(.*\),\ width\ ([0-9]+) ]] &&
                    [ "${BASH_REMATCH[2]}" -ge 100 ]; then
                    id=${BASH_REMATCH[1]}
                    echo "$t create $id" >>"$log"
                    [ -n "$mapped" ] &&
                        xprop -spy -id "$id" _NET_WM_NAME 2>/dev/null | names "$id" "$log" &
                fi
                ;;
            map)
                [[ $line =~ window\ (0x[0-9a-f]+) ]] && echo "$t map ${BASH_REMATCH[1]}" >>"$log"
                mapped=1
                ;;
            reparent)
                [[ $line =~ window\ (0x[0-9a-f]+),\ parent\ (0x[0-9a-f]+) ]] &&
                    echo "$t reparent ${BASH_REMATCH[1]} ${BASH_REMATCH[2]}" >>"$log"
                ;;
            property)
                [[ $line == *"(_LEXIPROBE_BENCH)"* ]] && echo "$t ready" >>"$log"
                ;;
            esac
            kind=
            ;;
        esac
    done
}

# wait_for_log PATTERN SECONDS: until a line of the run's log matches
wait_for_log() {
    local deadline=$((SECONDS + $2))
    until grep -qE "$1" "$LOG"; do
        [ $SECONDS -le $deadline ] || return 1
        sleep 0.05
    done
}

# on_screen_time ID: when the window, or the frame the window manager put it
# in, was mapped
on_screen_time() {
    local shown=$1 frame
    frame=$(awk -v w="$1" '$2 == "reparent" && $3 == w { print $4 }' "$LOG" | tail -n 1)
    [ -n "$frame" ] && shown=$frame
    awk -v w="$shown" '$2 == "map" && $3 == w { print $1; exit }' "$LOG"
}

# start_watch: xev reports the root window into a fresh $LOG
start_watch() {
    LOG="$WORK/run.log"
    : >"$LOG"
    xev -root -event substructure -event property 2>/dev/null > >(watch "$LOG") &
    WATCH_PID=$!
    # The watch is in place once it reports a property set here.
    local ready_deadline=$((SECONDS + 10))
    until grep -q ' ready$' "$LOG"; do
        xprop -root -f _LEXIPROBE_BENCH 8s -set _LEXIPROBE_BENCH x
        [ $SECONDS -le $ready_deadline ] || fail "xev does not report the root window"
        sleep 0.05
    done
}

stop_watch() {
    kill "$WATCH_PID" 2>/dev/null || true
    wait "$WATCH_PID" 2>/dev/null || true
    WATCH_PID=
    # The title watches end with their windows.
    sleep 0.1
}

# first_window_on_screen TITLE START: waits until the first window made is on
# screen, checks its title and sets SHOWN_MS (from START, in µs)
first_window_on_screen() {
    local title=$1 start=$2 first stamp
    wait_for_log '^[0-9]+ create ' 10 || fail "the program made no window"
    first=$(awk '$2 == "create" { print $3; exit }' "$LOG")
    local deadline=$((SECONDS + 10))
    until stamp=$(on_screen_time "$first") && [ -n "$stamp" ]; do
        [ $SECONDS -le $deadline ] || fail "the first window was not mapped"
        sleep 0.05
    done
    [[ $(xprop -id "$first" _NET_WM_NAME) == *"= \"$title\"" ]] ||
        fail "the first window is not \"$title\": $(xprop -id "$first" _NET_WM_NAME)"
    SHOWN_MS=$(((stamp - start) / 1000)).$(((stamp - start) % 1000 / 100))
}

# cpu_run PROGRAM TITLE: one start of PROGRAM, whose first window has TITLE.
# Once that window is on screen and has had half a second to be drawn and
# settle, the program is ended and CPU_MS is set to the CPU time (user and
# system, all its threads) it took from launch. A subshell whose only child
# is the program reads it with `times` once the program has ended.
cpu_run() {
    local prog=$1 title=$2 start pid
    start_watch
    rm -f "$WORK/pid" "$WORK/times"
    start=${EPOCHREALTIME/./}
    (
        "$prog" >/dev/null 2>&1 &
        echo $! >"$WORK/pid"
        wait $! || true # ended by the signal
        times >"$WORK/times"
    ) &
    local runner=$!
    until [ -s "$WORK/pid" ]; do sleep 0.01; done
    pid=$(<"$WORK/pid")
    APP_PID=$pid
    first_window_on_screen "$title" "$start"
    sleep 0.5
    kill "$pid"
    wait "$runner" 2>/dev/null || true
    APP_PID=
    stop_watch
    # The second line: the children's user and system time, "0m0.123s 0m0.045s".
    CPU_MS=$(awk 'NR == 2 {
        split($1, u, /[ms]/); split($2, s, /[ms]/)
        printf "%.0f", (u[1] * 60 + u[2] + s[1] * 60 + s[2]) * 1000 }' "$WORK/times")
    [ -n "$CPU_MS" ] || fail "no CPU time for $prog"
}

# run_once [FILE]: one start of the program. Sets NOTICE_MS, CAPTION_MS
# (with FILE: launch to its caption, less the notice's 3000 ms), LATE (the
# caption was there before its watch began: CAPTION_MS is then an upper
# bound) and PEAK_KIB.
run_once() {
    start_watch
    local start pid stamp
    start=${EPOCHREALTIME/./}
    "$app" "$@" >/dev/null 2>&1 &
    pid=$!
    APP_PID=$pid

    # The notice is the program's first window.
    first_window_on_screen About "$start"
    NOTICE_MS=$SHOWN_MS

    CAPTION_MS= LATE=
    if [ $# -gt 0 ]; then
        local caption="\"Lexiprobe 2.3: $(basename "$1")\""
        wait_for_log " title0? 0x[0-9a-f]+ $caption\$" 30 || fail "the caption $caption did not appear"
        local line
        line=$(grep -E " title0? 0x[0-9a-f]+ $caption\$" "$LOG" | head -n 1)
        stamp=${line%% *}
        [[ $line == *" title0 "* ]] && LATE=1
        CAPTION_MS=$(((stamp - start) / 1000 - 3000))
    else
        wait_for_log ' title0? 0x[0-9a-f]+ "Lexiprobe 2\.3:"$' 10 || fail "the main window did not appear"
    fi
    sleep 0.5 # the main window drawn and settled
    PEAK_KIB=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")

    kill "$pid"
    wait "$pid" 2>/dev/null || true
    APP_PID=
    stop_watch
}

# summary NAME UNIT VALUES...: median, lowest and highest
summary() {
    local name=$1 unit=$2
    shift 2
    printf '%s\n' "$@" | sort -g | awk -v name="$name" -v unit="$unit" '
        { v[NR] = $1 }
        END {
            m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
            printf "%-42s median %8.1f %-3s range %8.1f .. %8.1f\n", name, m, unit, v[1], v[NR]
        }'
}

start_server
words="$WORK/words.dat"
write_word_file "$words"
echo "program: $app"
echo "bare Qt window: $bare"
echo "display: $DISPLAY, window manager: ${LEXIPROBE_BENCH_WM:-openbox}, runs: $runs each (after one warm-up)"
echo "word file: 32767 records, $(stat -c %s "$words") bytes"

notices=() peaks=() captions=() filepeaks=() late=0 barecpu=() appcpu=() extra=()
cpu_run "$bare" "Bare Qt window" # libraries and fonts into the page cache
cpu_run "$app" About
cold_cpu=$CPU_MS
run_once >/dev/null # warm-up
for i in $(seq "$runs"); do
    # In turn, so that both see the same load on the machine.
    cpu_run "$bare" "Bare Qt window"
    barecpu+=("$CPU_MS")
    cpu_run "$app" About
    appcpu+=("$CPU_MS")
    extra+=($((appcpu[-1] - barecpu[-1])))
    echo "run $i: first window CPU: bare Qt ${barecpu[-1]} ms, program ${appcpu[-1]} ms (+${extra[-1]} ms)" >&2
    run_once
    notices+=("$NOTICE_MS")
    peaks+=("$(awk -v k="$PEAK_KIB" 'BEGIN { printf "%.1f", k / 1024 }')")
    run_once "$words"
    captions+=("$CAPTION_MS")
    filepeaks+=("$(awk -v k="$PEAK_KIB" 'BEGIN { printf "%.1f", k / 1024 }')")
    [ -n "$LATE" ] && late=$((late + 1))
    echo "run $i: notice ${notices[-1]} ms, peak ${peaks[-1]} MiB; 32767 words: caption $CAPTION_MS ms after the notice, peak ${filepeaks[-1]} MiB" >&2
done

echo
summary "bare Qt window: CPU to first window (ms)" ms "${barecpu[@]}"
summary "program: CPU to start-up notice (ms)" ms "${appcpu[@]}"
summary "program - bare Qt, run by run (ms)" ms "${extra[@]}"
echo "program's first start, nothing kept from earlier runs: CPU to start-up notice $cold_cpu ms"
summary "launch to start-up notice (ms)" ms "${notices[@]}"
summary "peak memory without a file (MiB)" MiB "${peaks[@]}"
summary "32767 words: caption - 3000 ms (ms)" ms "${captions[@]}"
summary "peak memory with 32767 words (MiB)" MiB "${filepeaks[@]}"
echo "targets: first window within 20 ms of CPU of the bare Qt window, notice <= 150 ms, memory <= 40 MiB without a file, <= 80 MiB with 32767 words"
[ "$late" -eq 0 ] || echo "note: in $late run(s) the caption was set before its watch began; those times are upper bounds"
