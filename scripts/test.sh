#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
#   --sanitize   builds into build-sanitize/ with AddressSanitizer and
#                UndefinedBehaviorSanitizer and runs the tests there
# Further arguments go to CMake (for example -DCALORVUE_WERROR=ON).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
ordner=build
if [ "${1:-}" = "--sanitize" ]; then
  shift
  ordner=build-sanitize
  # Unoptimised, with line tables only: the build takes a tenth less time
  # than at -O1 and the tests no longer than a few seconds more, and the
  # reports name file and line.
  set -- -DCALORVUE_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O0 -g1" "$@"
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export LSAN_OPTIONS=suppressions=$PWD/tests/sanitize/lsan.supp:print_suppressions=0
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
BUILD_DIR=$ordner bash scripts/build.sh "$@"
# The tests' Sparkplug host runs on npm's packages, as the lock file pins
# them; installed once into the build folder and again when the lock changes.
host=$ordner/sparkplug-host
if [ ! -d "$host/node_modules" ] || ! cmp -s tests/sparkplug/package-lock.json "$host/package-lock.json"; then
  mkdir -p "$host"
  cp tests/sparkplug/package.json tests/sparkplug/package-lock.json "$host/"
  (cd "$host" && npm ci --no-audit --no-fund --loglevel=error)
fi
cd "$ordner"
# Most end-to-end tests wait on real time (a simulator's line, a reconnect):
# four tests a core keep the processors busy meanwhile; three under the
# sanitizers, whose tests need several times the processor.
je_kern=4
[ "$ordner" = build-sanitize ] && je_kern=3
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(( $(nproc) * je_kern ))"
