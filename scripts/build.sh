#!/usr/bin/env bash
# Configures and builds into a folder (build/ unless BUILD_DIR says another);
# further arguments go to CMake.
set -euo pipefail
cd "$(dirname "$0")/.."
ordner=${BUILD_DIR:-build}
cmake -S . -B "$ordner" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$ordner" -j"$(nproc)"
