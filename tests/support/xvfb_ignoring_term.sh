#!/bin/sh
# An X server that ignores TERM, to check that nothing counts on TERM to end
# a server. Put on PATH as Xvfb: it runs the real server, named by
# STRAMIK_REAL_XVFB, as its child, and ends when that child ends or when it
# is killed with KILL, which takes the child along.
trap '' TERM
setpriv --pdeathsig KILL "$STRAMIK_REAL_XVFB" "$@" &
wait $!
