#!/bin/sh
# Installs the Debian packages the build, the program and the tests need, when any is missing.
set -e
packages="cmake make g++ clang libclang-rt-14-dev pkg-config
libsdl1.2-dev libsdl-image1.2-dev libguichan-dev libxml2-dev libpng-dev
libattr1-dev libacl1-dev zlib1g-dev e2fsprogs
libgl1-mesa-dev libglu1-mesa-dev libgl1-mesa-dri
libgtest-dev libbenchmark-dev valgrind
xvfb xauth xdotool imagemagick"

missing=""
for p in $packages; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

if [ -n "$missing" ]; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing:$missing"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends $missing
fi
