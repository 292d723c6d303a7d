#!/bin/sh
# Runs a command on an X server of its own, so that no other test's windows,
# pointer, full-screen mode or input can reach it, whatever runs beside it.
# The server picks a free display itself and goes with this script.
# Usage: own_display.sh command [argument...]
set -u

# The command's preload (the sanitizer builds' Mesa driver) is not the server's.
preload="${LD_PRELOAD:-}"
unset LD_PRELOAD

tmp="$(mktemp -d)"
# Without -noreset the server resets whenever its last client leaves and
# turns away a window opened meanwhile.
setpriv --pdeathsig KILL Xvfb -displayfd 3 -screen 0 1280x1024x24 -noreset -nolisten tcp \
    3>"$tmp/display" 2>"$tmp/log" &
server=$!
for _ in $(seq 200); do
    [ -s "$tmp/display" ] && break
    sleep 0.05
done
if [ ! -s "$tmp/display" ]; then
    echo "own_display.sh: Xvfb did not start: $(cat "$tmp/log")" >&2
    kill "$server" 2>/dev/null
    rm -rf "$tmp"
    exit 1
fi

DISPLAY=":$(cat "$tmp/display")" LD_PRELOAD="$preload" "$@"
code=$?
kill "$server"
wait "$server" 2>/dev/null
rm -rf "$tmp"
# A command ended by a signal ends this script by the same one, so that the
# test is reported as it would be without the server.
[ "$code" -gt 128 ] && kill -"$((code - 128))" $$
exit "$code"
