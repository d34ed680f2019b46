#!/usr/bin/env bash
# The monkey: random key scripts against the headless program, in runs of about 500 keys,
# each in a fresh folder, a third of them with a still mouse and a third with one that a
# hand moves and clicks at random. A crash, a sanitizer report, a non-zero exit status, a timeout
# or a missing screen dump fails the run; the script of a failed run is kept, cut down to
# the shortest beginning that still fails, and printed.
#
#   bash tests/monkey/monkey_test.sh path/to/kesto2
#   MONKEY_KEYS  keys in all (default 20000)   MONKEY_SEED  seed (default 1)
#   MONKEY_RUN_KEYS  keys per run (default 500) MONKEY_TIMEOUT  seconds per run (default 60)
#   MONKEY_JOBS  runs at once (default: the number of processors)
set -u

if [ "${1:-}" = "--one" ]; then
  mode=one
  shift
else
  mode=all
fi

kesto2=${1:?usage: monkey_test.sh path/to/kesto2}
case $kesto2 in /*) ;; *) kesto2=$PWD/$kesto2 ;; esac
keys_total=${MONKEY_KEYS:-20000}
seed=${MONKEY_SEED:-1}
run_keys=${MONKEY_RUN_KEYS:-500}
run_timeout=${MONKEY_TIMEOUT:-60}
jobs=${MONKEY_JOBS:-$(nproc)}

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

# Runs kesto2 on a key script in a fresh folder; prints nothing and returns 0 when the run
# was clean, else prints why and returns 1. $1 key script, $2 run number, $3 folder to use.
run_script() {
  local script=$1 run=$2 dir=$3 heap folders junk mouse rc
  read -r heap folders junk mouse < <("$generator" --setup --seed="$seed" --run="$run")
  local mouse_option=
  [ "$mouse" = 1 ] && mouse_option=--mouse
  rm -rf "$dir" && mkdir -p "$dir" || return 1
  if [ "$folders" = 1 ]; then
    (cd "$dir" && mkdir FON PIC DWG PAT PTS OBJ MAC)
    if [ "$junk" = 1 ]; then "$generator" --junk="$dir" --seed="$seed" --run="$run" || return 1; fi
  fi
  cp "$script" "$dir/keys.txt"
  (cd "$dir" && timeout -k 5 "$run_timeout" "$kesto2" --headless --keys=keys.txt --dump=out.bin \
     --heap="$heap" $mouse_option </dev/null >stdout.txt 2>stderr.txt) 2>/dev/null
  rc=$?
  local why=""
  if [ $rc -eq 124 ] || [ $rc -eq 137 ]; then
    why="timeout after ${run_timeout} s"
  elif [ $rc -ne 0 ]; then
    why="exit status $rc"
  fi
  if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: [A-Za-z]*Sanitizer' \
       "$dir/stderr.txt"; then
    why="${why:+$why, }sanitizer report"
  fi
  if [ -z "$why" ] && [ "$(stat -c %s "$dir/out.bin" 2>/dev/null || echo 0)" != 16384 ]; then
    why="no 16384-byte screen dump"
  fi
  [ -z "$why" ] && return 0
  echo "$why (heap ${heap} KB, data folders: $([ "$folders" = 1 ] && echo yes || echo no)," \
       "odd files: $([ "$junk" = 1 ] && echo yes || echo no)," \
       "mouse: $(case $mouse in 1) echo still ;; 2) echo random ;; *) echo none ;; esac))"
  return 1
}

find_generator() {
  local build_dir
  build_dir=$(dirname "$kesto2")
  generator=${MONKEY_GENERATOR:-$build_dir/tests/monkey/monkey_keys}
  if [ ! -x "$generator" ] && [ -f "$build_dir/CMakeCache.txt" ]; then
    cmake --build "$build_dir" --target monkey_keys >/dev/null || true
  fi
  if [ ! -x "$generator" ]; then
    # A build tree without the tests: build the generator on the side.
    generator=$(mktemp -d /tmp/kesto-monkey-gen-XXXXXX)/monkey_keys
    c++ -std=c++20 -O1 -o "$generator" "$(dirname "${BASH_SOURCE[0]}")/monkey_keys.cpp" || {
      echo "monkey: cannot build the key generator" >&2
      exit 1
    }
  fi
}

if [ "$mode" = one ]; then
  # One run, called in parallel by the main script: $2 run number, $3 work folder.
  generator=$MONKEY_GENERATOR_PATH
  run=$2 work=$3
  "$generator" --seed="$seed" --run="$run" --count="$run_keys" >"$work/run$run.keys"
  if why=$(run_script "$work/run$run.keys" "$run" "$work/run$run"); then
    echo ok >"$work/run$run.result"
    rm -rf "$work/run$run"
  else
    echo "$why" >"$work/run$run.result"
  fi
  exit 0
fi

[ -x "$kesto2" ] || { echo "monkey: no program at $kesto2" >&2; exit 1; }
find_generator
export MONKEY_GENERATOR_PATH=$generator MONKEY_SEED=$seed MONKEY_RUN_KEYS=$run_keys \
       MONKEY_TIMEOUT=$run_timeout
runs=$(( (keys_total + run_keys - 1) / run_keys ))
[ "$runs" -ge 1 ] || runs=1
work=$(mktemp -d /tmp/kesto-monkey-XXXXXX)
trap 'rm -rf "$work"' EXIT
kept=${MONKEY_KEPT:-$(dirname "$kesto2")/monkey-failures}
start=$(date +%s)
echo "monkey: seed $seed, $runs runs of $run_keys keys, $jobs at once, program $kesto2"

seq 1 "$runs" | xargs -P "$jobs" -I{} bash "${BASH_SOURCE[0]}" --one "$kesto2" {} "$work"

passed=0 failed=0
for run in $(seq 1 "$runs"); do
  result=$(cat "$work/run$run.result" 2>/dev/null || echo "the run did not report")
  if [ "$result" = ok ]; then
    passed=$((passed + 1))
    continue
  fi
  failed=$((failed + 1))
  dest="$kept/seed$seed-run$run"
  rm -rf "$dest" && mkdir -p "$dest"
  cp "$work/run$run.keys" "$dest/keys.txt"
  cp "$work/run$run/stderr.txt" "$dest/stderr.txt" 2>/dev/null
  # Cut the script down to the shortest beginning that still fails (the first few only;
  # not for hangs, where each try would wait for the timeout).
  if [ "$failed" -le 5 ] && [ "${result#timeout}" = "$result" ]; then
    full=$(stat -c %s "$dest/keys.txt") lo=0 hi=$full
    while [ $((hi - lo)) -gt 1 ]; do
      mid=$(( (lo + hi) / 2 ))
      head -c "$mid" "$dest/keys.txt" >"$work/cut.keys"
      if run_script "$work/cut.keys" "$run" "$work/cut" >/dev/null; then lo=$mid; else hi=$mid; fi
    done
    head -c "$hi" "$dest/keys.txt" >"$dest/shortest.txt"
    run_script "$dest/shortest.txt" "$run" "$work/cut" >/dev/null
    cp "$work/cut/stderr.txt" "$dest/shortest-stderr.txt" 2>/dev/null
  fi
  read -r heap folders junk mouse < <("$generator" --setup --seed="$seed" --run="$run")
  echo
  echo "FAILED: seed $seed, run $run: $result"
  echo "  script: $dest/keys.txt"
  if [ -f "$dest/shortest.txt" ]; then
    echo "  shortest failing beginning ($(stat -c %s "$dest/shortest.txt") of $full bytes): $dest/shortest.txt"
    echo "  again: (cd \"\$(mktemp -d)\" && $([ "$folders" = 1 ] && echo 'mkdir FON PIC DWG PAT PTS OBJ MAC && ')$([ "$junk" = 1 ] && echo "$generator --junk=. --seed=$seed --run=$run && ")$kesto2 --headless --keys=$dest/shortest.txt --dump=out.bin --heap=$heap$([ "$mouse" = 1 ] && echo ' --mouse'))"
    echo "  its keys, escaped:"
    "$generator" --escape="$dest/shortest.txt" | sed 's/^/    /'
    echo "  its report:"
    grep -E 'ERROR|runtime error|#[0-9]+ |SUMMARY' "$dest/shortest-stderr.txt" 2>/dev/null | head -30 | sed 's/^/    /'
  else
    echo "  its keys, escaped:"
    "$generator" --escape="$dest/keys.txt" | sed 's/^/    /'
    echo "  its report:"
    grep -E 'ERROR|runtime error|#[0-9]+ |SUMMARY' "$dest/stderr.txt" 2>/dev/null | head -30 | sed 's/^/    /'
  fi
done
echo
echo "monkey: $(( $(date +%s) - start )) s"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
