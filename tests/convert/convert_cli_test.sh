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
printf '\r\n\r\n' > BLANK.PRN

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
  "preview of nothing printed|--convert=BLANK.PRN --printer-type=epson --output=i.png|1|i.png"
  "unknown printer type|--convert=JOB.PRN --printer-type=daisy --output=j.png|2|j.png"
  "resolution the type lacks|--convert=JOB.PRN --printer-type=gem,5 --output=k.png|2|k.png"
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

# A preview of what it cannot draw (ESC ( ^, data for another language) writes its image
# and says so: one line, status 3. Pages after a form feed are images of their own.
printf '\033(^\001\000\001\033K\001\000\200' > PARTIAL.PRN
"$program" --convert=PARTIAL.PRN --printer-type=epson --output=partial.png >out.txt 2>err.txt
got=$?
[ "$got" = 3 ] || fail "partial preview: exit status $got, not 3"
[ "$(wc -l <err.txt)" = 1 ] && grep -q "ESC ( ^" err.txt || fail "partial preview: stderr $(cat err.txt)"
[ -s partial.png ] || fail "partial preview: no image written"
printf '\033K\001\000\200\f\033K\001\000\200\f' > PAGES.PRN
"$program" --convert=PAGES.PRN --printer-type=epson --output=pages.pbm || fail "two pages: not previewed"
[ -s pages.pbm ] && [ -s pages-2.pbm ] && [ ! -e pages-3.pbm ] || fail "two pages: not two images"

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
  # An interlaced PNG comes in seven passes, read one row at a time.
  pngtopnm box.png | ppmtopgm | pnmtopng -interlace > interlaced.png 2>/dev/null
  "$program" --convert=interlaced.png --output=INTERLACED.PIC || fail "an interlaced PNG is not read"
  cmp -s BOX.PIC INTERLACED.PIC || fail "an interlaced PNG of the picture is not the picture"
else
  echo "netpbm is not installed: its part is skipped"
fi

# A print of the screen, previewed, is the screen (a GEM print, into the file JOB.IMG, keeps
# one row per pixel row); a picture made a GEM image and back is the same picture, and
# netpbm reads the image.
printf '^;^\x19b^M^M^M^M^M^P^P^P^P^P\r^Bsg\rJOB.IMG\r' > print.keys  # F1, Alt-P: no overlays
"$program" --headless --keys=print.keys --dump=SHOWN.PIC || fail "no print to preview"
mv JOB.IMG JOB.PRN
"$program" --convert=JOB.PRN --printer-type=gem --output=PREVIEW.PIC || fail "the GEM print does not preview"
"$program" --convert=JOB.PRN --printer-type=gem --output=preview.pbm || fail "the GEM print does not preview"
"$program" --convert=SHOWN.PIC --output=shown.pbm --aspect=1
# On paper the dots are black: the preview's bitmap is the screen's, bit for bit inverted.
cmp -s <(tail -c 16000 preview.pbm) <(tail -c 16000 shown.pbm | python3 -c \
  'import sys; sys.stdout.buffer.write(bytes(255 - b for b in sys.stdin.buffer.read()))') ||
  fail "the preview of the GEM print is not the screen"
"$program" --convert=BOX.PIC --output=BOX.IMG || fail "no GEM image written"
"$program" --convert=BOX.IMG --output=FROMIMG.PIC || fail "our GEM image does not read back"
cmp -s BOX.PIC FROMIMG.PIC || fail "a picture through a GEM image is not the same picture"
if command -v gemtopbm >/dev/null; then
  # netpbm's bitmap has the printed dots black, our images the set pixels bright.
  gemtopbm BOX.IMG 2>/dev/null | pnminvert > gem.pbm || fail "netpbm cannot read our GEM image"
  "$program" --convert=gem.pbm --output=FROMGEM.PIC
  cmp -s BOX.PIC FROMGEM.PIC || fail "netpbm's bitmap of our GEM image is not the picture"
fi

# Names beyond code page 437 are converted (a conversion keeps no name), and opened at
# start; a failed conversion onto one leaves its old bytes.
cp BOX.PIC 'łódź.PIC'
"$program" --convert='łódź.PIC' --output='图.png' || fail "a name beyond the code page is not read"
"$program" --convert='图.png' --output='图.PIC' || fail "a name beyond the code page is not written"
cmp -s BOX.PIC '图.PIC' || fail "a picture through 图.png is not the same picture"
"$program" --convert=SHORT.PIC --output='图.PIC' 2>/dev/null && fail "a damaged input converted"
cmp -s BOX.PIC '图.PIC' || fail "a failed conversion changed the old 图.PIC"
mkdir -p far/PIC
cp BOX.PIC 'far/PIC/łódź.PIC'
# No key script: the file is loaded all the same; the dump goes where it was named.
"$program" --headless --open="$work/far/PIC/łódź.PIC" --dump=opened.bin || fail "--open of łódź.PIC fails"
# The drawing area (below the menu bar, left of the status panel) holds the picture.
python3 - BOX.PIC opened.bin <<'PY' || fail "--headless --open without keys does not show the picture"
import sys
a, b = (open(n, "rb").read() for n in sys.argv[1:3])
row = lambda d, y: d[(y % 2) * 8192 + (y // 2) * 80:][:60]
sys.exit(len(b) != 16384 or any(row(a, y) != row(b, y) for y in range(16, 200)))
PY
cmp -s BOX.PIC 'far/PIC/łódź.PIC' || fail "opening changed the file"

# A large image costs the memory of what it is fitted into, not its own: an 8192 x 8192
# PNG of a few KB, made into a thumbnail and a picture. One pixel more than the documented
# limit is refused in one line.
python3 - <<'PY'
import struct, zlib
def png(path, w, h):
    chunk = lambda t, d: struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d))
    z = zlib.compressobj(9)
    row = bytes(w + 1)
    data = b"".join(z.compress(row) for _ in range(h)) + z.flush()
    ihdr = struct.pack(">IIBBBBB", w, h, 8, 0, 0, 0, 0)
    open(path, "wb").write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", data) + chunk(b"IEND", b""))
png("huge.png", 8192, 8192)
png("over.png", 8192, 8193)
PY
peak() {  # the peak memory in MB of the command
  python3 -c 'import resource, subprocess, sys
r = subprocess.run(sys.argv[1:])
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss // 1024 if r.returncode == 0 else "failed")' "$@"
}
for args in "--output=huge-thumb.png --size=256" "--output=HUGE.PIC"; do
  # shellcheck disable=SC2086
  mb=$(peak "$program" --convert=huge.png $args)
  [ "$mb" != failed ] && [ "$mb" -lt 64 ] || fail "the 8192 x 8192 PNG with $args takes $mb MB"
done
"$program" --convert=over.png --output=over-thumb.png --size=128 2>err.txt && fail "an image over the pixel limit is read"
grep -q "too large (more than 67108864 pixels)" err.txt && [ "$(wc -l <err.txt)" = 1 ] ||
  fail "an image over the pixel limit is not refused in one line: $(cat err.txt)"
[ ! -e over-thumb.png ] || fail "a refused image left an output"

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
