#!/usr/bin/env bash
# The installed files and the Debian package: the program, its manual page, the desktop
# entry, the file types and the thumbnailer; the installed program runs from a scratch root.
set -euo pipefail
program=$1
build=$(dirname "$program")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

DESTDIR="$work/root" cmake --install "$build" --prefix /usr >/dev/null
expected=(usr/bin/kesto2 usr/share/man/man1/kesto2.1 usr/share/applications/kesto2.desktop
          usr/share/mime/packages/kesto2.xml usr/share/thumbnailers/kesto2.thumbnailer)
for f in "${expected[@]}"; do
  [ -f "$work/root/$f" ] || { echo "not installed: $f"; exit 1; }
done
"$work/root/usr/bin/kesto2" --version | grep -q '^kesto2 ' || { echo "installed program does not run"; exit 1; }
# The manual page renders and names every option of the README.
MANWIDTH=200 man -l "$work/root/usr/share/man/man1/kesto2.1" >"$work/man.txt" 2>"$work/man.err"
[ ! -s "$work/man.err" ] || { cat "$work/man.err"; exit 1; }
for option in --headless --keys --dump --png --heap --printer --printer-status --open --convert --size --help --version; do
  grep -q -- "$option" "$work/man.txt" || { echo "manual page lacks $option"; exit 1; }
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$work/root/usr/share/applications/kesto2.desktop"
fi
if command -v xmllint >/dev/null; then
  xmllint --noout "$work/root/usr/share/mime/packages/kesto2.xml"
fi

(cd "$build" && cpack -G DEB -B "$work/pkg" >/dev/null)
deb=$(ls "$work"/pkg/*.deb)
listing=$(dpkg-deb -c "$deb")
for f in "${expected[@]}"; do
  grep -q "\./$f\$" <<<"$listing" || { echo "package lacks $f"; exit 1; }
done
mkdir "$work/scratch"
dpkg-deb -x "$deb" "$work/scratch"
"$work/scratch/usr/bin/kesto2" --version | grep -q '^kesto2 '
echo "package_test: 1 passed, 0 failed"
