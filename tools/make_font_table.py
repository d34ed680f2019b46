#!/usr/bin/env python3
"""Writes src/platform/font8x8_table.cpp: the 8x8 glyphs of code page 437.

The glyphs come from Debian's public-domain console font Uni2-VGA8
(package console-setup-linux), looked up through the font's Unicode table.
Some code page characters are drawn here instead (OWN_DRAWINGS):
  - those the font has no glyph for (10h, 11h, 9Eh, A9h, ECh, EFh, F0h);
  - the double-line box characters, which the font draws as single lines;
  - the Greek letters E0h..EEh (but for E1h and E6h), whose glyphs in the
    font show other characters.

    tools/make_font_table.py [FONT.psf.gz] [OUTPUT.cpp]
"""
import gzip
import os
import sys

DEFAULT_FONT = "/usr/share/consolefonts/Uni2-VGA8.psf.gz"
HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUTPUT = os.path.join(HERE, "..", "src", "platform", "font8x8_table.cpp")

# 1..31: the graphic characters that the PC shows for the control codes.
LOW_GRAPHICS = "\u263a\u263b\u2665\u2666\u2663\u2660\u2022\u25d8\u25cb\u25d9\u2642\u2640\u266a\u266b\u263c" \
               "\u25ba\u25c4\u2195\u203c\u00b6\u00a7\u25ac\u21a8\u2191\u2193\u2192\u2190\u221f\u2194\u25b2\u25bc"
assert len(LOW_GRAPHICS) == 31


def cp437_char(code):
    if code == 0:
        return None  # blank
    if code < 32:
        return LOW_GRAPHICS[code - 1]
    if code == 127:
        return "\u2302"  # house
    return bytes([code]).decode("cp437")


# Our drawings, in rows of glyphs side by side: a line of codes (hex), then eight
# lines of pixels ('#' set, '.' clear), top row first. Single box lines run in
# columns 3-4 and row 4, as in the font; double lines in columns 1-2 and 5-6,
# rows 3 and 5.
OWN_DRAWINGS = """
10       11       9E       A9       EC       EF       F0
#....... ......#. #####... ........ ........ ..####.. ........
###..... ....###. ##..##.. ........ ........ .##..##. .######.
#####... ..#####. ##..##.. ........ .##.##.. .##..##. ........
#######. #######. #####.#. #######. #..#..#. .##..##. .######.
#####... ..#####. ##...##. ##...... #..#..#. .##..##. ........
###..... ....###. ##..#### ##...... .##.##.. .##..##. .######.
#....... ......#. ##...##. ........ ........ .##..##. ........
........ ........ ##...### ........ ........ ........ ........

E0       E2       E3       E4       E5       E7       E8       E9
........ #######. ........ #######. ........ ........ .######. ..###...
........ .##...#. #######. ##...##. ........ .###.##. ...##... .##.##..
.###.##. .##..... .##.##.. .##..... .######. ##.###.. ..####.. ##...##.
##.###.. .##..... .##.##.. ..##.... ##.##... ...##... .##..##. #######.
##..#... .##..... .##.##.. .##..... ##.##... ...##... .##..##. ##...##.
##.###.. .##..... .##.##.. ##...##. ##.##... ...##... ..####.. .##.##..
.###.##. ####.... .##.##.. #######. .###.... ...##... ...##... ..###...
........ ........ ........ ........ ........ ........ .######. ........

EA       EB       ED       EE
..###... ...###.. .....##. ..###...
.##.##.. ..##.... ....##.. .##.....
##...##. ...##... .######. ##......
##...##. .#####.. ##.##.## #####...
.##.##.. ##..##.. ##.##.## ##......
.##.##.. ##..##.. .######. .##.....
###.###. .####... .##..... ..###...
........ ........ ##...... ........

B5       B6       B7       B8       B9       BA       BB       BC
...##... .##..##. ........ ........ .##..##. .##..##. ........ .##..##.
...##... .##..##. ........ ........ .##..##. .##..##. ........ .##..##.
...##... .##..##. ........ ........ .##..##. .##..##. ........ .##..##.
#####... .##..##. ........ #####... ###..##. .##..##. #######. ###..##.
...##... ###..##. #######. ...##... .....##. .##..##. .....##. .....##.
#####... .##..##. .##..##. #####... ###..##. .##..##. ###..##. #######.
...##... .##..##. .##..##. ...##... .##..##. .##..##. .##..##. ........
...##... .##..##. .##..##. ...##... .##..##. .##..##. .##..##. ........

BD       BE       C6       C7       C8       C9       CA       CB
.##..##. ...##... ...##... .##..##. .##..##. ........ .##..##. ........
.##..##. ...##... ...##... .##..##. .##..##. ........ .##..##. ........
.##..##. ...##... ...##... .##..##. .##..##. ........ .##..##. ........
.##..##. #####... ...##### .##..##. .##..### .####### ###..### ########
#######. ...##... ...##... .##..### .##..... .##..... ........ ........
........ #####... ...##### .##..##. .####### .##..### ######## ###..###
........ ........ ...##... .##..##. ........ .##..##. ........ .##..##.
........ ........ ...##... .##..##. ........ .##..##. ........ .##..##.

CC       CD       CE       CF       D0       D1       D2       D3
.##..##. ........ .##..##. ...##... .##..##. ........ ........ .##..##.
.##..##. ........ .##..##. ...##... .##..##. ........ ........ .##..##.
.##..##. ........ .##..##. ...##... .##..##. ........ ........ .##..##.
.##..### ######## ###..### ######## .##..##. ######## ........ .##..##.
.##..... ........ ........ ........ ######## ........ ######## .#######
.##..### ######## ###..### ######## ........ ######## .##..##. ........
.##..##. ........ .##..##. ........ ........ ...##... .##..##. ........
.##..##. ........ .##..##. ........ ........ ...##... .##..##. ........

D4       D5       D6       D7       D8
...##... ........ ........ .##..##. ...##...
...##... ........ ........ .##..##. ...##...
...##... ........ ........ .##..##. ...##...
...##### ...##### ........ .##..##. ########
...##... ...##... .####### ######## ...##...
...##### ...##### .##..##. .##..##. ########
........ ...##... .##..##. .##..##. ...##...
........ ...##... .##..##. .##..##. ...##...
"""


