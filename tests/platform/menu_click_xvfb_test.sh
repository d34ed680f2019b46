#!/usr/bin/env bash
# A move and a click that reach the window together, above the first entry of an open
# menu: the menu moves the pointer to its last entry, and the click still arrives after
# that instead of pulling the pointer back again and again, which kept the program
# looking at the mouse at full speed and deaf to the keyboard.
# Usage: menu_click_xvfb_test.sh PATH/TO/kesto2
set -u

. "$(dirname "$0")/xvfb_support.sh"
. "$(dirname "$0")/mouse_window_support.sh"

keys Escape F2
# Screen row 12 lies above the Draw menu's first entry (row 16); the pointer may go there.
xdotool mousemove --window "$window" "$(wx 40)" "$(wy 12)" click 1
expect_idle " after the click in the menu" 1.0
# Esc closes the menu, which puts the cursor back at (320,100); a box from there.
keys Escape b Right Down Return
end_with_f10
for xy in "320 100" "328 100" "320 108" "328 108"; do check $xy 1 "the box after the menu"; done
check 324 104 0 "inside the box"
[ "$errors" -eq 0 ] || fail "$errors pixels of the picture are wrong"

echo "menu click window test passed"
exit 0
