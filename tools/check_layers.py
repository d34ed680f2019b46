#!/usr/bin/env python3
"""Checks that the folders of src/ are one-way layers, in the order the README's Layout
table gives them.

Each row of that table names folders in backticks; the rows read from the foundation up,
and the folders of one row (the command folders) from the first to the last. A folder may
include only folders of rows below its own and, within its row, folders named before it.
A folder of src/ that the table does not name is a fault too."""
import os
import re
import sys

include = re.compile(r'^\s*#\s*include\s+"([A-Za-z0-9_]+)/')
folder_name = re.compile(r"`([a-z_]+)/`")


def layers_from_readme(readme):
    """(row, place) of each folder, from the first column of the Layout table."""
    order = {}
    in_layout = False
    row = 0
    with open(readme, encoding="utf-8") as f:
        for line in f:
            if line.startswith("## "):
                in_layout = line.strip() == "## Layout"
                continue
            if not in_layout or not line.startswith("|"):
                continue
            first_cell = line.split("|")[1]
            names = folder_name.findall(first_cell)
            if not names:
                continue
            for place, name in enumerate(names):
                order[name] = (row, place)
            row += 1
    return order


def main(src, readme):
    order = layers_from_readme(readme)
    faults = []
    folders = sorted(d for d in os.listdir(src) if os.path.isdir(os.path.join(src, d)))
    for d in folders:
        if d not in order:
            faults.append(f"src/{d}/ is not in the README's Layout table")
    for d in folders:
        if d not in order:
            continue
        for path, _, files in os.walk(os.path.join(src, d)):
            for name in sorted(files):
                with open(os.path.join(path, name), errors="replace") as f:
                    for line in f:
                        m = include.match(line)
                        used = m.group(1) if m else None
                        if not used or used == d or used not in order:
                            continue
                        if order[used] > order[d]:
                            where = os.path.join(path, name)
                            faults.append(f"{where} includes {used}/, which comes after {d}/ in the layers")
    for f in sorted(set(faults)):
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    src = sys.argv[1] if len(sys.argv) > 1 else "src"
    readme = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(os.path.abspath(src)), "README.md")
    sys.exit(main(src, readme))
