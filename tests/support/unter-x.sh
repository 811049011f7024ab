#!/usr/bin/env bash
# Runs a command on a virtual X server of its own, with the openbox window
# manager when asked:  unter-x.sh [--wm] command [arguments...]
# The server picks a free display itself, so that tests run side by side.
set -euo pipefail
wm=0
if [ "${1:-}" = "--wm" ]; then
  wm=1
  shift
fi
ordner=$(mktemp -d)
aufraeumen() {
  [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "${x_pid:-}" ] && kill "$x_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$ordner"
}
trap aufraeumen EXIT
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$ordner/anzeige" 2>"$ordner/xvfb.log" &
x_pid=$!
for _ in $(seq 1 100); do
  [ -s "$ordner/anzeige" ] && break
  sleep 0.05
done
[ -s "$ordner/anzeige" ] || { echo "unter-x: Xvfb did not start" >&2; cat "$ordner/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(cat "$ordner/anzeige")"
export QT_QPA_PLATFORM=xcb
if [ "$wm" = 1 ]; then
  openbox --sm-disable >"$ordner/openbox.log" 2>&1 &
  wm_pid=$!
  # Running once it has announced itself on the root window.
  for _ in $(seq 1 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
  done
fi
set +e
"$@"
rc=$?
set -e
exit $rc
