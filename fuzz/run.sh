#!/usr/bin/env bash
# Builds one libFuzzer target per file reader with clang and runs each for N seconds
# (default 60), starting from the kept corpus. Usage: fuzz/run.sh [SECONDS]. Inputs that
# reach new code are merged into fuzz/corpus/ (commit them: the tests replay them); a crash
# leaves its input under ${TMPDIR:-/tmp}/kesto-fuzz-artifacts/ and fails the run.
set -euo pipefail
seconds=${1:-60}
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

# The kept corpus (fuzz/corpus/NAME, replayed by the tests) is where each target starts.
for t in "${targets[@]}"; do
    mkdir -p "$work/corpus_$t"
    cp "$root/fuzz/corpus/$t"/* "$work/corpus_$t"/ 2>/dev/null || true
done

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
        before=$(ls "$root/fuzz/corpus/$t" | wc -l)
        "$work/fuzz_$t" -merge=1 -max_len="${maxLen[$t]}" "$root/fuzz/corpus/$t" "$work/corpus_$t" \
            >>"$log" 2>&1
        after=$(ls "$root/fuzz/corpus/$t" | wc -l)
        echo "fuzz_$t: ok, ${runs:-?} runs in ${seconds}s, $((after - before)) inputs kept"
    else
        echo "fuzz_$t: FAILED" >&2
        tail -n 40 "$log" >&2
        status=1
    fi
done
exit $status
