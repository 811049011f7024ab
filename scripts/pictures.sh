#!/usr/bin/env bash
# Renders the picture sources resources/svg/<Name>.svg into the PNGs the
# program loads: resources/pictures/<Name>.png at the size of the viewBox and
# <Name>@2x.png at twice that for screens of double pixel density.
# The program's icon is Celsi.svg (the main window's icon); the install takes
# it as the scalable icon and these PNGs, packaging/linux/icons/<size>.png, at
# the sizes of the desktop's icon theme.
# Not part of the build: run it after changing a source and commit the PNGs.
# With names as arguments (without .svg) only those pictures are rendered.
set -euo pipefail

cd "$(dirname "$0")/.."
quelle=resources/svg
ziel=resources/pictures

# rsvg-convert comes with librsvg2-bin; install it if it is missing.
if ! dpkg-query -W -f='${Status}' librsvg2-bin 2>/dev/null | grep -q "ok installed"; then
  echo "Installing: librsvg2-bin"
  als_root=()
  [ "$(id -u)" -ne 0 ] && als_root=(sudo)
  "${als_root[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${als_root[@]}" apt-get install -y -qq --no-install-recommends librsvg2-bin
fi

if [ $# -gt 0 ]; then
  quellen=()
  for name in "$@"; do quellen+=("$quelle/$name.svg"); done
else
  quellen=("$quelle"/*.svg)
fi

for svg in "${quellen[@]}"; do
  name=$(basename "$svg" .svg)
  # The 1x size in pixels is the viewBox of the source: viewBox="0 0 W H".
  groesse=$(sed -n 's/.*viewBox="0 0 \([0-9][0-9]*\) \([0-9][0-9]*\)".*/\1 \2/p' "$svg" | head -n 1)
  if [ -z "$groesse" ]; then
    echo "$svg: no viewBox=\"0 0 W H\" in whole pixels" >&2
    exit 1
  fi
  read -r breite hoehe <<<"$groesse"
  rsvg-convert -w "$breite" -h "$hoehe" -o "$ziel/$name.png" "$svg"
  rsvg-convert -w $((2 * breite)) -h $((2 * hoehe)) -o "$ziel/$name@2x.png" "$svg"
  echo "$name: ${breite}x${hoehe} and $((2 * breite))x$((2 * hoehe))"
done

symbol=Celsi
symbolziel=packaging/linux/icons
for svg in "${quellen[@]}"; do
  [ "$(basename "$svg" .svg)" = "$symbol" ] || continue
  mkdir -p "$symbolziel"
  for groesse in 16 24 32 48 64 128 256; do
    rsvg-convert -w "$groesse" -h "$groesse" -o "$symbolziel/$groesse.png" "$svg"
  done
  echo "icon: $symbolziel/16.png to 256.png"
done
