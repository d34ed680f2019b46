#!/usr/bin/env bash
# Builds one libFuzzer target per file reader with clang and runs each for N seconds
# (default 3). Usage: fuzz/run.sh [SECONDS]. A crash leaves its input under
# ${TMPDIR:-/tmp}/kesto-fuzz-artifacts/ and fails the run.
set -euo pipefail
seconds=${1:-3}
root=$(cd "$(dirname "$0")/.." && pwd)
cxx=${FUZZ_CXX:-clang++}
command -v "$cxx" >/dev/null || { echo "fuzz: $cxx not found (bash tools/install-deps.sh)" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/kesto-fuzz-XXXXXX")
trap 'rm -rf "$work"' EXIT
artifacts="${TMPDIR:-/tmp}/kesto-fuzz-artifacts"
mkdir -p "$artifacts"

flags=(-std=c++20 -g -O1 -Wall -Wextra -fno-omit-frame-pointer
       -fsanitize=address,undefined -fno-sanitize-recover=undefined -I"$root/src")
readers=(files/run_pairs files/byte_source files/picture_format files/drawing_format
         files/pattern_format files/points_format files/font_format files/object_format
         objects/object_blocks platform/heap input/macro_text convert/netpbm convert/file_images
         print/print_preview print/preview_page print/preview_columns print/preview_other_columns
         print/preview_pcl print/gem_image_format print/printer_codes platform/font8x8_table)
targets=(picture drawing patterns points run_pairs font object macro print_preview image_in)

# The readers once, then each target linked against them, all in parallel.
pids=()
for src in "${readers[@]}"; do
    "$cxx" "${flags[@]}" -fsanitize=fuzzer-no-link -c "$root/src/$src.cpp" \
        -o "$work/$(basename "$src").o" & pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid"; done
pids=()
for t in "${targets[@]}"; do
    "$cxx" "${flags[@]}" -fsanitize=fuzzer "$root/fuzz/fuzz_$t.cpp" "$work"/*.o \
        -o "$work/fuzz_$t" & pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid"; done

# A few seeds so that the marks and the run pairs are found at once.
for t in "${targets[@]}"; do mkdir -p "$work/corpus_$t"; done
printf '\xaa\x55\xaa\x05\x77\x00\x10\xff\x01' >"$work/corpus_picture/mark"
head -c 300 /dev/zero >"$work/corpus_picture/zeros"
{ printf '\x01\x00\x00\x00'; head -c 122 /dev/zero; printf '\xff\x55'
  for _ in $(seq 16); do printf '\xfa\x3c'; done; } >"$work/corpus_drawing/packed"
{ printf '\x00\x00\x00\x00\x02\x00\x00\x00'; head -c 120 /dev/zero
  head -c 4096 /dev/zero | tr '\0' '\125'; } >"$work/corpus_drawing/normal"
head -c 80 /dev/zero | tr '\0' '\252' >"$work/corpus_patterns/table"
{ printf '\x0a\x00\x05\x00\x0a\x00\xfb\xff'; head -c 120 /dev/zero; } >"$work/corpus_points/two"
printf '\x10\x03\x41\x00\x42\xff\x43\x07' >"$work/corpus_run_pairs/pairs"
{ printf '\x20\x00\x20\x00\x41\x5a'; head -c 3578 /dev/zero; } >"$work/corpus_font/font"

# A stream of each printer language (the first byte picks the type) and a GEM image.
printf '\x01\x1bA\x08\x1b2\r\n\x1bK\x03\x00\x81\xff\x18\r\n\x1b*\x05\x01\x00\x7e' >"$work/corpus_print_preview/epson"
printf '\x03\x1bE\x1b*t300R\x1b*r1A\x1b*b2m3W\xfe\xaa\x00\x1b*b0m1W\x80\x1b*rB' >"$work/corpus_print_preview/pcl"
printf '\x05\x03\x01\x03\x03\x03\x0e\x80\x03\x02' >"$work/corpus_print_preview/microprism"
printf '\x06\x1b>\x1bT16\x1bS0002\x01\x80\r\x1bV0003\x81' >"$work/corpus_print_preview/citoh"
printf '\x08\x1b\x13\x12\x81\xc0\r\n\x82\x1e\r\n' >"$work/corpus_print_preview/dmp"
printf '\x07\x00\x01\x00\x08\x00\x01\x00\x02\x00\x35\x00\x6a\x00\x18\x00\x04\x00\x00\xff\x02\x00\x01\xaa\x55\x81\x80\x03\x01\x02\x03\x03' >"$work/corpus_print_preview/gem"

{ printf '\x0a\x00\x14\x00\x19\x00\x1e\x00\x2b\x00'
  head -c 118 /dev/zero | tr '\0' '\132'; } >"$work/corpus_object/grab"
cp "$work/corpus_object/grab" "$work/corpus_image_in/grab"
printf 'P4\n# a comment\n13 2\n\x5a\xa5\x0f\xf0' >"$work/corpus_image_in/packed"
printf 'P1\n3 2\n0 1 0\n1 1 1\n' >"$work/corpus_image_in/plain"

printf 'b^M^M\r%%' >"$work/corpus_macro/box"
printf '^~   40\r\n  -12\r\n^x\r\n^[\r\n^\r\nab' >"$work/corpus_macro/mouse"

declare -A maxLen=([picture]=20000 [drawing]=120000 [patterns]=200 [points]=300 [run_pairs]=8192
                   [font]=22000 [object]=70000 [macro]=4096 [print_preview]=70000 [image_in]=70000)
# The targets run side by side; each reports when all are done.
pids=()
for t in "${targets[@]}"; do
    "$work/fuzz_$t" -max_total_time="$seconds" -max_len="${maxLen[$t]}" \
        -artifact_prefix="$artifacts/$t-" -print_final_stats=1 "$work/corpus_$t" \
        >"$work/$t.log" 2>&1 & pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
    t=${targets[$i]}
    log="$work/$t.log"
    if wait "${pids[$i]}"; then
        runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
        echo "fuzz_$t: ok, ${runs:-?} runs in ${seconds}s"
    else
        echo "fuzz_$t: FAILED" >&2
        tail -n 40 "$log" >&2
        status=1
    fi
done
exit $status
