#!/bin/sh
# Sets up, builds and runs every test. Extra arguments go to cmake's configure step.
set -e
cd "$(dirname "$0")"
build="${BUILD_DIR:-build}"
tools/install-deps.sh
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build "$build" -j"$(nproc)"
# Always on a virtual display of its own, so that no test opens windows or
# moves the pointer on the user's screen. Without -noreset the server resets
# whenever its last client leaves and turns away a test that connects
# meanwhile.
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
