#!/usr/bin/env bash
# The installed files: the program, its manual page, the desktop entry, the file types and
# the thumbnailer; the installed program runs from a scratch root. (The Debian package of
# the same files is package_test's, which runs beside this one.)
set -euo pipefail
program=$(realpath "$1")
build=$(dirname "$program")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

DESTDIR="$work/root" cmake --install "$build" --prefix /usr >/dev/null
source "$(dirname "$0")/installed_files.sh"
for f in "${expected[@]}"; do
  [ -f "$work/root/$f" ] || { echo "not installed: $f"; exit 1; }
done
"$work/root/usr/bin/kesto2" --version | grep -q '^kesto2 ' || { echo "installed program does not run"; exit 1; }
# The manual page renders and names every option of the README.
MANWIDTH=200 man -l "$work/root/usr/share/man/man1/kesto2.1.gz" >"$work/man.txt" 2>"$work/man.err"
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

# File managers tell the program's files by name, and by content where it can tell: a
# compressed picture, a drawing in either layout; other bytes under .DWG are another's.
if command -v update-mime-database >/dev/null && command -v gio >/dev/null; then
  mkdir -p "$work/mime/mime/packages" "$work/files"
  cp "$work/root/usr/share/mime/packages/kesto2.xml" "$work/mime/mime/packages/"
  update-mime-database "$work/mime/mime" 2>/dev/null
  (
    cd "$work/files"
    printf 'b^M^M^M^M^M^P^P^P^P^P\r' > box.keys
    "$program" --headless --keys=box.keys --dump=N.PIC
    "$program" --convert=N.PIC --output=C.PIC --compressed
    "$program" --convert=N.PIC --output=N.DWG
    "$program" --convert=N.PIC --output=c.dwg --compressed
    head -c 4096 /dev/zero | tr '\0' 'x' > OTHER.DWG
  )
  for pair in N.PIC:picture C.PIC:picture N.DWG:drawing c.dwg:drawing OTHER.DWG:; do
    file=${pair%%:*} kind=${pair#*:}
    type=$(XDG_DATA_HOME="$work/mime" gio info -a standard::content-type "$work/files/$file" |
           sed -n 's/.*content-type: //p')
    if [ -n "$kind" ]; then
      [ "$type" = "application/x-kesto2-$kind" ] || { echo "$file is taken for $type"; exit 1; }
    else
      [ "${type#application/x-kesto2}" = "$type" ] || { echo "$file (not ours) is taken for $type"; exit 1; }
    fi
  done
fi

echo "install_test: 1 passed, 0 failed"
