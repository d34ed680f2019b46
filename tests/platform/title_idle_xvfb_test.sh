#!/usr/bin/env bash
# The title screen waits for a key without looking at the mouse: a pointer moved or a click
# over the window there wakes the program once, and after that it sleeps in the event wait
# instead of looking a hundred times a second. The key then begins the program as usual,
# the click no command.
# Usage: title_idle_xvfb_test.sh PATH/TO/kesto2
set -u

. "$(dirname "$0")/xvfb_support.sh"

start_xvfb
open_window
xdotool mousemove --window "$window" 100 100 mousemove --window "$window" 300 200
expect_idle " at the title screen after a move" 1.0 0
xdotool click 1 click 3
expect_idle " at the title screen after clicks" 1.0 0

# The key begins the program: a box from the cursor at (320,100) to (336,116).
xdotool key --delay 30 b Right Right Down Down Return
end_with_f10
for xy in "320 100" "336 100" "320 116" "336 116" "328 100"; do check $xy 1 "box outline"; done
check 328 108 0 "inside the box"
[ "$errors" -eq 0 ] || fail "$errors pixels of the picture are wrong"

echo "title idle window test passed"
exit 0
