#!/usr/bin/env bash
# The program's doors as scripts meet them: named pipes that no one reads or whose reader
# leaves, full disks, loops of links, endless and huge inputs. Each ends in its exit
# status with one line on stderr, never in a hang or in SIGPIPE's exit 141, and an old
# file that could not be replaced keeps every byte.
set -uo pipefail
program=$(realpath "$1")
work=$(mktemp -d)
disk=""
cleanup() {
  [ -n "$disk" ] && umount "$disk" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work"
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# expect NAME STATUS TEXT ARGS...: the program within 20 s gives STATUS, and when that is
# not 0, one line on stderr that holds TEXT.
expect() {
  local name=$1 status=$2 text=$3
  shift 3
  local err=$work/err.txt
  timeout 20 "$program" "$@" >"$work/out.txt" 2>"$err" </dev/null
  local got=$?
  [ "$got" = "$status" ] || fail "$name: exit status $got, not $status: $(cat "$err")"
  if [ "$status" != 0 ]; then
    [ "$(wc -l <"$err")" = 1 ] || fail "$name: stderr is not one line: $(cat "$err")"
    grep -qF -- "$text" "$err" || fail "$name: says '$(cat "$err")', not '$text'"
  fi
}
no_temporary_files() {
  find . -name '.*.tmp' | grep -q . && fail "$1: a temporary file was left: $(find . -name '.*.tmp')"
}

printf 'b^M^M^M^M^M^P^P^P^P^P\r' > box.keys
"$program" --headless --keys=box.keys --dump=BOX.PIC || fail "no picture to start from"
mkdir FOLDER
mkfifo FIFO
ln -s LOOP2 LOOP1 && ln -s LOOP1 LOOP2
ln -s LOOPB.PIC LOOPA.PIC && ln -s LOOPA.PIC LOOPB.PIC
ln -s LOOPB.PNG LOOPA.PNG && ln -s LOOPA.PNG LOOPB.PNG
truncate -s 17M BIG.KEYS

# The key script: a regular file of at most 16 MB, or one line and exit status 2.
expect "keys: a folder" 2 "FOLDER: not a regular file" --headless --keys=FOLDER
expect "keys: a pipe" 2 "FIFO: not a regular file" --headless --keys=FIFO
expect "keys: an endless device" 2 "/dev/zero: not a regular file" --headless --keys=/dev/zero
expect "keys: a loop of links" 2 "LOOP1: not a regular file" --headless --keys=LOOP1
expect "keys: 17 MB" 2 "BIG.KEYS: too large" --headless --keys=BIG.KEYS
expect "keys: a missing file" 2 "NONE.KEYS: not found" --headless --keys=NONE.KEYS

# A loop of links is "not a regular file" at every door.
expect "dump to a loop" 1 "LOOP1: not a regular file" --headless --keys=box.keys --dump=LOOP1
expect "png to a loop" 1 "LOOP1: not a regular file" --headless --keys=box.keys --png=LOOP1
expect "convert from a loop" 1 "LOOPA.PIC: not a regular file" --convert=LOOPA.PIC --output=x.png
expect "convert to a loop" 1 "LOOPA.PNG: cannot be written (not a regular file)" --convert=BOX.PIC --output=LOOPA.PNG
expect "open a loop" 1 "LOOPA.PIC: not a regular file" --headless --keys=box.keys --open=LOOPA.PIC
[ -L LOOPA.PNG ] && [ -L LOOP1 ] || fail "a loop of links was replaced"

# A pipe no one reads: opened without waiting, one line, exit status 1.
expect "dump to a pipe no one reads" 1 "FIFO: not ready" --headless --keys=box.keys --dump=FIFO
expect "png to a pipe no one reads" 1 "FIFO: not ready" --headless --keys=box.keys --png=FIFO
mkfifo NOONE.PNG
expect "convert to a pipe no one reads" 1 "NOONE.PNG: cannot be written (not ready" --convert=BOX.PIC --output=NOONE.PNG
# A pipe that is read gets the whole output.
cat FIFO > dumped.pic &
reader=$!
expect "dump to a pipe that is read" 0 "" --headless --keys=box.keys --dump=FIFO
wait $reader
cmp -s dumped.pic BOX.PIC || fail "the dump through a pipe is not the picture"

# A reader that leaves early: a write error, not the end of the program.
{ head -c 112 /dev/zero | tr '\0' '\1'; head -c $((16 + 28 * 4096)) /dev/zero; } > ALL.DWG
mkfifo OUT.DWG
head -c 1000 OUT.DWG >/dev/null &
reader=$!
expect "convert to a pipe whose reader leaves" 1 "OUT.DWG: cannot be written (what was reading it has gone)" \
  --convert=ALL.DWG --output=OUT.DWG
wait $reader
mkfifo LP
head -c 100 LP >/dev/null &
reader=$!
printf '^BAE1\r' > print.keys  # F8, All, Epson FX, resolution 1, the printer
expect "a print to a pipe whose reader leaves" 0 "" --headless --keys=print.keys --printer=LP
wait $reader
expect "a print to a pipe no one reads" 0 "" --headless --keys=print.keys --printer=LP

# A printer stream over the limit is refused, not cut.
truncate -s 65M BIG.PRN
expect "a preview of 65 MB" 1 "BIG.PRN: too large" --convert=BIG.PRN --printer-type=epson --output=big.png
[ ! -e big.png ] || fail "a preview over the limit left its output"

# A normal picture that starts AA 55 AA (a dithered photo may) is read as normal, and
# PIC -> PNG -> PIC gives its bytes back.
python3 - <<'EOF'
import random
random.seed(7)
bank = lambda: bytes(random.randrange(256) for _ in range(8000)) + bytes(192)
picture = bytearray(bank() + bank())
picture[0:3] = b"\xaa\x55\xaa"
open("PHOTO.PIC", "wb").write(picture)
EOF
expect "a photo starting AA 55 AA to PNG" 0 "" --convert=PHOTO.PIC --output=photo.png
expect "and back" 0 "" --convert=photo.png --output=BACK.PIC
cmp -s PHOTO.PIC BACK.PIC || fail "PIC -> PNG -> PIC changed a picture that starts AA 55 AA"

no_temporary_files "the runs above"

# Full disks: a small disk mounted here (as root; else skipped with the reason).
if [ "$(id -u)" != 0 ]; then
  echo "SKIP: the full-disk cases need root to mount a small disk"
elif ! mkdir disk || ! mount -t tmpfs -o size=64k,nr_inodes=16 tmpfs disk 2>/dev/null; then
  echo "SKIP: cannot mount a tmpfs"
else
  disk=$work/disk
  mkdir disk/PIC
  head -c 100 /dev/urandom > disk/OLD.BIN
  cp disk/OLD.BIN old.bin
  cp disk/OLD.BIN disk/OLD.PNG
  cp BOX.PIC disk/PIC/OLD.PIC
  head -c 1M /dev/zero > disk/FILL 2>/dev/null
  for door in dump png; do
    expect "$door onto a full disk" 1 "disk/OLD.BIN: the disk is full" --headless --keys=box.keys --$door=disk/OLD.BIN
    cmp -s disk/OLD.BIN old.bin || fail "$door onto a full disk changed the old file"
  done
  expect "convert onto a full disk" 1 "cannot be written (the disk is full)" --convert=BOX.PIC --output=disk/OLD.PNG
  cmp -s disk/OLD.PNG old.bin || fail "a conversion onto a full disk changed the old file"
  # A save in the program: "Disk full", the old picture whole, the program going on.
  cp BOX.PIC oldpic.bin
  printf '^=SSN^SPIC\\OLD.PIC\ryn' > save.keys  # F3 Screen Save Normal, the name, Y; N to "Disk full"
  cd disk
  expect "a save onto a full disk" 0 "" --headless --keys=../save.keys --png=../save.png
  cd ..
  cmp -s disk/PIC/OLD.PIC oldpic.bin || fail "a save onto a full disk changed the old picture"
  no_temporary_files "the full disk"
  umount disk
  # No file entry to spare (the old file is written in place) and no room for more bytes.
  mount -t tmpfs -o size=64k,nr_inodes=3 tmpfs disk
  head -c 4096 /dev/urandom > disk/OLD.BIN  # one whole page of the disk
  cp disk/OLD.BIN old.bin
  head -c 1M /dev/zero > disk/FILL 2>/dev/null
  expect "dump in place onto a full disk" 1 "disk/OLD.BIN: the disk is full" --headless --keys=box.keys --dump=disk/OLD.BIN
  cmp -s disk/OLD.BIN old.bin || fail "dump in place onto a full disk changed the old file"
  # A shorter file needs no more room: the old file takes it.
  "$program" --headless --keys=box.keys --png=box.png
  expect "png in place onto a full disk" 0 "" --headless --keys=box.keys --png=disk/OLD.BIN
  cmp -s disk/OLD.BIN box.png || fail "the png written in place is not the picture's"
  rm disk/FILL
  expect "dump in place with room" 0 "" --headless --keys=box.keys --dump=disk/OLD.BIN
  cmp -s disk/OLD.BIN BOX.PIC || fail "the dump written in place is not the picture"
  umount disk
  disk=""
fi

exit $failed
