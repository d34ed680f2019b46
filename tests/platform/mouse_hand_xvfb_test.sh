#!/usr/bin/env bash
# The mouse as a hand uses it, in the window under Xvfb with real pointer events: the pointer
# follows the program's cursor (a one-pixel nudge after key moves moves the cursor one
# pixel), both buttons cancel a box, quick move-and-click pairs each count where they were
# made.
# Usage: mouse_hand_xvfb_test.sh PATH/TO/kesto2
set -u

. "$(dirname "$0")/xvfb_support.sh"
. "$(dirname "$0")/mouse_window_support.sh"

xdotool mousemove --window "$window" "$(wx 100)" "$(wy 150)"
sleep 0.3
keys Escape  # the title screen

# The pointer went to the cursor (320, 100) at the start and follows the keys: Right
# five times and Down twice, then the hand nudges it one pixel right. A box from there.
keys Right Right Right Right Right Down Down
xdotool mousemove_relative -- "$scale" 0
sleep 0.4
keys b Right Return

# Both buttons pressed together cancel a rubber box (the cursor is at (369, 116)).
keys b Down Down Down
xdotool mousedown 1 mousedown 3 mouseup 1 mouseup 3
sleep 0.4

# Multiple lines: three quick move-and-click pairs, each a point; Esc ends the chain.
keys m
xdotool mousemove --window "$window" "$(wx 400)" "$(wy 60)" click 3 \
    mousemove --window "$window" "$(wx 440)" "$(wy 60)" click 3 \
    mousemove --window "$window" "$(wx 440)" "$(wy 90)" click 3
sleep 0.4
keys Escape

end_with_f10

errors=0
for x in $(seq 361 369); do check "$x" 116 1 "the box after the nudge"; done
check 360 116 0 "left of the box after the nudge"
for y in 117 124 139; do check 393 "$y" 0 "the cancelled box"; done
for y in 117 124 132; do check 369 "$y" 0 "the cancelled box"; done
check 380 140 0 "the cancelled box" 
for x in 400 420 440; do check "$x" 60 1 "the first segment"; done
for y in 60 75 90; do check 440 "$y" 1 "the second segment"; done
# The chain began at the cursor, (369, 140): its first segment rises to (400, 60).
for xy in "377 120" "385 100" "392 80"; do
    set -- $xy
    [ "$(pixel $(($1 - 1)) "$2")$(pixel "$1" "$2")$(pixel $(($1 + 1)) "$2")" != 000 ] ||
        { echo "no pixel near ($1,$2) (the segment from the cursor to the first point)" >&2; errors=$((errors + 1)); }
done
[ "$errors" -eq 0 ] || fail "$errors pixels of the picture are wrong"

echo "mouse_hand_xvfb_test passed"
exit 0
