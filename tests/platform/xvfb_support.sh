# What the window tests under Xvfb share; sourced by them after `set -u`, with the path of
# the program as their only argument. Gives $bin and $work (removed at the end), fail,
# start_xvfb, open_window (sets program_pid and window), expect_idle, end_with_f10,
# close_window, and pixel and check on the OUT.bin the program dumps at its end;
# grab_window and check_window for what the window shows.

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

# In a sanitizer build, leaks inside the system's X, D-Bus and SDL libraries are not ours.
printf 'leak:%s\n' libdbus-1.so libX11.so libxcb.so libSDL2 libasound.so libpulse >"$work/lsan.supp"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$work/lsan.supp"

# A display of our own.
start_xvfb() {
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
}

# The program in the fresh folder $work/run (which becomes the current folder), dumping
# its screen to OUT.bin at the end; its window visible and focused, key repeat off.
open_window() {
    mkdir "$work/run"
    cd "$work/run" || fail "cannot enter $work/run"
    "$bin" --dump=OUT.bin >stdout 2>stderr &
    program_pid=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$program_pid" 2>/dev/null | head -n 1)
    [ -n "$window" ] || fail "no visible window of the program"
    xdotool windowfocus --sync "$window" || fail "cannot focus the window"
    xset r off
}

# The program idles: at most 1 % of a core over two seconds ($2 % if given, for a wait
# that does a little work a few times a second), and when $3 is given at most that many
# wakeups of all its threads. $1 says how it waits.
expect_idle() {
    sleep 0.5
    cpu_ticks() { sed 's/.*) //' "/proc/$program_pid/stat" | awk '{print $12 + $13}'; }
    wakeups() { cat /proc/"$program_pid"/task/*/status | awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n }'; }
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended before F10"
    local t0 t1 c0 c1 w0 w1 idle
    t0=$(date +%s.%N); c0=$(cpu_ticks); w0=$(wakeups)
    sleep 2
    t1=$(date +%s.%N); c1=$(cpu_ticks); w1=$(wakeups)
    echo "idle wakeups$1: $((w1 - w0)) in two seconds"
    [ -z "${3:-}" ] || [ "$((w1 - w0))" -le "$3" ] ||
        fail "the idle program woke up $((w1 - w0)) times in two seconds, more than $3"
    idle=$(awk -v c="$((c1 - c0))" -v hz="$(getconf CLK_TCK)" -v t0="$t0" -v t1="$t1" \
        'BEGIN { printf "%.2f", 100 * c / hz / (t1 - t0) }')
    echo "idle CPU$1: $idle % of a core"
    local most=${2:-1.0}
    awk -v x="$idle" -v most="$most" 'BEGIN { exit !(x <= most) }' || fail "idle CPU $idle % is above $most %"
}

# F10 ends the program; the picture is unsaved, so N answers "Save [Y/N]?". It must end
# with status 0.
end_with_f10() {
    xdotool key F10
    # The N waits in the keyboard buffer until the question reads it.
    sleep 0.3
    if kill -0 "$program_pid" 2>/dev/null; then xdotool key n; fi
    for _ in $(seq 100); do
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$program_pid" 2>/dev/null && fail "the program is still running after F10 and N"
    wait "$program_pid"
    local status=$?
    program_pid=
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
    [ -f OUT.bin ] || fail "no OUT.bin written"
}

# grab_window FILE: what the window shows now, as a PPM image.
grab_window() {
    if [ ! -x "$work/grab_window" ]; then
        cat >"$work/grab_window.cpp" <<'EOF_GRAB'
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cstdio>
#include <cstdlib>
int main(int argc, char** argv) {
    Display* display = argc == 3 ? XOpenDisplay(nullptr) : nullptr;
    if (!display) return 1;
    const Window window = Window(std::strtoul(argv[1], nullptr, 0));
    XWindowAttributes a;
    if (!XGetWindowAttributes(display, window, &a)) return 1;
    XImage* image = XGetImage(display, window, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
    FILE* out = image ? std::fopen(argv[2], "wb") : nullptr;
    if (!out) return 1;
    std::fprintf(out, "P6\n%d %d\n255\n", a.width, a.height);
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            std::fputc(int(p >> 16 & 255), out), std::fputc(int(p >> 8 & 255), out), std::fputc(int(p & 255), out);
        }
    return std::fclose(out) == 0 ? 0 : 1;
}
EOF_GRAB
        c++ -o "$work/grab_window" "$work/grab_window.cpp" -lX11 || fail "cannot build the window grabber"
    fi
    "$work/grab_window" "$window" "$1" || fail "cannot read the window's pixels"
}

# check_window FILE LEFT TOP WIDTH HEIGHT X Y WANT WHAT: with the picture at LEFT,TOP and
# WIDTH x HEIGHT in the window, screen pixel (X,Y) is lit (1) or black (0) in the middle of
# the window pixels that show it. X and Y may lie beyond the screen, to look at the bars.
# Counts a wrong pixel in $errors.
check_window() {
    local file=$1 left=$2 top=$3 width=$4 height=$5 x=$6 y=$7 want=$8 what=$9
    local image_width header wx wy rgb got
    image_width=$(head -c 20 "$file" | sed -n 2p | cut -d' ' -f1)
    header=$(head -n 3 "$file" | wc -c)
    wx=$((left + (2 * x + 1) * width / 1280))
    wy=$((top + (2 * y + 1) * height / 400))
    rgb=$(od -An -tu1 -j $((header + (wy * image_width + wx) * 3)) -N 3 "$file" | tr -s ' ')
    got=0
    [ "$rgb" != " 0 0 0" ] && got=1
    if [ "$got" != "$want" ]; then
        echo "window: screen pixel ($x,$y) at ($wx,$wy) is $got, want $want ($what)" >&2
        errors=$((errors + 1))
    fi
}

# Pixel (x,y) of OUT.bin is bit 80h >> x%8 of byte (y/2)*80 + 8192*(y%2) + x/8.
pixel() {
    local x=$1 y=$2
    local offset=$(((y / 2) * 80 + 8192 * (y % 2) + x / 8))
    local byte
    byte=$(od -An -tu1 -j "$offset" -N 1 OUT.bin | tr -d ' ')
    echo $(((byte >> (7 - x % 8)) & 1))
}
errors=0
# check X Y WANT WHAT: counts a wrong pixel in $errors.
check() {
    local x=$1 y=$2 want=$3 what=$4
    local got
    got=$(pixel "$x" "$y")
    if [ "$got" != "$want" ]; then
        echo "pixel ($x,$y) is $got, want $want ($what)" >&2
        errors=$((errors + 1))
    fi
}

# Closes the program's window as a window manager would (there is none): WM_DELETE_WINDOW.
close_window() {
    if [ ! -x "$work/close_window" ]; then
        cat >"$work/close_window.cpp" <<'EOF_CLOSE'
#include <X11/Xlib.h>
#include <cstdlib>
int main(int argc, char** argv) {
    Display* display = argc == 2 ? XOpenDisplay(nullptr) : nullptr;
    if (!display) return 1;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = Window(std::strtoul(argv[1], nullptr, 0));
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
EOF_CLOSE
        c++ -o "$work/close_window" "$work/close_window.cpp" -lX11 || fail "cannot build the window-close helper"
    fi
    "$work/close_window" "$window"
}
