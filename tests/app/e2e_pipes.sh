#!/bin/bash
# The real program with its error stream, and then its output as well, going
# into a pipe that nobody reads: a failed load and a failed save lose their
# lines but show their messages, and the program goes on. Last, the X server
# going away still ends it with one line and exit code 1.
# Usage: e2e_pipes.sh path/to/stramik path/to/xwindows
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

for fds in 2 "1 2"; do
    row="descriptors $fds into a dead pipe"
    rm -rf savefile.xml
    echo '<scene' >savefile.xml
    start_into_dead_pipe "$fds" "$row"
    click $load_file
    expect_message "$row: load of a broken file" error
    rm savefile.xml
    mkdir savefile.xml
    click $save_file
    expect_message "$row: save onto a folder" error
    rmdir savefile.xml
    save_then_esc "$row"
done

# KILL, which the server cannot miss as it can a TERM.
start "X server gone"
kill -KILL "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null || true
xvfb_pid=""
expect_exit 1 "X server gone"
[ "$(wc -l <"$tmp/stderr")" -eq 1 ] || fail "stderr after the X server went: $(cat "$tmp/stderr")"
grep -q '^X connection to :[0-9]* broken' "$tmp/stderr" || fail "stderr: $(cat "$tmp/stderr")"

echo "e2e pipes passed"
