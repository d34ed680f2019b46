#!/usr/bin/env python3
"""Writes the manual page: the template with the key and option tables of README.md, so
the keys and options are written down in one place."""
import re
import sys


def table_after(readme, heading):
    lines = readme.split("\n")
    start = lines.index(heading)
    rows = []
    for line in lines[start + 1:]:
        if line.startswith("## "):
            break
        if line.startswith("|") and not re.match(r"^\|[-| ]+\|$", line):
            # a bar inside `code` is part of the cell
            cells = re.findall(r"((?:`[^`]*`|[^|`])+)\|", line.strip()[1:])
            rows.append([c.strip() for c in cells])
    return rows[1:]  # without the header row


def roff(text):
    text = text.replace("\\", "\\e").replace("-", "\\-")
    text = re.sub(r"`([^`]*)`", r"\\fB\1\\fR", text)
    text = text.replace("×", "\\(mu").replace("'", "\\(aq")
    return "\\&" + text if text.startswith((".", "'")) else text


def entries(rows):
    return "\n".join(f".TP\n{roff(first)}\n{roff(what)}" for first, what in rows)


def main(readme_path, template_path, out_path):
    readme = open(readme_path, encoding="utf-8").read()
    page = open(template_path, encoding="utf-8").read()
    page = page.replace("@OPTIONS@", entries(table_after(readme, "## Command line")))
    page = page.replace("@KEYS@", entries(table_after(readme, "## Keys at a glance")))
    open(out_path, "w", encoding="utf-8").write(page)


if __name__ == "__main__":
    main(*sys.argv[1:4])
