#!/bin/bash
# The real program started with standard input, output or error closed, one
# at a time and all three together: two failed loads, a save and Esc work as
# with the streams open.
# Usage: e2e_streams.sh path/to/stramik
set -euo pipefail

. "$(dirname "$0")/e2e_lib.sh"

# Starts the program with the descriptors named in $1 closed.
start_closed() {
    (
        for fd in $1; do
            eval "exec $fd>&-"
        done
        LD_PRELOAD="$preload" exec "$program"
    ) 2>"$tmp/stderr" &
    program_pid=$!
    wait_for_window
}

for closed in 0 1 2 "0 1 2"; do
    row="descriptors $closed closed"
    rm -f savefile.xml
    start_closed "$closed"
    click $load_file
    click $message_ok
    click $load_file
    click $message_ok
    click $save_file
    wait_for_file savefile.xml "$row"
    grep -q '<beam type="line" length="1.000000"' savefile.xml || fail "$row: savefile.xml is $(cat savefile.xml)"
    click $message_ok
    xdotool key Escape
    expect_exit 0 "$row"
done

echo "e2e streams passed"
