#!/usr/bin/env bash
# Configures and builds into a folder (build/ unless BUILD_DIR says another);
# TARGETS names what to build (everything unless set); further arguments go
# to CMake.
set -euo pipefail
cd "$(dirname "$0")/.."
ordner=${BUILD_DIR:-build}
# Line tables only (-g1): backtraces and perf still name file and line, and
# the build takes a third less time than with full debug information.
# Ninja for a new folder: it starts the compilers sooner than make does; a
# folder configured before keeps its generator.
generator=()
[ -f "$ordner/CMakeCache.txt" ] || generator=(-G Ninja)
cmake -S . -B "$ordner" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" "$@" >/dev/null
ziele=()
for z in ${TARGETS:-}; do ziele+=(--target "$z"); done
cmake --build "$ordner" -j"$(nproc)" "${ziele[@]}"
