# The real program on an X server of its own, driven by xdotool, while
# another client's windows come and go there. Sourced by the end-to-end
# scripts, whose arguments are the program's path and that of xwindows,
# which makes those windows and finds the program's.

program="$(realpath "$1")"
xwindows="$(realpath "$2")"
preload="${LD_PRELOAD:-}"
unset LD_PRELOAD

tmp="$(mktemp -d)"
xvfb_pid=""
program_pid=""
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The server picks a free display itself and writes its number. It, and the
# client whose windows come and go there, go with this script however it ends.
setpriv --pdeathsig KILL Xvfb -displayfd 3 -screen 0 900x650x24 -noreset -nolisten tcp 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$tmp/display" ] && break
    sleep 0.1
done
[ -s "$tmp/display" ] || fail "Xvfb did not start: $(cat "$tmp/xvfb.log")"
export DISPLAY=":$(cat "$tmp/display")"
setpriv --pdeathsig KILL "$xwindows" churn 2>/dev/null &

work="$tmp/work"
mkdir "$work"
cd "$work"

# Starts the program with the arguments after $1, which names the row.
start() {
    local row="$1"
    shift
    LD_PRELOAD="$preload" "$program" "$@" 2>"$tmp/stderr" &
    program_pid=$!
    wait_for_window "$row"
}

# Fails with $1 when the program has ended.
expect_running() {
    kill -0 "$program_pid" 2>/dev/null || fail "$1: the program ended"
}

# Waits up to ten seconds for the program's own window to show; $1 names the
# row. xdotool's search ends on any window that goes away while it walks the
# tree; xwindows takes such a window as not there. A look-up that finds
# nothing means "not yet".
wait_for_window() {
    for _ in $(seq 100); do
        kill -0 "$program_pid" 2>/dev/null || fail "$1: the program ended before its window showed"
        if "$xwindows" find "$program_pid" Stramik; then
            sleep 1
            return 0
        fi
        sleep 0.1
    done
    fail "$1: the program's window did not show"
}

# Waits up to ten seconds for the file $1; $2 names the row.
wait_for_file() {
    for _ in $(seq 100); do
        [ -s "$1" ] && return 0
        expect_running "$2"
        sleep 0.1
    done
    fail "$2: no $1"
}

# Waits up to ten seconds for the program to end and checks its exit code.
expect_exit() {
    local code=0
    for _ in $(seq 100); do
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$program_pid" 2>/dev/null && fail "$2: the program did not end"
    wait "$program_pid" || code=$?
    program_pid=""
    [ "$code" -eq "$1" ] || fail "$2: exit code $code, expected $1; stderr: $(cat "$tmp/stderr")"
}

# A save that writes the beam, its message closed, and Esc, which must end
# the program with exit code 0; $1 names the row.
save_then_esc() {
    click $save_file
    wait_for_file savefile.xml "$1"
    grep -q '<beam type="line" length="1.000000"' savefile.xml || fail "$1: savefile.xml is $(cat savefile.xml)"
    click $message_ok
    xdotool key Escape
    expect_exit 0 "$1"
}

# Clicks each point given as x y, in order.
click() {
    while [ $# -ge 2 ]; do
        xdotool mousemove "$1" "$2"
        sleep 0.3
        xdotool click 1
        sleep 0.5
        shift 2
    done
    [ $# -eq 0 ] || fail "click: a point without its y"
}

# A screen pixel as #RRGGBB.
pixel() {
    import -window root -crop "1x1+$1+$2" -depth 8 txt:- | tail -n 1 | grep -o '#[0-9A-F]\{6\}'
}

# Waits up to ten seconds for the pixel at $1, $2 to be $3, with the
# program running; fails with $4 otherwise.
wait_for_pixel() {
    for _ in $(seq 50); do
        expect_running "${4%:*}"
        [ "$(pixel "$1" "$2")" = "$3" ] && return 0
        sleep 0.2
    done
    fail "$4"
}

# The message with the icon named in $2 (error or info), over the veil, and
# then its OK back to the picture; $1 names the row.
expect_message() {
    local icon
    case "$2" in
        error) icon="#CD280B" ;;
        info) icon="#00319F" ;;
    esac
    wait_for_pixel 336 290 "$icon" "$1: no $2 icon"
    wait_for_pixel 100 100 "#343434" "$1: no veil"
    click $message_ok
    wait_for_pixel 100 100 "#F2F2F2" "$1: the message did not close"
}

# Button middles on the screen.
add_force="811 102"
add_torque="812 142"
add_pier="813 182"
ok="760 212"
cancel="845 212"
load_file="809 282"
save_file="809 322"
quit="816 622"
message_ok="457 323"
message_yes="406 323"
message_no="482 323"
