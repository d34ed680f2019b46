#!/usr/bin/env bash
# A conversion is a process users start thousands of times: the median of 20 runs of
# converting a picture to PNG, side by side with netpbm's pnmtopng on the same bitmap.
set -euo pipefail
program=$(realpath "${1:-build/kesto2}")
command -v pnmtopng >/dev/null || { echo "conversion_startup: pnmtopng is not installed"; exit 0; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
printf 'b^M^M^M^M^M^P^P^P^P^P\rc^M^M^M\r' > k
"$program" --headless --keys=k --dump=A.PIC
"$program" --convert=A.PIC --output=a.pbm --aspect=1
python3 - "$program" <<'PY'
import statistics, subprocess, sys, time
def once(cmd, out=None):
    start = time.perf_counter()
    subprocess.run(cmd, stdout=out or subprocess.DEVNULL, check=True)
    return time.perf_counter() - start
ours, theirs = [], []
for _ in range(20):
    ours.append(once([sys.argv[1], "--convert=A.PIC", "--output=a.png"]))
    with open("b.png", "wb") as out:
        theirs.append(once(["pnmtopng", "a.pbm"], out))
print("picture to PNG: kesto2 %.2f ms, pnmtopng %.2f ms (median of 20)" %
      (statistics.median(ours) * 1e3, statistics.median(theirs) * 1e3))
PY
