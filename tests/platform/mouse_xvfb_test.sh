#!/usr/bin/env bash
# The mouse in the window as a person uses it: under Xvfb, xdotool moves and clicks the
# real pointer. The right button on the menu bar opens the Draw menu, the pointer picks
# "[B]ox", pointer motion and a right click draw the box; the picture must hold the box
# and nothing of the pointer. Also: with the mouse enabled and still, the program idles.
# Usage: mouse_xvfb_test.sh PATH/TO/kesto2
set -u

. "$(dirname "$0")/xvfb_support.sh"
. "$(dirname "$0")/mouse_window_support.sh"

point() {  # moves the pointer onto screen pixel (x, y)
    xdotool mousemove --window "$window" "$(wx "$1")" "$(wy "$2")"
    sleep 0.3
}
click_right() {
    xdotool click 3
    sleep 0.5
}

# The title screen's key, then the pointer onto "[F2]Draw" of the menu bar: the range
# keeps the cursor on the drawing area's top row (y 11), where a right click picks the
# menu under it.
xdotool key Escape
sleep 0.5
point 40 3
click_right
# Entry 3 of the Draw menu, "[B]ox" (text row 5: y 32..39), chosen with the right button.
point 60 34
click_right
# The box from the cursor, put back where it was when the menu opened, to the pointer.
point 200 100
click_right

# Idle with the mouse enabled, the pointer over the window and still.
expect_idle " with the mouse still"

end_with_f10

for xy in "40 11" "200 11" "40 100" "200 100" "120 11" "120 100" "40 55" "200 55"; do
    check $xy 1 "box outline"
done
for xy in "120 55" "41 12" "199 99"; do check $xy 0 "inside the box"; done
for xy in "36 55" "204 55" "120 104"; do check $xy 0 "outside the box"; done
# Where the cross was last drawn (hot spot on the box's corner): only in the window's
# frame, never in display memory.
for xy in "204 100" "206 100" "201 97" "201 103"; do check $xy 0 "the pointer's cross"; done
[ "$errors" -eq 0 ] || fail "$errors pixels of the picture are wrong"

echo "mouse window test passed"
exit 0
