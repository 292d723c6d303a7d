#!/bin/sh
# own_display.sh on a server that ignores TERM: it still ends, with its
# command's exit code, once KILL has ended the server.
# Usage: own_display_test.sh path/to/xwindows
set -eu
here="$(dirname "$(realpath "$0")")"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

STRAMIK_REAL_XVFB="$(command -v Xvfb)"
export STRAMIK_REAL_XVFB
ln -s "$here/xvfb_ignoring_term.sh" "$tmp/Xvfb"

# A client of the server, which finds no window of this script's and ends with 1.
code=0
PATH="$tmp:$PATH" "$here/own_display.sh" "$1" find $$ Stramik || code=$?
if [ "$code" -ne 1 ]; then
    echo "FAIL: own_display.sh ended with $code, its command with 1" >&2
    exit 1
fi
echo "own_display.sh ended its server"
