#!/usr/bin/env bash
# The mouse in the window as a person uses it: under Xvfb, xdotool moves and clicks the
# real pointer. The right button on the menu bar opens the Draw menu, the pointer picks
# "[B]ox", pointer motion and a right click draw the box; the picture must hold the box
# and nothing of the pointer. Also: with the mouse enabled and still, the program idles.
# Usage: mouse_xvfb_test.sh PATH/TO/kesto2
set -u

[ $# -eq 1 ] || { echo "usage: $0 PATH/TO/kesto2" >&2; exit 2; }
bin=$(realpath "$1")
[ -x "$bin" ] || { echo "FAIL: no program at $1" >&2; exit 1; }
for tool in Xvfb xdotool xset; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=
program_pid=

cleanup() {
    for pid in $program_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    for log in "$work"/run/stderr "$work"/xvfb.log; do
        [ -s "$log" ] && { echo "--- $log" >&2; tail -n 20 "$log" >&2; }
    done
    exit 1
}

printf 'leak:%s\n' libdbus-1.so libX11.so libxcb.so libSDL2 libasound.so libpulse >"$work/lsan.supp"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$work/lsan.supp"

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    grep -q '^[0-9]' "$work/display" 2>/dev/null && break
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start"
    sleep 0.1
done
display_number=$(head -n 1 "$work/display")
[ -n "$display_number" ] || fail "Xvfb gave no display number"
export DISPLAY=":$display_number"
unset WAYLAND_DISPLAY SDL_VIDEODRIVER

mkdir "$work/run"
cd "$work/run"
"$bin" --dump=OUT.bin >stdout 2>stderr &
program_pid=$!

window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$program_pid" 2>/dev/null | head -n 1)
[ -n "$window" ] || fail "no visible window of the program"
xdotool windowfocus --sync "$window" || fail "cannot focus the window"
xset r off

# Screen pixel (x, y) in window coordinates: the 640x400 logical size (rows doubled)
# scaled by a whole factor and centred in the window.
eval "$(xdotool getwindowgeometry --shell "$window")"
scale=$((WIDTH / 640 < HEIGHT / 400 ? WIDTH / 640 : HEIGHT / 400))
[ "$scale" -ge 1 ] || fail "window of ${WIDTH}x${HEIGHT} is below the logical size"
left=$(((WIDTH - 640 * scale) / 2))
top=$(((HEIGHT - 400 * scale) / 2))
point() {  # moves the pointer onto screen pixel (x, y)
    xdotool mousemove --window "$window" $((left + $1 * scale + scale / 2)) \
        $((top + (2 * $2 + 1) * scale))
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
sleep 1
cpu_ticks() { sed 's/.*) //' "/proc/$program_pid/stat" | awk '{print $12 + $13}'; }
kill -0 "$program_pid" 2>/dev/null || fail "the program ended before F10"
t0=$(date +%s.%N); c0=$(cpu_ticks)
sleep 2
t1=$(date +%s.%N); c1=$(cpu_ticks)
idle=$(awk -v c="$((c1 - c0))" -v hz="$(getconf CLK_TCK)" -v t0="$t0" -v t1="$t1" \
    'BEGIN { printf "%.2f", 100 * c / hz / (t1 - t0) }')
echo "idle CPU with the mouse still: $idle % of a core"
awk -v x="$idle" 'BEGIN { exit !(x <= 1.0) }' || fail "idle CPU $idle % is above 1 %"

xdotool key F10
sleep 1
if kill -0 "$program_pid" 2>/dev/null; then xdotool key n; fi
for _ in $(seq 100); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$program_pid" 2>/dev/null && fail "the program is still running after F10 and N"
wait "$program_pid"
status=$?
program_pid=
[ "$status" -eq 0 ] || fail "the program ended with status $status"

[ -f OUT.bin ] || fail "no OUT.bin written"
pixel() {
    local x=$1 y=$2
    local offset=$(((y / 2) * 80 + 8192 * (y % 2) + x / 8))
    local byte
    byte=$(od -An -tu1 -j "$offset" -N 1 OUT.bin | tr -d ' ')
    echo $(((byte >> (7 - x % 8)) & 1))
}
errors=0
check() {
    local x=$1 y=$2 want=$3 what=$4
    local got
    got=$(pixel "$x" "$y")
    if [ "$got" != "$want" ]; then
        echo "pixel ($x,$y) is $got, want $want ($what)" >&2
        errors=$((errors + 1))
    fi
}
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
