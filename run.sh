#!/bin/sh
# Sets up, builds and starts the program. Extra arguments go to cmake's configure step.
set -e
cd "$(dirname "$0")"
build="${BUILD_DIR:-build}"
tools/install-deps.sh
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build "$build" -j"$(nproc)" --target stramik
exec "$build/app/stramik"
