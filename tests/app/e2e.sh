#!/bin/bash
# Drives the real program as a user would, on an X server of its own: adds a
# force, saves, loads an edited file, and quits by Esc and by the panel.
# Usage: e2e.sh path/to/stramik path/to/xwindows
set -euo pipefail

. "$(dirname "$0")/e2e_lib.sh"

expect_file() {
    cmp -s savefile.xml "$1" || fail "$2: savefile.xml is
$(cat savefile.xml)
expected
$(cat "$1")"
}

printf '%s\n' '<?xml version="1.0"?>' \
    '<scene version="0.3"><beam type="line" length="1.000000" radius="0.025000" x="0.000000" y="0.000000" z="0.000000"><force value="0.450000" shift="0.000000" dAngle="90.000000" vAngle="0.000000"/></beam></scene>' \
    >"$tmp/one-force.xml"
printf '%s\n' '<?xml version="1.0"?>' \
    '<scene version="0.3"><beam type="line" length="1.000000" radius="0.025000" x="0.000000" y="0.000000" z="0.000000"><pier shift="0.250000" dAngle="0.000000" vAngle="0.000000"/><torque value="2.000000" shift="0.500000" dAngle="45.000000" vAngle="10.000000"/><force value="-1.500000" shift="1.000000" dAngle="90.000000" vAngle="180.000000"/></beam></scene>' \
    >"$tmp/edited.xml"

# Arguments change nothing.
start "start with arguments" --help extra
click $add_force
click $ok
click $save_file
wait_for_file savefile.xml "save after adding a force"
expect_file "$tmp/one-force.xml" "save after adding a force"
expect_message "save after adding a force" info

# With the save's message closed, the next message is the load's; the file
# goes only once it has shown.
cp "$tmp/edited.xml" savefile.xml
click $load_file
expect_message "load of the edited file" info
rm savefile.xml
click $save_file
wait_for_file savefile.xml "save after loading the edited file"
expect_file "$tmp/edited.xml" "save after loading the edited file"
click $message_ok

xdotool key Escape
expect_exit 0 "Esc"
[ ! -s "$tmp/stderr" ] || fail "stderr after a clean run: $(cat "$tmp/stderr")"

start "quit through the panel's Yes"
click $quit
click $message_yes
expect_exit 0 "quit through the panel's Yes"

# Without a reachable display: one line on stderr, exit code 1.
LD_PRELOAD="$preload" SDL_VIDEODRIVER=x11 DISPLAY=":65000" "$program" 2>"$tmp/stderr" && fail "ran without a display"
[ "$(wc -l <"$tmp/stderr")" -eq 1 ] || fail "stderr without a display: $(cat "$tmp/stderr")"
grep -q '^Std exception: Cannot initialise SDL video: .' "$tmp/stderr" || fail "stderr: $(cat "$tmp/stderr")"

echo "e2e passed"
