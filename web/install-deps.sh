#!/usr/bin/env bash
# Installs what the web build needs (and, with --test, the browser its tests run in), then
# builds zlib and libpng for the web from Debian's source packages into build-web/deps.
set -euo pipefail
cd "$(dirname "$0")/.."
packages=(emscripten python3 dpkg-dev xz-utils bzip2)
[ "${1:-}" = "--test" ] && packages+=(chromium)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if [ ${#missing[@]} -gt 0 ]; then
  if [ -n "$sudo" ] && ! command -v sudo >/dev/null; then
    echo "Missing packages (${missing[*]}) and no sudo: install them as root." >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq -o DPkg::Lock::Timeout=600 \
    --no-install-recommends "${missing[@]}"
fi

deps=build-web/deps
[ -f "$deps/lib/libpng.a" ] && [ -f "$deps/lib/libz.a" ] && exit 0

# The sources come from Debian's source packages, from the archives this machine's apt
# already uses: its package entries are copied as source entries into a list of our own,
# so the machine's apt set-up stays as it is.
work=build-web/deps-src
rm -rf "$work" && mkdir -p "$work/lists/partial" "$work/cache/archives/partial" "$work/parts" "$work/src" \
  "$deps/include" "$deps/lib"
sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list 2>/dev/null > "$work/sources.list" || true
for f in /etc/apt/sources.list.d/*.sources /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] || continue
  case $f in
    *.sources) sed 's/^Types:.*/Types: deb-src/' "$f" > "$work/parts/$(basename "$f")" ;;
    *.list) sed -n 's/^deb \(.*\)/deb-src \1/p' "$f" > "$work/parts/$(basename "$f")" ;;
  esac
done
apt_opts=(-q -o "Dir::Etc::SourceList=$PWD/$work/sources.list" -o "Dir::Etc::SourceParts=$PWD/$work/parts"
          -o "Dir::State::Lists=$PWD/$work/lists" -o "Dir::Cache=$PWD/$work/cache"
          -o Debug::NoDropPrivs=1 -o APT::Sandbox::User="$(id -un)")
apt-get "${apt_opts[@]}" update >/dev/null
# The release's own versions: its updates' sources are not served everywhere.
. /etc/os-release
release=${VERSION_CODENAME:-bookworm}
(cd "$work/src" && apt-get "${apt_opts[@]}" source "zlib/$release" "libpng1.6/$release" >/dev/null)

export NODE_PATH=/usr/share/nodejs
zsrc=$(echo "$work"/src/zlib-*/)
psrc=$(echo "$work"/src/libpng1.6-*/)
objs="$work/obj"
mkdir -p "$objs/z" "$objs/png"
for f in adler32 compress crc32 deflate inffast inflate inftrees trees uncompr zutil; do
  emcc -Os -c "$zsrc/$f.c" -o "$objs/z/$f.o"
done
emar rcs "$deps/lib/libz.a" "$objs"/z/*.o
cp "$zsrc/zlib.h" "$zsrc/zconf.h" "$deps/include/"
cp "$psrc/scripts/pnglibconf.h.prebuilt" "$deps/include/pnglibconf.h"
cp "$psrc/png.h" "$psrc/pngconf.h" "$deps/include/"
for f in png pngerror pngget pngmem pngread pngrio pngrtran pngrutil pngset pngtrans \
         pngwio pngwrite pngwtran pngwutil; do
  emcc -Os -I"$deps/include" -c "$psrc/$f.c" -o "$objs/png/$f.o"
done
emar rcs "$deps/lib/libpng.a" "$objs"/png/*.o
echo "zlib and libpng for the web: $deps (from $(basename "$zsrc") and $(basename "$psrc"))"
