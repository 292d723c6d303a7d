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

# Ends the server. It can miss a TERM that comes while it takes a client's
# connection down, so KILL ends it if it still runs after five seconds.
stop_server() {
    kill "$server" 2>/dev/null
    for _ in $(seq 100); do
        kill -0 "$server" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$server" 2>/dev/null && kill -KILL "$server"
    wait "$server" 2>/dev/null
}

# Without -noreset the server resets whenever its last client leaves and
# turns away a window opened meanwhile.
setpriv --pdeathsig KILL Xvfb -displayfd 3 -screen 0 1280x1024x24 -noreset -nolisten tcp \
    3>"$tmp/display" >"$tmp/log" 2>&1 &
server=$!
for _ in $(seq 200); do
    [ -s "$tmp/display" ] && break
    sleep 0.05
done
if [ ! -s "$tmp/display" ]; then
    echo "own_display.sh: Xvfb did not start: $(cat "$tmp/log")" >&2
    stop_server
    rm -rf "$tmp"
    exit 1
fi

DISPLAY=":$(cat "$tmp/display")" LD_PRELOAD="$preload" "$@"
code=$?
stop_server
rm -rf "$tmp"
# A command ended by a signal ends this script by the same one, so that the
# test is reported as it would be without the server.
[ "$code" -gt 128 ] && kill -"$((code - 128))" $$
exit "$code"
