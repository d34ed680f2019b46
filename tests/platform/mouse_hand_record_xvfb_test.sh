#!/usr/bin/env bash
# The mouse as a hand uses it, in the window under Xvfb with real pointer events: a 100 ms click
# is recorded once, and a recording is kept when the program is killed.
# Usage: mouse_hand_record_xvfb_test.sh PATH/TO/kesto2
set -u

. "$(dirname "$0")/xvfb_support.sh"
. "$(dirname "$0")/mouse_window_support.sh"

keys Escape
record_to() {  # File, Macro, Save, the name typed over the field
    keys F3 m s Delete
    xdotool type --delay 60 "$1"
    keys Return
}
record_to CLICK
xdotool mousedown 3
sleep 0.1
xdotool mouseup 3
sleep 0.4
keys percent
made=$(find . -maxdepth 2 -iname 'click.mac' | head -n 1)
[ -n "$made" ] || fail "no CLICK.MAC recorded"
[ "$(od -An -c "$made" | tr -s ' ')" = " ^ x \r \n %" ] ||
    fail "the 100 ms click is recorded as: $(od -An -c "$made")"

record_to KILLED
keys b Right
kill -TERM "$program_pid"
wait "$program_pid" 2>/dev/null
program_pid=
made=$(find . -maxdepth 2 -iname 'killed.mac' | head -n 1)
[ -n "$made" ] || fail "the recording was lost at SIGTERM"
[ "$(cat "$made")" = "b^M%" ] || fail "the recording kept at SIGTERM is: $(od -An -c "$made")"

echo "mouse_hand_record_xvfb_test passed"
exit 0
