#!/bin/bash
# The real program started with standard input, output or error closed, one
# at a time and all three together: each closed one is /dev/null while it
# runs, and two failed loads, a save and Esc work as with the streams open.
# Usage: e2e_streams.sh path/to/stramik path/to/xwindows
set -euo pipefail

. "$(dirname "$0")/e2e_lib.sh"

# Starts the program with the descriptors named in $1 closed, and checks
# that each of them is /dev/null once the program runs.
start_closed() {
    (
        for fd in $1; do
            eval "exec $fd>&-"
        done
        LD_PRELOAD="$preload" exec "$program"
    ) 2>"$tmp/stderr" &
    program_pid=$!
    wait_for_window "$2"
    local fd target
    for fd in $1; do
        target="$(readlink "/proc/$program_pid/fd/$fd" || true)"
        [ "$target" = /dev/null ] || fail "$2: descriptor $fd is ${target:-closed}, not /dev/null"
    done
}

for closed in 0 1 2 "0 1 2"; do
    row="descriptors $closed closed"
    rm -f savefile.xml
    start_closed "$closed" "$row"
    click $load_file
    click $message_ok
    click $load_file
    click $message_ok
    save_then_esc "$row"
done

echo "e2e streams passed"
