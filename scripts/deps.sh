#!/usr/bin/env bash
# Installs the Debian packages the build needs, skipping what is already there.
set -euo pipefail

# Ninja drives the build.
# python3 reads the CSV export back in a test; pdftotext (poppler-utils) reads printouts.
# libpng-dev writes the gallery's pictures quicker than Qt does.
# qt6-svg-dev writes the evaluation graph as a vector picture.
# desktop-file-utils and appstream check the desktop entry and the metainfo of
# the install.
# libmosquitto-dev publishes readings to an MQTT broker, libssl-dev says why its
# TLS failed; the tests start their own mosquitto broker, read with
# mosquitto_sub and make certificates with openssl.
# file: CPack's Debian generator tells the binaries from the other files with it.
# protobuf-compiler and libprotobuf-dev encode the Sparkplug B payloads; the
# tests' Sparkplug host runs on Node.js with npm's sparkplug-payload and mqtt.
# qt6-websockets-dev serves the browser view's updates; the tests read the
# page as headless Chromium draws it.
# The windows' tests run once more on a virtual X server (xvfb, with xauth for
# xvfb-run), with and without the openbox window manager; the monkey run
# clicks and types there with xdotool, and x11-utils' xwininfo finds windows;
# the benchmarks measure the windows on that X server as well.
pakete=(build-essential cmake ninja-build pkgconf qt6-base-dev qt6-serialport-dev qt6-svg-dev qt6-qpa-plugins libpng-dev fonts-dejavu-core python3 poppler-utils
        desktop-file-utils appstream libmosquitto-dev libssl-dev mosquitto mosquitto-clients openssl
        protobuf-compiler libprotobuf-dev nodejs
        qt6-websockets-dev chromium file xvfb xauth openbox xdotool x11-utils)

fehlt=()
for p in "${pakete[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || fehlt+=("$p")
done
# npm comes with some builds of Node.js and as a package of its own with Debian's.
command -v npm >/dev/null || fehlt+=(npm)
[ ${#fehlt[@]} -eq 0 ] && exit 0

echo "Installing: ${fehlt[*]}"
als_root=()
[ "$(id -u)" -ne 0 ] && als_root=(sudo)
"${als_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${als_root[@]}" apt-get install -y -qq --no-install-recommends "${fehlt[@]}"
