# What the window tests of the mouse share, sourced after xvfb_support.sh: a window opened
# on a fresh Xvfb, and wx, wy (a screen pixel in window coordinates: the 640x400 picture,
# rows doubled, scaled by a whole factor and centred) and keys (typed, then a moment for
# the program).
start_xvfb
open_window

eval "$(xdotool getwindowgeometry --shell "$window")"
scale=$((WIDTH / 640 < HEIGHT / 400 ? WIDTH / 640 : HEIGHT / 400))
[ "$scale" -ge 1 ] || fail "window of ${WIDTH}x${HEIGHT} is below the logical size"
left=$(((WIDTH - 640 * scale) / 2))
top=$(((HEIGHT - 400 * scale) / 2))
wx() { echo $((left + $1 * scale + scale / 2)); }
wy() { echo $((top + (2 * $1 + 1) * scale)); }
keys() { xdotool key --delay 60 "$@"; sleep 0.4; }
