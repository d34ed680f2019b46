#!/usr/bin/env python3
"""Checks that the folders of src/ are one-way layers.

platform, screen, input, drawing come first, in that order; shell comes last; every other
folder holds commands and sits between drawing and shell. A folder may include only folders
below it; command folders may include one another as long as no loop forms."""
import os
import re
import sys

base = ["platform", "screen", "input", "drawing"]
top = "shell"
include = re.compile(r'^\s*#\s*include\s+"([A-Za-z0-9_]+)/')


def rank(folder):
    if folder in base:
        return base.index(folder)
    return len(base) + 1 if folder == top else len(base)


def main(src):
    folders = sorted(d for d in os.listdir(src) if os.path.isdir(os.path.join(src, d)))
    edges = {d: {} for d in folders}
    for d in folders:
        for path, _, files in os.walk(os.path.join(src, d)):
            for name in files:
                with open(os.path.join(path, name), errors="replace") as f:
                    for line in f:
                        m = include.match(line)
                        if m and m.group(1) in edges and m.group(1) != d:
                            edges[d].setdefault(m.group(1), os.path.join(path, name))
    faults = []
    for d in folders:
        for used, where in sorted(edges[d].items()):
            if rank(used) > rank(d):
                faults.append(f"{where} includes {used}/, a layer above {d}/")

    def reaches(a, b, seen):
        for n in edges[a]:
            if n == b or (n not in seen and not seen.add(n) and reaches(n, b, seen)):
                return True
        return False

    for d in folders:
        for used in edges[d]:
            if rank(used) == rank(d) and reaches(used, d, set()):
                faults.append(f"{d}/ and {used}/ include each other (directly or round a loop)")
    for f in sorted(set(faults)):
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "src"))
