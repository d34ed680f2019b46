#!/usr/bin/env bash
# A printer that takes nothing, in the window under Xvfb: the print waits for it without
# costing CPU, a key asks "Stop Printing?" and Y ends the job (its command too); the
# program goes on and ends with F10.
# Usage: printer_stall_xvfb_test.sh PATH/TO/kesto2
set -u

. "$(dirname "$0")/../platform/xvfb_support.sh"

start_xvfb
mkdir "$work/run"
cd "$work/run" || fail "cannot enter $work/run"
# sleep reads nothing: the screen print's bytes stay in its pipe.
"$bin" --printer='|sleep 300' --dump=OUT.bin >stdout 2>stderr &
program_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$program_pid" 2>/dev/null | head -n 1)
[ -n "$window" ] || fail "no visible window of the program"
xdotool windowfocus --sync "$window" || fail "cannot focus the window"
xset r off

# Title screen; then F8, Screen, Epson FX, 72 dots an inch, the printer.
xdotool key --delay 30 Escape F8 s e 1 Return
sleep 0.5
printer=$(pgrep -P "$program_pid" -x sleep)
[ -n "$printer" ] || fail "the printer's command is not running"

# The job waits for the printer, idle.
expect_idle " while the printer takes nothing"

# A key: "Stop Printing?"; Y ends the job and its command.
xdotool key x
sleep 0.3
xdotool key y
for _ in $(seq 50); do
    kill -0 "$printer" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$printer" 2>/dev/null && fail "the printer's command still runs after the stop"
kill -0 "$program_pid" 2>/dev/null || fail "the program ended with the stop"
[ -s PRINTER.PRN ] && fail "the print went to PRINTER.PRN"

end_with_f10
echo "printer_stall_xvfb_test: passed"
