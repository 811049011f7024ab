#!/usr/bin/env bash
# Installs what is missing, builds the program, the command-line tool and the
# simulator, and starts the program in demo/ with the device simulator on COM1.
# Exits with the program's own status.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
TARGETS="calorvue calorvue-cli pyrosim" bash scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No desktop session found (DISPLAY is not set). Start this from a desktop terminal." >&2
  exit 1
fi
mkdir -p demo
# A first start finds a configuration that fits the simulator (COM1, address
# 00, 19200 baud, one device); the language is still asked (99: not chosen).
if [ ! -f demo/Calorvue.cfg ]; then
  printf '%s\r\n' " 99 " "00:01.00" "$PWD/demo/" "" "+" "1" " -1 " \
    "00" "COM1:" "0000" "2000" "0600" "0900" "00" "COM2:" "0000" "2000" "0600" "0900" "19200" > demo/Calorvue.cfg
fi
# A simulated PY 3 (type 52) at address 00, 19200 baud, on a pseudo-terminal
# that demo/Calorvue.ports maps to COM1. Its characters take the time they
# take on a real line at that speed.
build/sim/calorvue-pyrosim --timing --ports-dir demo --temp sine:1050:40:60:1.5 COM1=52@00:19200 >/dev/null &
sim=$!
# The simulator goes with the program, whether or not it is still running.
trap 'kill "$sim" 2>/dev/null || true' EXIT
status=0
(cd demo && ../build/calorvue) || status=$?
exit "$status"
