#!/usr/bin/env bash
# How soon a key shows: from a key press the X server is given (XTest) to the first damage
# of the window's pixels (XDamage), in the program's window and in xterm's side by side on
# one Xvfb display. Needs Xvfb, xdotool, a C compiler with the XTest and XDamage headers;
# xterm only for the comparison.
# Usage: key_latency.sh PATH/TO/kesto2 [TRIALS]
set -u
program=$(realpath "${1:-build/kesto2}")
trials=${2:-25}
here=$(cd "$(dirname "$0")" && pwd)
probe_source="$here/key_latency.c"
for tool in Xvfb xdotool cc; do
    command -v "$tool" >/dev/null || { echo "key_latency: $tool is not installed"; exit 0; }
done

work=$(mktemp -d)
pids=()
cleanup() {  # the display last, so its clients end first
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null && wait "${pids[i]}" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT

cc -O2 -o "$work/probe" "$probe_source" -lX11 -lXtst -lXdamage 2>"$work/cc.log" ||
    { echo "key_latency: the probe does not build (XTest and XDamage headers?)"; exit 0; }

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do
    grep -q '^[0-9]' "$work/display" 2>/dev/null && break
    sleep 0.1
done
export DISPLAY=":$(head -n 1 "$work/display")"
unset WAYLAND_DISPLAY SDL_VIDEODRIVER
xset r off 2>/dev/null

# window_of PID: the visible window of that process, focused.
window_of() {
    local window
    window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$1" 2>/dev/null | head -n 1)
    [ -n "$window" ] && xdotool windowfocus --sync "$window" && echo "$window"
}

# measure NAME WINDOW KEY: the probe's trials, summed up in one line; the median in $median.
median=
measure() {
    local summary
    summary=$("$work/probe" "$2" "$3" "$trials" | tail -n 1)
    printf '%-38s %s\n' "$1" "$summary"
    median=$(sed -n 's/.*median \([0-9]*\).*/\1/p' <<<"$summary")
}

mkdir "$work/run"
(cd "$work/run" && exec "$program" >/dev/null 2>&1) &
pids+=($!)
window=$(window_of "${pids[-1]}") || { echo "key_latency: no window of the program"; exit 0; }
# Past the title screen, at the drawing screen: K shows and hides the full cross-hair
# (a line across every row), the cursor keys move the small cross (a few rows).
xdotool key Escape
sleep 0.5
measure "kesto2, K (the whole cross-hair):" "$window" k
measure "kesto2, Right (the cursor's cross):" "$window" Right
ours=$median
measure "kesto2, Left (the cursor's cross):" "$window" Left
# Ctrl-F1 gives the next screen colour: every pixel of the window again.
xdotool keydown Control_L
measure "kesto2, Ctrl-F1 (the whole window):" "$window" F1
xdotool keyup Control_L

if command -v xterm >/dev/null; then
    xterm -geometry 80x25 -e cat 2>/dev/null &
    pids+=($!)
    window=$(window_of "${pids[-1]}") && measure "xterm, a typed character:" "$window" a
    [ -n "$ours" ] && [ -n "$median" ] &&
        awk -v a="$ours" -v b="$median" 'BEGIN { printf "a cursor key in kesto2: %.1f times xterm'"'"'s character\n", a / b }'
else
    echo "xterm is not installed: no comparison"
fi
