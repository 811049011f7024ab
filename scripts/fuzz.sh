#!/usr/bin/env bash
# Fuzzes the measurement-file readers and the old-format conversion with
# libFuzzer for the given number of seconds (default 120). Inputs that find a
# fault land in build-fuzz/found/; add them to tests/fuzz/corpus/ once fixed.
set -euo pipefail
cd "$(dirname "$0")/.."
sekunden=${1:-120}
bash scripts/deps.sh
for p in clang libclang-rt-14-dev; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
    als_root=(); [ "$(id -u)" -ne 0 ] && als_root=(sudo)
    DEBIAN_FRONTEND=noninteractive "${als_root[@]}" apt-get install -y -qq --no-install-recommends "$p"
  fi
done
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DCALORVUE_FUZZ=ON >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target fuzz_readers
mkdir -p build-fuzz/corpus build-fuzz/found
cp -n tests/fuzz/corpus/* build-fuzz/corpus/ 2>/dev/null || true
QT_QPA_PLATFORM=offscreen build-fuzz/tests/fuzz/fuzz_readers build-fuzz/corpus tests/fuzz/corpus \
  -max_total_time="$sekunden" -max_len=4096 -artifact_prefix=build-fuzz/found/ -print_final_stats=1
