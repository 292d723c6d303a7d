#!/bin/sh
# Sets up, builds and runs every test. Extra arguments go to cmake's configure step.
set -e
cd "$(dirname "$0")"
build="${BUILD_DIR:-build}"
tools/install-deps.sh
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build "$build" -j"$(nproc)"
# Each test that opens windows starts an X server of its own
# (tests/CMakeLists.txt); the others run without a display. None uses the
# user's screen.
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
