#!/usr/bin/env bash
# A headless run driven by a key script with mouse steps, as a user types it on the
# command line: the box of the README's example, a still mouse (--mouse) in write font
# at the right edge that must not keep the program from its keys, and the refusals.
# Usage: mouse_script_cli_test.sh PATH/TO/kesto2
set -u
[ $# -eq 1 ] || { echo "usage: $0 PATH/TO/kesto2" >&2; exit 2; }
bin=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
fail() { echo "FAIL: $*" >&2; exit 1; }

# Pixel (x,y) of a dump is bit 80h >> x%8 of byte (y/2)*80 + 8192*(y%2) + x/8.
pixel() {
    local offset=$((($2 / 2) * 80 + 8192 * ($2 % 2) + $1 / 8)) byte
    byte=$(od -An -tu1 -j "$offset" -N 1 "$3" | tr -d ' ')
    echo $(((byte >> (7 - $1 % 8)) & 1))
}

# The pointer to (360, 140), a right click: a box from the cursor at (320, 100).
printf ' b^~360,140;^~2;^~0;' >box.keys
timeout 20 "$bin" --headless --keys=box.keys --dump=box.bin || fail "the box run ended with $?"
for xy in "320 100" "360 100" "320 140" "360 140" "340 100" "360 120"; do
    [ "$(pixel $xy box.bin)" = 1 ] || fail "pixel ($xy) of the box is not set"
done
[ "$(pixel 340 120 box.bin)" = 0 ] || fail "the inside of the box is set"

# A still mouse: write font near the right edge, then Right, Esc, F10 and N end the run.
printf ' 300^MW^M\033^Dn' >still.keys
timeout 20 "$bin" --headless --mouse --keys=still.keys --dump=still.bin
status=$?
[ "$status" -eq 0 ] || fail "the still-mouse run ended with $status (124: it hung)"

# Refusals: one line and status 2.
printf 'b^~12;' >bad.keys
timeout 20 "$bin" --headless --keys=bad.keys 2>err.txt
[ $? -eq 2 ] || fail "a malformed mouse step did not give status 2"
[ "$(wc -l <err.txt)" -eq 1 ] && grep -q "mouse step at byte 2" err.txt || fail "its message: $(cat err.txt)"
timeout 20 "$bin" --mouse 2>err.txt
[ $? -eq 2 ] || fail "--mouse without --headless did not give status 2"
grep -q -- "--mouse needs --headless" err.txt || fail "its message: $(cat err.txt)"

echo "mouse script command-line test passed"
