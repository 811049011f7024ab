#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks and what they start (not
# the tests), runs them, and ends with each benchmark's goals at a glance.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
ziele=$(sed -n 's/^add_executable(\(bench_[a-z_]*\) .*/\1/p' bench/CMakeLists.txt)
TARGETS="$ziele" bash scripts/build.sh -DCALORVUE_BENCH=ON
protokoll=$(mktemp)
trap 'rm -f "$protokoll"' EXIT
status=0
for b in $ziele; do
  echo "== $b"
  QT_QPA_PLATFORM=offscreen "build/bench/$b" 2>&1 | tee -a "$protokoll" || status=1
  # The evaluation also at ten million steps (220 MB); a hundred million
  # (2.2 GB) is run by hand: bench_auswertung 100000000.
  if [ "$b" = bench_auswertung ]; then
    echo "== $b 10000000"
    QT_QPA_PLATFORM=offscreen "build/bench/$b" 10000000 2>&1 | tee -a "$protokoll" || status=1
  fi
done
echo
echo "== summary"
grep '^summary: ' "$protokoll" | sed 's/^summary: //'
exit $status
