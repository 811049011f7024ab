#!/usr/bin/env bash
# Runs a command on a virtual X server of its own, with the openbox window
# manager when asked:  unter-x.sh [--wm] command [arguments...]
# Each run has a display of its own, so that tests run side by side.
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
# A display far from the usual :0 and :99 that other programs take, tried
# until one is free.
nummer=$(( 1000 + $$ % 4000 ))
for _ in $(seq 1 50); do
  if [ ! -e "/tmp/.X${nummer}-lock" ]; then
    Xvfb ":$nummer" -screen 0 1600x1000x24 -nolisten tcp 2>"$ordner/xvfb.log" &
    x_pid=$!
    for _ in $(seq 1 100); do
      [ -S "/tmp/.X11-unix/X$nummer" ] && break
      kill -0 "$x_pid" 2>/dev/null || break
      sleep 0.05
    done
    [ -S "/tmp/.X11-unix/X$nummer" ] && kill -0 "$x_pid" 2>/dev/null && break
    x_pid=
  fi
  nummer=$(( nummer + 1 ))
done
[ -n "${x_pid:-}" ] || { echo "unter-x: Xvfb did not start" >&2; cat "$ordner/xvfb.log" >&2; exit 1; }
echo "$nummer" >"$ordner/anzeige"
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
