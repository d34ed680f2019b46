#!/usr/bin/env bash
# After a bell the window idles as before it: the sound system is let go once the tone has
# played, or at once when there is no sound card, so no thread of it wakes the program.
# Usage: bell_idle_xvfb_test.sh PATH/TO/kesto2
set -u

. "$(dirname "$0")/xvfb_support.sh"

start_xvfb
open_window

# A box leaves the picture unsaved; F10 asks whether to save it, with a bell, and Esc
# calls the exit off.
xdotool key --delay 30 Escape b Right Return F10
sleep 0.3
kill -0 "$program_pid" 2>/dev/null || fail "the program ended at F10 without asking"
xdotool key Escape
# With a sound card the tone plays and the device is closed a second later.
sleep 1.5
expect_idle " after a bell" 1.0 2

end_with_f10
check 320 100 1 "the box's corner"
check 328 100 1 "the box's corner"
[ "$errors" -eq 0 ] || fail "$errors pixels of the picture are wrong"

echo "bell idle window test passed"
exit 0
