#!/usr/bin/env bash
# The mouse as a hand uses it, in the window under Xvfb with real pointer events: write
# font with the pointer resting elsewhere leaves the keys to the keyboard, and clicks made
# while a question waits are dropped.
# Usage: mouse_hand_dropped_xvfb_test.sh PATH/TO/kesto2
set -u

. "$(dirname "$0")/xvfb_support.sh"
. "$(dirname "$0")/mouse_window_support.sh"

keys Escape
# Write font at the right edge pulls its cell back from the pointer; Right and Esc still
# come through.
keys 3 0 0 Right w Right Escape
keys F9 y

# ---- clicks while "Erase Window [Y/N]?" waits ----
keys F9
xdotool click 1
sleep 0.2
xdotool click 1
sleep 0.4
keys n
sleep 0.5
# No Draw menu opened by the dropped clicks: F10 ends the program.
end_with_f10
for y in 20 28 36; do for x in 8 40 80; do check "$x" "$y" 0 "a menu opened by a dropped click"; done; done
[ "$errors" -eq 0 ] || fail "$errors pixels of the picture are wrong"

echo "mouse_hand_dropped_xvfb_test passed"
exit 0
