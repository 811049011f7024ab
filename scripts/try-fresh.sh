#!/usr/bin/env bash
# What a newcomer meets on a fresh Debian 12: debootstrap makes a minimal
# system (once, kept as build/debian12-minbase.tar, which try-package.sh
# shares), which each run unpacks anew into build/debian12-fresh/; a clone of
# this repository's last commit goes into it; there the README's test command
# runs with nothing done by hand, and then its start command, until the main
# window is on an X server (an Xvfb of this machine's, as a desktop would be).
# Prints the time of each step and a picture of the main window
# (build/try-fresh.png). Needs root (chroot) and Debian's mirror.
set -euo pipefail
cd "$(dirname "$0")/.."
wurzel=build/debian12-fresh
archiv=build/debian12-minbase.tar
mkdir -p build

sekunden() { date +%s; }
zeiten=()
schritt() { zeiten+=("$(printf '%-44s %5d s' "$1" "$2")"); echo "== $1: $2 s"; }

for p in debootstrap xvfb x11-utils xdotool imagemagick; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" && continue
  echo "Installing: $p"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$p"
done

beginn=$(sekunden)
if [ ! -f "$archiv" ]; then
  rm -rf build/debian12-minbase
  debootstrap --variant=minbase bookworm build/debian12-minbase http://deb.debian.org/debian
  tar -C build/debian12-minbase -cf "$archiv" .
  rm -rf build/debian12-minbase
fi
rm -rf "$wurzel"
mkdir -p "$wurzel"
tar -C "$wurzel" -xf "$archiv"
# The hosts file as Debian's installer writes it (debootstrap leaves none):
# localhost stands for 127.0.0.1 and ::1, and ::1 comes first.
printf '%s\n' "127.0.0.1	localhost" "127.0.1.1	station" "" "# The following lines are desirable for IPv6 capable hosts" \
  "::1     localhost ip6-localhost ip6-loopback" "ff02::1 ip6-allnodes" "ff02::2 ip6-allrouters" > "$wurzel/etc/hosts"
echo station > "$wurzel/etc/hostname"
# A site whose proxy signs TLS itself has its certificate among the locally
# added ones; the new system trusts them as the site's installed ones do
# (Debian's ca-certificates takes them in when it is installed), and npm,
# which keeps a list of its own, is told where they are.
if compgen -G "/usr/local/share/ca-certificates/*.crt" >/dev/null; then
  mkdir -p "$wurzel/usr/local/share/ca-certificates"
  cp /usr/local/share/ca-certificates/*.crt "$wurzel/usr/local/share/ca-certificates/"
  cat /usr/local/share/ca-certificates/*.crt > "$wurzel/root/site-ca.pem"
  ca_umgebung=(NODE_EXTRA_CA_CERTS=/root/site-ca.pem)
else
  ca_umgebung=()
fi
schritt "fresh Debian 12 (debootstrap or its archive)" $(( $(sekunden) - beginn ))

# An X server of this machine's stands in for the desktop; its socket goes
# into the system, as a desktop session's would be there.
anzeige=:$(( 70 + RANDOM % 100 ))
mkdir -p /tmp/.X11-unix
Xvfb "$anzeige" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
aufraeumen() {
  [ -n "${start:-}" ] && kill "$start" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  for f in tmp/.X11-unix dev/pts dev sys proc; do umount "$wurzel/$f" 2>/dev/null || true; done
}
trap aufraeumen EXIT
for f in proc sys dev dev/pts; do mount --bind "/$f" "$wurzel/$f"; done
mkdir -p "$wurzel/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$wurzel/tmp/.X11-unix"

beginn=$(sekunden)
git clone --quiet --no-hardlinks "$PWD" "$wurzel/root/calorvue"
schritt "clone of the repository" $(( $(sekunden) - beginn ))

# The README's test command, as root: no sudo on a minimal system.
beginn=$(sekunden)
chroot "$wurzel" env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin TERM=dumb "${ca_umgebung[@]}" \
  bash -c 'cd /root/calorvue && bash scripts/test.sh' > build/try-fresh-test.log 2>&1 || {
  tail -n 60 build/try-fresh-test.log
  echo "The README's test command failed on a fresh Debian 12 (build/try-fresh-test.log)." >&2
  exit 1
}
tail -n 3 build/try-fresh-test.log
schritt "README test command (bash scripts/test.sh)" $(( $(sekunden) - beginn ))

# The start command; the first start asks for the language, answered as a
# user does: Enter on the first box, German.
beginn=$(sekunden)
chroot "$wurzel" env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin DISPLAY="$anzeige" \
  bash -c 'cd /root/calorvue && exec bash scripts/run.sh' > build/try-fresh-run.log 2>&1 &
start=$!
export DISPLAY="$anzeige"
warten_auf() {
  local name=$1 bis=$(( $(sekunden) + 600 ))
  until xdotool search --onlyvisible --name "$name" >/dev/null 2>&1; do
    if ! kill -0 "$start" 2>/dev/null || [ "$(sekunden)" -gt "$bis" ]; then
      cat build/try-fresh-run.log
      echo "The start command did not show \"$name\"." >&2
      exit 1
    fi
    sleep 0.2
  done
}
warten_auf '^Calorvue$'
xdotool search --onlyvisible --name '^Calorvue$' windowfocus --sync key Return
warten_auf '^Calorvue   Ver\. '
sleep 1
import -window root build/try-fresh.png
schritt "start command (bash scripts/run.sh) to its main window" $(( $(sekunden) - beginn ))
xdotool search --onlyvisible --name '^Calorvue   Ver\. ' windowkill || true
wait "$start" 2>/dev/null || true

echo
echo "A fresh Debian 12, from nothing to the main window:"
printf '  %s\n' "${zeiten[@]}"
