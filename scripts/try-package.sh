#!/usr/bin/env bash
# Tries the package on a fresh Debian 12: debootstrap makes a minimal system
# (once, kept as build/debian12-minbase.tar), which each run unpacks anew into
# build/debian12/; apt installs build/package/calorvue_*.deb there with what
# it depends on, and the installed programs start in it, the desktop program
# off screen and on an X server. Needs root (chroot) and Debian's mirror.
# Run scripts/package.sh first.
set -euo pipefail
cd "$(dirname "$0")/.."
deb=$(ls build/package/calorvue_*.deb)
wurzel=build/debian12

if ! dpkg-query -W -f='${Status}' debootstrap 2>/dev/null | grep -q "ok installed"; then
  echo "Installing: debootstrap"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap
fi
archiv=build/debian12-minbase.tar
if [ ! -f "$archiv" ]; then
  rm -rf "$wurzel"
  debootstrap --variant=minbase bookworm "$wurzel" http://deb.debian.org/debian
  tar -C "$wurzel" -cf "$archiv" .
fi
rm -rf "$wurzel"
mkdir -p "$wurzel"
tar -C "$wurzel" -xf "$archiv"

# The system's own file systems, for apt and the programs; gone again at the end.
for f in proc sys dev dev/pts; do mount --bind "/$f" "$wurzel/$f"; done
trap 'for f in dev/pts dev sys proc; do umount "$wurzel/$f" 2>/dev/null || true; done' EXIT

cp "$deb" "$wurzel/tmp/"
name=$(basename "$deb")
chroot "$wurzel" apt-get update -qq
# Without the recommended packages: what the package needs must be named.
chroot "$wurzel" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "/tmp/$name"

chroot "$wurzel" sh -e -c '
  calorvue --version; calorvue-cli --version; calorvue-pyrosim --version
  man -w calorvue-cli 2>/dev/null || ls /usr/share/man/man1/calorvue-cli.1.gz
  mkdir -p /tmp/station && cd /tmp/station
  calorvue-pyrosim --ports-dir . COM1=52@00:19200 > /dev/null & sim=$!
  sleep 1
  calorvue-cli ports
  calorvue-cli log --seconds 3 || true
  kill $sim
  # The desktop program off screen: it must still run after three seconds.
  export QT_QPA_PLATFORM=offscreen HOME=/tmp/station
  calorvue --own-folder --manual > manual.log 2>&1 & p=$!
  sleep 3
  kill -0 $p && echo "calorvue --manual runs" && kill $p
  cat manual.log
  ls -d /tmp/station/Calorvue
'
# On an X server (Xvfb stands in for the desktop, installed in the test
# system only): the platform plugin that the package brings loads.
chroot "$wurzel" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends xvfb xauth >/dev/null
chroot "$wurzel" sh -e -c '
  cd /tmp/station
  HOME=/tmp/station xvfb-run -a sh -c "calorvue --own-folder --manual & p=\$!; sleep 3; kill -0 \$p && echo \"calorvue runs on X11\"; kill \$p"
'
echo "The package installs and starts on a fresh Debian 12."
