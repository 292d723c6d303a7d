#!/bin/bash
# Clicks every label, field, icon and bare area of each panel of the real
# program, on the panel's first showing and again after a panel switch: no
# click may end the program, which then quits on Esc, cleanly.
# Usage: e2e_clicks.sh path/to/stramik path/to/xwindows
set -euo pipefail

. "$(dirname "$0")/e2e_lib.sh"

# Points on the screen, "name x y" per line: the middles of the widgets.
main_panel="logo 780 18
prompt 797 48
panel background 800 400"
add_rows="logo 780 18
shift label 753 78
shift field 858 77
dAngle label 772 108
dAngle field 858 107
vAngle label 773 138
vAngle field 858 137
panel background 800 400"
force_panel="$add_rows
heading 795 48
value label 754 168
value field 858 167"
pier_panel="$add_rows
heading 783 48"
message="icon 336 290
first line 478 277
second line 478 297
title bar 450 258
window below the icon 330 328
veil 100 100"

# Pixels that tell each panel from the others, "x y #RRGGBB" per line: the
# add panels' shift field, the value field only the force and torque panel
# has, and the veil under a message.
main_shown="880 77 #808090"
force_shown="880 167 #FFFFFF"
pier_shown="880 77 #FFFFFF
880 167 #808090"
message_shown="100 100 #343434"

# Waits for each pixel in $2 to show; $1 names the row.
expect_shown() {
    local x y colour
    while read -r x y colour; do
        wait_for_pixel "$x" "$y" "$colour" "$1: the pixel at $x, $y is not $colour"
    done <<<"$2"
}

# Clicks each point and checks that the program is still there.
poke() {
    local name x y
    while read -r name; do
        y="${name##* }"
        name="${name% *}"
        x="${name##* }"
        name="${name% *}"
        xdotool mousemove "$x" "$y" click 1
        sleep 0.2
        kill -0 "$program_pid" 2>/dev/null || fail "$1: a click on the $name ended the program; stderr: $(cat "$tmp/stderr")"
    done <<<"$2"
}

# A panel: the clicks that show it the first time, its points, the clicks
# that leave it and show it again, and the pixels that show it is there.
check_panel() {
    local name="$1" show="$2" points="$3" again="$4" shown="$5"
    start "$name"
    [ -n "$show" ] && click $show
    expect_shown "$name, first showing" "$shown"
    poke "$name, first showing" "$points"
    click $again
    expect_shown "$name, after a panel switch" "$shown"
    poke "$name, after a panel switch" "$points"
    xdotool key Escape
    expect_exit 0 "$name: Esc"
    [ ! -s "$tmp/stderr" ] || fail "$name: stderr: $(cat "$tmp/stderr")"
}

check_panel "main panel" "" "$main_panel" "$add_force $cancel" "$main_shown"
check_panel "force panel" "$add_force" "$force_panel" "$cancel $add_torque" "$force_shown"
check_panel "pier panel" "$add_pier" "$pier_panel" "$ok $add_pier" "$pier_shown"
check_panel "save message" "$save_file" "$message" "$message_ok $quit" "$message_shown"

echo "e2e clicks passed"
