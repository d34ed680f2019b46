#!/usr/bin/env bash
# The folders of src/ stay one-way layers, in the README's order; and the check sees a
# command folder including one named after it in the row, a folder above it, and a folder
# the README does not name.
set -euo pipefail
cd "$(dirname "$0")/../.."
python3 tools/check_layers.py src README.md

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
expect_fault() {  # FILE LINE WHAT
    rm -rf "$work/src"
    mkdir -p "$work/src"
    for d in platform screen input drawing tools objects print shell; do mkdir -p "$work/src/$d"; done
    mkdir -p "$(dirname "$work/src/$1")"
    printf '%s\n' "$2" >"$work/src/$1"
    if python3 tools/check_layers.py "$work/src" README.md >/dev/null; then
        echo "FAIL: the layer check missed $3" >&2
        exit 1
    fi
}
expect_fault objects/a.h '#include "print/print_commands.h"' "objects/ including print/ (later in its row)"
expect_fault drawing/a.cpp '#include "tools/paint.h"' "drawing/ including a command folder"
expect_fault web/a.cpp '#include "platform/platform.h"' "a folder the README does not name"
# And an include downwards passes.
rm -rf "$work/src"; mkdir -p "$work/src/print" "$work/src/objects"
printf '#include "objects/object_buffer.h"\n' >"$work/src/print/a.cpp"
python3 tools/check_layers.py "$work/src" README.md || { echo "FAIL: print/ may include objects/" >&2; exit 1; }
echo "layers: ok"
