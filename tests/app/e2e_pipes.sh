#!/bin/bash
# The real program with its error stream, and then its output as well, going
# into a pipe that nobody reads: a failed load and a failed save lose their
# lines but show their messages, and the program goes on. Last, the X server
# going away still ends it with one line and exit code 1.
# Usage: e2e_pipes.sh path/to/stramik
set -euo pipefail

. "$(dirname "$0")/e2e_lib.sh"

# Descriptor 6: the write end of a pipe whose read end is closed. The FIFO is
# first opened for both, so that opening it for writing does not wait.
mkfifo "$tmp/pipe"
exec 5<>"$tmp/pipe" 6>"$tmp/pipe" 5<&-
rm "$tmp/pipe"
if (echo probe >&6) 2>/dev/null; then
    fail "the pipe has a reader"
fi

# Starts the program with the descriptors named in $1 on the dead pipe; $2
# names the row.
start_into_dead_pipe() {
    (
        for fd in $1; do
            eval "exec $fd>&6"
        done
        exec 6>&-
        LD_PRELOAD="$preload" exec "$program"
    ) &
    program_pid=$!
    wait_for_window "$2"
    for fd in $1; do
        [ "$(readlink "/proc/$program_pid/fd/$fd")" = "$(readlink /proc/$$/fd/6)" ] || fail "$2: descriptor $fd is not the pipe"
    done
}

# A screen pixel as #RRGGBB.
pixel() {
    import -window root -crop "1x1+$1+$2" -depth 8 txt:- | tail -n 1 | grep -o '#[0-9A-F]\{6\}'
}

# Waits up to ten seconds for the pixel at $1, $2 to be $3, with the
# program running; fails with $4 otherwise.
wait_for_pixel() {
    for _ in $(seq 50); do
        kill -0 "$program_pid" 2>/dev/null || fail "${4%:*}: the program ended"
        [ "$(pixel "$1" "$2")" = "$3" ] && return 0
        sleep 0.2
    done
    fail "$4"
}

# The error message, over the veil, and then its OK back to the picture.
expect_error_message() {
    wait_for_pixel 336 290 "#CD280B" "$1: no error icon"
    wait_for_pixel 100 100 "#343434" "$1: no veil"
    click $message_ok
    wait_for_pixel 100 100 "#F2F2F2" "$1: the message did not close"
}

for fds in 2 "1 2"; do
    row="descriptors $fds into a dead pipe"
    rm -rf savefile.xml
    echo '<scene' >savefile.xml
    start_into_dead_pipe "$fds" "$row"
    click $load_file
    expect_error_message "$row: load of a broken file"
    rm savefile.xml
    mkdir savefile.xml
    click $save_file
    expect_error_message "$row: save onto a folder"
    rmdir savefile.xml
    save_then_esc "$row"
done

start "X server gone"
kill "$xvfb_pid"
xvfb_pid=""
expect_exit 1 "X server gone"
[ "$(wc -l <"$tmp/stderr")" -eq 1 ] || fail "stderr after the X server went: $(cat "$tmp/stderr")"
grep -q '^X connection to :[0-9]* broken' "$tmp/stderr" || fail "stderr: $(cat "$tmp/stderr")"

echo "e2e pipes passed"
