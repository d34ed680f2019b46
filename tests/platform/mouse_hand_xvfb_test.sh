#!/usr/bin/env bash
# The mouse as a hand uses it, in the window under Xvfb with real pointer events: the
# pointer follows the program's cursor (a one-pixel nudge after key moves moves the cursor
# one pixel), both buttons cancel a box, quick move-and-click pairs each count where they
# were made, just paint and write font with the pointer resting elsewhere leave the keys to
# the keyboard and idle, clicks made while a question waits are dropped, a 100 ms click is
# recorded once, a held button costs no processor time, a recording is kept when the
# program is killed, and a long macro stops at Ctrl-Break or a close of the window.
# Usage: mouse_hand_xvfb_test.sh PATH/TO/kesto2
set -u

. "$(dirname "$0")/xvfb_support.sh"
start_xvfb
open_window

# Screen pixel (x, y) in window coordinates, as the window places its 640x400 picture.
eval "$(xdotool getwindowgeometry --shell "$window")"
scale=$((WIDTH / 640 < HEIGHT / 400 ? WIDTH / 640 : HEIGHT / 400))
[ "$scale" -ge 1 ] || fail "window of ${WIDTH}x${HEIGHT} is below the logical size"
left=$(((WIDTH - 640 * scale) / 2))
top=$(((HEIGHT - 400 * scale) / 2))
wx() { echo $((left + $1 * scale + scale / 2)); }
wy() { echo $((top + (2 * $1 + 1) * scale)); }
keys() { xdotool key --delay 60 "$@"; sleep 0.4; }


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

# ---- commands that put the cursor away from the pointer ----
cd "$work" && rm -rf run && open_window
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
# Write font pulls its cell back too; Right and Esc still come through.
keys w Right Escape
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

# ---- a recorded click, and a recording kept at SIGTERM ----
cd "$work" && rm -rf run && open_window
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

# ---- a long macro keeps the window alive: Ctrl-Break or a close stops it ----
cd "$work" && rm -rf run && open_window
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

echo "mouse hand window test passed"
exit 0
