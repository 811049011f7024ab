#!/usr/bin/env bash
# Builds the Debian package build/package/calorvue_<version>_<arch>.deb and
# checks it: its files and dependencies (dpkg-deb), then lintian. Beside it,
# build/package/screenshots/ holds the gallery's picture that the metainfo
# names, for publishing under the homepage. Further arguments go to CMake
# (for example -DCALORVUE_HOMEPAGE=https://...).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh

# lintian checks the package; dpkg-dev's dpkg-shlibdeps computes its
# dependencies (it comes with build-essential).
fehlt=()
for p in lintian dpkg-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || fehlt+=("$p")
done
if [ ${#fehlt[@]} -gt 0 ]; then
  echo "Installing: ${fehlt[*]}"
  als_root=()
  [ "$(id -u)" -ne 0 ] && als_root=(sudo)
  "${als_root[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${als_root[@]}" apt-get install -y -qq --no-install-recommends "${fehlt[@]}"
fi

TARGETS="calorvue calorvue-cli pyrosim manpages changelog tst_gallery" bash scripts/build.sh "$@"
rm -rf build/package
(cd build && cpack -G DEB >/dev/null)
deb=$(ls build/package/calorvue_*.deb)

# The screenshot: the trend window of the gallery.
(cd build/tests && QT_QPA_PLATFORM=offscreen ./tst_gallery kurve >/dev/null)
mkdir -p build/package/screenshots
cp build/gallery/trend-two-devices.png build/package/screenshots/

bash packaging/check-package.sh "$deb"
# Errors fail the build; warnings are shown.
lintian --fail-on error --display-level ">=warning" "$deb"
echo
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./|/|'
echo
echo "Built $deb"
echo "Install it with: sudo apt install ./$deb"
