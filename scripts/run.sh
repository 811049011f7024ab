#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program in demo/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No desktop session found (DISPLAY is not set). Start this from a desktop terminal." >&2
  exit 1
fi
mkdir -p demo
cd demo
exec ../build/calorvue
