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
  set -- -DCALORVUE_SANITIZE=ON "$@"
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export LSAN_OPTIONS=suppressions=$PWD/tests/sanitize/lsan.supp:print_suppressions=0
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
BUILD_DIR=$ordner bash scripts/build.sh "$@"
cd "$ordner"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
