#!/usr/bin/env bash
# The mouse as a hand uses it, in the window under Xvfb with real pointer events: a held
# button costs no processor time, and just paint with the pointer resting elsewhere leaves
# the keys to the keyboard and idles.
# Usage: mouse_hand_idle_xvfb_test.sh PATH/TO/kesto2
set -u

. "$(dirname "$0")/xvfb_support.sh"
. "$(dirname "$0")/mouse_window_support.sh"

keys Escape
# A held button gives its key once, then repeats as a held key does: the left button
# opens the Draw menu, and while it stays down the program idles (30 repeats a second
# are a little work; a loop spinning on the button would take a whole core).
xdotool mousedown 1
expect_idle " with the left button held in the Draw menu" 5
xdotool mouseup 1
sleep 0.3
keys Escape
# Just paint at the right edge pulls its cursor back from the pointer: the program idles.
keys 3 0 0 Right j
expect_idle " in just paint, the pointer right of its block" 2
keys Escape
end_with_f10

echo "mouse_hand_idle_xvfb_test passed"
exit 0
