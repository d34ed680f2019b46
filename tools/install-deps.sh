#!/usr/bin/env bash
# Installs the Debian packages the build, the window and the tests need, when missing.
# With "bench": also what only the benchmarks use (the key-to-screen probe and xterm to
# compare with).
set -euo pipefail
packages=(cmake make g++ pkg-config libsdl2-dev libpng-dev libgtest-dev libbenchmark-dev
          xvfb xdotool x11-xserver-utils clang libclang-rt-14-dev
          python3 man-db desktop-file-utils libxml2-utils dpkg-dev netpbm file lintian
          shared-mime-info libglib2.0-bin)
[ "${1:-}" = bench ] && packages+=(libxtst-dev libxdamage-dev xterm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if [ -n "$sudo" ] && ! command -v sudo >/dev/null; then
  echo "Missing packages (${missing[*]}) and no sudo: install them as root." >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
