#!/usr/bin/env bash
# Checks a Debian package of the program: the files it installs and the
# dependencies that dpkg-shlibdeps computed from its binaries.
#   packaging/check-package.sh DEB
set -euo pipefail
deb=$1
inhalt=$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|')
fehler=0
id=org.calorvue.Calorvue
for datei in /usr/bin/calorvue /usr/bin/calorvue-cli /usr/bin/calorvue-pyrosim \
    /usr/share/applications/$id.desktop /usr/share/metainfo/$id.metainfo.xml \
    /usr/share/icons/hicolor/scalable/apps/$id.svg \
    /usr/share/icons/hicolor/{16x16,24x24,32x32,48x48,64x64,128x128,256x256}/apps/$id.png \
    /usr/share/man/man1/{calorvue,calorvue-cli,calorvue-pyrosim}.1.gz \
    /usr/share/bash-completion/completions/calorvue-cli \
    /usr/share/doc/calorvue/copyright /usr/share/doc/calorvue/changelog.gz; do
  grep -qxF "$datei" <<<"$inhalt" || { echo "missing in the package: $datei"; fehler=1; }
done
# Nothing outside /usr, nothing of the build.
if grep -v '^/usr/' <<<"$inhalt" | grep -qv '^/$'; then
  echo "outside /usr:"; grep -v '^/usr/' <<<"$inhalt"; fehler=1
fi

[ "$(dpkg-deb -f "$deb" Package)" = calorvue ] || { echo "package name: $(dpkg-deb -f "$deb" Package)"; fehler=1; }
abhaengig=$(dpkg-deb -f "$deb" Depends)
zeilen=$(sed 's/, /\n/g' <<<"$abhaengig")
# Read from the binaries, each with a version.
for paket in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libqt6serialport6 libqt6svg6; do
  grep -qF "$paket (>= " <<<"$zeilen" || { echo "no versioned dependency on $paket: $abhaengig"; fehler=1; }
done

if [ $fehler -eq 0 ]; then
  echo "$deb: $(wc -l <<<"$inhalt") entries; Depends: $abhaengig"
fi
exit $fehler