def parse_drawings(text):
    glyphs = {}
    lines = [l for l in text.splitlines() if l.strip()]
    assert len(lines) % 9 == 0, "each row of drawings is a code line and eight pixel lines"
    for i in range(0, len(lines), 9):
        codes = [int(c, 16) for c in lines[i].split()]
        pixels = [l.split() for l in lines[i + 1:i + 9]]
        for k, code in enumerate(codes):
            assert code not in glyphs, "code %02Xh drawn twice" % code
            column = [p[k] for p in pixels]
            assert all(len(r) == 8 and set(r) <= {"#", "."} for r in column), "glyph %02Xh" % code
            glyphs[code] = [int(r.replace("#", "1").replace(".", "0"), 2) for r in column]
    return glyphs


def read_psf(path):
    data = gzip.open(path).read() if path.endswith(".gz") else open(path, "rb").read()
    psf1 = data[:2] == b"\x36\x04"
    if psf1:
        mode, height = data[2], data[3]
        count = 512 if mode & 1 else 256
        has_table = bool(mode & 6)
        offset, length, width = 4, height, 8
    elif data[:4] == b"\x72\xb5\x4a\x86":  # PSF2
        header = [int.from_bytes(data[i:i + 4], "little") for i in range(4, 32, 4)]
        headersize, flags, count, length, height, width = header[1:7]
        has_table = bool(flags & 1)
        offset = headersize
    else:
        sys.exit("not a PSF font: " + path)
    if width != 8 or height != 8:
        sys.exit("need an 8x8 font, got %dx%d" % (width, height))
    if not has_table:
        sys.exit("the font has no Unicode table")
    glyphs = [list(data[offset + i * length: offset + (i + 1) * length]) for i in range(count)]
    table = {}
    pos = offset + count * length
    for i in range(count):
        if psf1:
            # 16-bit characters up to FFFFh; FFFEh starts sequences, which we skip
            in_sequence = False
            while True:
                u = int.from_bytes(data[pos:pos + 2], "little")
                pos += 2
                if u == 0xFFFF:
                    break
                if u == 0xFFFE:
                    in_sequence = True
                elif not in_sequence:
                    table.setdefault(chr(u), i)
        else:
            end = data.index(b"\xff", pos)
            single = data[pos:end].split(b"\xfe")[0]
            pos = end + 1
            for ch in single.decode("utf-8"):
                table.setdefault(ch, i)
    return glyphs, table


def main():
    font = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_FONT
    output = sys.argv[2] if len(sys.argv) > 2 else DEFAULT_OUTPUT
    glyphs, table = read_psf(font)
    own = parse_drawings(OWN_DRAWINGS)
    result = []
    for code in range(256):
        ch = cp437_char(code)
        if code in own:
            result.append(own[code])
        elif ch is None:
            result.append([0] * 8)
        elif ch in table:
            result.append(glyphs[table[ch]])
        else:
            sys.exit("no glyph for code %02Xh (U+%04X)" % (code, ord(ch)))
    lines = [
        "// Generated by tools/make_font_table.py from the console font Uni2-VGA8",
        "// (Debian console-setup-linux, public domain). Do not edit; run the script.",
        "// Drawn by the script instead: %s." % ", ".join("%02Xh" % c for c in sorted(own)),
        '#include "platform/font8x8.h"', "", "namespace kesto {", "",
        "const uint8_t font8x8[256][8] = {",
    ]
    names = {0x00: "blank", 0x20: "space", 0x5C: "backslash", 0xFF: "no-break space"}
    for code, g in enumerate(result):
        shown = names.get(code) or cp437_char(code)
        lines.append("    {%s},  // %02Xh %s" % (", ".join("0x%02X" % b for b in g), code, shown))
    lines += ["};", "", "}  // namespace kesto", ""]
    with open(output, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))
    print("wrote %s; own drawings: %s" % (output, " ".join("%02Xh" % c for c in sorted(own))))


if __name__ == "__main__":
    main()
