#!/usr/bin/env bash
# The window as a person uses it: under Xvfb, xdotool types a box and F10; the picture
# the program leaves behind must hold the box, and the window shows it, each screen row
# twice at twice the size, and scaled to the window once resized; a key's change shows at
# once. Also: the idle program costs next to no CPU and never wakes up, closing the window twice asks and then calls the exit off, a SIGTERM during a save
# leaves no temporary file, and without a display the program says so in one line and
# exits with status 1.
# Usage: window_xvfb_test.sh PATH/TO/kesto2
set -u

. "$(dirname "$0")/xvfb_support.sh"

# --- without a display: one line on stderr, status 1 ---
mkdir "$work/nodisplay"
(cd "$work/nodisplay" &&
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$work/nodisplay" \
        "$bin" >stdout 2>stderr)
status=$?
[ "$status" -eq 1 ] || fail "without a display the exit status is $status, not 1"
lines=$(wc -l <"$work/nodisplay/stderr")
[ "$lines" -eq 1 ] || fail "without a display stderr has $lines lines, not 1: $(cat "$work/nodisplay/stderr")"
echo "no display: $(cat "$work/nodisplay/stderr")"

# --- a display of our own ---
start_xvfb

# --- the program in a fresh folder ---
open_window

# Title screen: Esc is the first command and does nothing. Then a box from the cursor at
# (320,100) five steps of 8 right and down: the outline (320,100)-(360,140).
xdotool key --delay 30 Escape b Right Right Right Right Right Down Down Down Down Down Return

# --- what the window shows ---
# On the 1280x1024 display the window opens at twice 640x400: 1280x800, the picture filling it.
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" -eq 1280 ] && [ "$HEIGHT" -eq 800 ] || fail "the window opened at ${WIDTH}x$HEIGHT, not 1280x800"
# look LEFT TOP WIDTH HEIGHT WHAT: the box (the cursor rests at its corner 360,140), and
# the cross-hair when $crosshair is 1, which inverts what it crosses: the box's bottom
# and right edges go dark under it.
look() {
    sleep 0.2
    grab_window "$work/window.ppm"
    local c
    for c in "320 100" "340 100" "320 120" "320 130"; do
        check_window "$work/window.ppm" "$1" "$2" "$3" "$4" $c 1 "box outline, $5"
    done
    for c in "340 120" "330 110" "300 100" "320 160"; do
        check_window "$work/window.ppm" "$1" "$2" "$3" "$4" $c 0 "beside the box outline, $5"
    done
    for c in "100 140" "360 60" "360 180"; do
        check_window "$work/window.ppm" "$1" "$2" "$3" "$4" $c "$crosshair" "cross-hair, $5"
    done
    for c in "340 140" "360 120"; do
        check_window "$work/window.ppm" "$1" "$2" "$3" "$4" $c $((1 - crosshair)) "box edge under the cross-hair line, $5"
    done
}
crosshair=0
look 0 0 1280 800 "twice"
# K shows the full cross-hair through the cursor: a line across every row.
xdotool key k
crosshair=1
look 0 0 1280 800 "twice, cross-hair"
# 1000x700: twice no longer fits; the picture is as wide as the window, 1000x625, with
# bars of 37 and 38 rows above and below.
xdotool windowsize --sync "$window" 1000 700 || fail "cannot resize the window"
look 0 37 1000 625 "resized"
xdotool key k
crosshair=0
look 0 37 1000 625 "resized, no cross-hair"
for c in "0 -1" "639 -1" "320 200" "0 200"; do
    check_window "$work/window.ppm" 0 37 1000 625 $c 0 "the bars above and below"
done
[ "$errors" -eq 0 ] || fail "$errors pixels of the window are wrong"

# Idle at the graphics screen: the program sleeps in the event wait and never wakes.
expect_idle "" 1.0 0

# A GEM screen print: F8, Screen, GEM IMG, tiny dots, the file name. The stop poll must
# not wait for events (16000 polls), so the file is complete well within a second.
xdotool key --delay 30 F8 s g 1 o u t period i m g
t0=$(date +%s%N)
xdotool key Return
gem_size=$((16 + 200 * 82))
for _ in $(seq 500); do
    [ -f out.img ] && [ "$(stat -c %s out.img)" -eq "$gem_size" ] && break
    sleep 0.01
done
t1=$(date +%s%N)
[ -f out.img ] || fail "the GEM screen print wrote no out.img"
size=$(stat -c %s out.img)
[ "$size" -eq "$gem_size" ] || fail "out.img has $size bytes, not $gem_size"
elapsed_ms=$(((t1 - t0) / 1000000))
echo "GEM screen print in the window: $elapsed_ms ms"
[ "$elapsed_ms" -lt 1000 ] || fail "the GEM screen print took $elapsed_ms ms"
if command -v gemtopbm >/dev/null; then
    # The box's top-left corner (320,100) is black in the image; the menu bar was left out.
    gemtopbm out.img >out.pbm 2>/dev/null || fail "gemtopbm cannot read out.img"
    pbm_pixel() {  # P4 header "P4\n640 200\n" is 11 bytes
        local byte
        byte=$(od -An -tu1 -j $((11 + $2 * 80 + $1 / 8)) -N 1 out.pbm | tr -d ' ')
        echo $(((byte >> (7 - $1 % 8)) & 1))
    }
    [ "$(pbm_pixel 320 100)" -eq 1 ] || fail "the box corner is not in the GEM image"
    [ "$(pbm_pixel 340 120)" -eq 0 ] || fail "the inside of the box is not blank in the GEM image"
fi

# Closing the window asks "Picture not saved"; closing it again answers that as Esc, so
# the exit is called off and the N that follows is the snap key, not an answer. (Without
# a window manager, the close is sent as the window manager would: WM_DELETE_WINDOW.)
close_window || fail "cannot send the window a close"
sleep 1
kill -0 "$program_pid" 2>/dev/null || fail "the program ended at the first close, before its question"
close_window || fail "cannot send the window a second close"
sleep 0.5
xdotool key n
sleep 1
kill -0 "$program_pid" 2>/dev/null || fail "a second close did not call the exit off"
# The exit questions write the configuration, also when the exit is called off.
[ -f KESTO2.CFG ] || fail "the closes never reached the exit questions"

# F10 ends the program; the box left the picture unsaved, so N answers "Save [Y/N]?".
end_with_f10

# --- the picture ---
size=$(stat -c %s OUT.bin)
[ "$size" -eq 16384 ] || fail "OUT.bin has $size bytes, not 16384"
for xy in "320 100" "360 100" "320 140" "360 140" "340 100" "340 140" "320 120" "360 120"; do
    check $xy 1 "box outline"
done
check 340 120 0 "inside the box, no cursor left"
for xy in "312 100" "368 100" "340 92" "340 148" "316 120" "364 120"; do
    check $xy 0 "outside the box"
done
[ "$errors" -eq 0 ] || fail "$errors pixels of the picture are wrong"

# --- SIGTERM while a save waits: the old file stays, no temporary file is left ---
# So short of memory the drawing save stops at "Out of memory" with its temporary file
# already made; the program waits there for a key from the window.
mkdir -p "$work/term/DWG"
cd "$work/term"
head -c 57472 /dev/urandom >DWG/OLD.DWG
cp DWG/OLD.DWG old.copy
printf ' b ^M^P\r^=dsn^SDWG\\OLD\ry' >keys
"$bin" --heap=28 --keys=keys >stdout 2>stderr &
program_pid=$!
for _ in $(seq 100); do
    ls -A DWG | grep -q '\.tmp$' && break
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended before its save"
    sleep 0.1
done
ls -A DWG | grep -q '\.tmp$' || fail "the save made no temporary file"
kill -TERM "$program_pid"
wait "$program_pid"
status=$?
program_pid=
[ "$status" -eq 143 ] || fail "after SIGTERM the status is $status, not 143"
[ "$(ls -A DWG)" = "OLD.DWG" ] || fail "after SIGTERM DWG holds: $(ls -A DWG | tr '\n' ' ')"
cmp -s DWG/OLD.DWG old.copy || fail "after SIGTERM the old drawing changed"

echo "window test passed"
exit 0
