#!/usr/bin/env bash
# The conversion as users and other programs run it: exit statuses and one-line errors,
# netpbm reading what we write and writing what we read, and the desktop's thumbnailer entry.
set -uo pipefail
program=$(realpath "$1")
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# A picture to work with: a box drawn by a key script.
printf 'b^M^M^M^M^M^P^P^P^P^P\r' > box.keys
"$program" --headless --keys=box.keys --dump=BOX.PIC || fail "no picture to start from"
head -c 100 BOX.PIC > SHORT.PIC
mkdir FOLDER.PIC

# name | arguments | exit status | the output that must not be left
cases=(
  "converts|--convert=BOX.PIC --output=box.png|0|"
  "missing input|--convert=NONE.PIC --output=a.png|1|a.png"
  "folder input|--convert=FOLDER.PIC --output=b.png|1|b.png"
  "damaged input|--convert=SHORT.PIC --output=c.png|1|c.png"
  "unknown extension|--convert=BOX.PIC --output=d.jpg|1|d.jpg"
  "no output named|--convert=BOX.PIC|2|"
  "malformed option|--convert=BOX.PIC --output=e.png --aspect=3|2|e.png"
  "threshold and dither|--convert=BOX.PIC --output=f.png --threshold=9 --dither|2|f.png"
  "malformed glyph|--convert=BOX.PIC --output=g.fon --glyph=8by8|2|g.fon"
  "malformed range|--convert=BOX.PIC --output=h.fon --range=Z-A|2|h.fon"
  "print preview not yet|--convert=JOB.PRN --printer-type=epson --output=i.png|1|i.png"
)
for c in "${cases[@]}"; do
  IFS='|' read -r name args status left <<<"$c"
  # shellcheck disable=SC2086
  "$program" $args >out.txt 2>err.txt
  got=$?
  [ "$got" = "$status" ] || fail "$name: exit status $got, not $status"
  if [ "$status" != 0 ]; then
    [ "$(wc -l <err.txt)" = 1 ] || fail "$name: stderr is not one line: $(cat err.txt)"
  else
    [ ! -s err.txt ] || fail "$name: says something on success: $(cat err.txt)"
  fi
  [ ! -s out.txt ] || fail "$name: writes to stdout"
  [ -z "$left" ] || [ ! -e "$left" ] || fail "$name: left $left behind"
done
ls -a | grep -q '\.tmp$' && fail "a temporary file was left"

# netpbm reads what we write and writes what we read.
if command -v pngtopnm >/dev/null && command -v pnmtopng >/dev/null; then
  "$program" --convert=BOX.PIC --output=box1.png --aspect=1
  pngtopnm box1.png | pgmtopbm -threshold > theirs.pbm 2>/dev/null || fail "netpbm cannot read our PNG"
  "$program" --convert=theirs.pbm --output=FROMPBM.PIC
  cmp -s BOX.PIC FROMPBM.PIC || fail "netpbm's bitmap of our PNG is not the picture"
  "$program" --convert=BOX.PIC --output=ours.pbm --aspect=1
  pnmtopng ours.pbm > theirs.png 2>/dev/null || fail "netpbm cannot read our PBM"
  "$program" --convert=theirs.png --output=FROMPNG.PIC
  cmp -s BOX.PIC FROMPNG.PIC || fail "netpbm's PNG of our bitmap is not the picture"
  [ "$(pngtopnm box.png 2>/dev/null | head -c 2)" != "" ] || fail "netpbm cannot read a doubled-row PNG"
else
  echo "netpbm is not installed: its part is skipped"
fi

# The thumbnailer entry as a file manager runs it: %o may have any name.
exec_line=$(sed -n 's/^Exec=//p' "$root/dist/kesto2.thumbnailer")
"$program" --convert=BOX.PIC --output=BOX.DWG
for input in BOX.PIC BOX.DWG; do
  line=${exec_line//%i/$input}
  line=${line//%o/thumb-$input}
  line=${line//%s/128}
  # shellcheck disable=SC2086
  ${line/kesto2/$program} || fail "the thumbnailer fails on $input"
  info=$(file "thumb-$input")
  grep -q "PNG image data" <<<"$info" || fail "the thumbnail of $input is not a PNG: $info"
  size=$(sed -E 's/.*, ([0-9]+) x ([0-9]+),.*/\1 \2/' <<<"$info")
  read -r w h <<<"$size"
  { [ "$w" -le 128 ] && [ "$h" -le 128 ] && { [ "$w" = 128 ] || [ "$h" = 128 ]; }; } ||
    fail "the thumbnail of $input is $w x $h, not fitted into 128 x 128"
done

[ $failed = 0 ] && echo "convert_cli_test: passed"
exit $failed
