#!/usr/bin/env bash
# The mouse as a hand uses it, in the window under Xvfb with real pointer events: a long macro
# stops at Ctrl-Break or a close of the window.
# Usage: mouse_hand_macro_xvfb_test.sh PATH/TO/kesto2
set -u

. "$(dirname "$0")/xvfb_support.sh"
. "$(dirname "$0")/mouse_window_support.sh"

keys Escape
# Two million keys that change nothing: minutes of playing.
head -c 4000000 /dev/zero | tr '\0' '+' | sed 's/++/+-/g' >LONG.MAC
play_long() {
    keys F3 m r Delete
    xdotool type --delay 60 LONG
    keys Return
    sleep 1
}
play_long
keys ctrl+Pause
# Read at once: a line from the cursor, eight pixels right (the step typed: the macro
# may have stopped between a + and its -), and F10 ends the program (behind the macro
# they would wait for a minute).
keys l 8 Right Return
end_with_f10
for x in 320 324 328; do check "$x" 100 1 "the line drawn after Ctrl-Break"; done
check 329 100 0 "beyond the line drawn after Ctrl-Break"
[ "$errors" -eq 0 ] || fail "$errors pixels of the picture are wrong"

# The close stops the playback and ends the program as F10 does.
mv LONG.MAC .. && cd "$work" && rm -rf run && open_window && mv ../LONG.MAC .
keys Escape
play_long
close_window || fail "cannot send the window a close"
for _ in $(seq 50); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$program_pid" 2>/dev/null && fail "the close did not stop the macro and end the program"
wait "$program_pid"
program_pid=

echo "mouse_hand_macro_xvfb_test passed"
exit 0
