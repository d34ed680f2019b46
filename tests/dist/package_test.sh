#!/usr/bin/env bash
# The Debian package: lintian finds no error in it, it holds the installed files, and the
# program it holds runs from a scratch root.
set -euo pipefail
program=$(realpath "$1")
build=$(dirname "$program")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/installed_files.sh"

(cd "$build" && cpack -G DEB -B "$work/pkg" >/dev/null)
deb=$(ls "$work"/pkg/*.deb)
# The package is clean: lintian finds no error in it.
command -v lintian >/dev/null || { echo "lintian is missing (tools/install-deps.sh installs it)"; exit 1; }
lintian --no-tag-display-limit "$deb" >"$work/lintian.txt" 2>&1
if grep -q '^E:' "$work/lintian.txt"; then
  grep '^E:' "$work/lintian.txt"
  exit 1
fi
listing=$(dpkg-deb -c "$deb")
for f in "${expected[@]}"; do
  grep -q "\./$f\$" <<<"$listing" || { echo "package lacks $f"; exit 1; }
done
mkdir "$work/scratch"
dpkg-deb -x "$deb" "$work/scratch"
"$work/scratch/usr/bin/kesto2" --version | grep -q '^kesto2 '
echo "package_test: 1 passed, 0 failed"
