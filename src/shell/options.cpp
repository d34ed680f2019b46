#include "shell/options.h"

#include <cctype>
#include <charconv>
#include <iterator>
#include <utility>

#include "platform/printer_port.h"
#include "print/printer_codes.h"

namespace kesto {

static bool parseNumber(const std::string& text, int base, long& value) {
    if (text.empty()) return false;
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return err == std::errc() && end == text.data() + text.size();
}

// The printer types by name, in the Print menu's order (type 1..9).
constexpr const char* printerTypeList[] = {"ibm",        "epson-fx", "epson", "hp",    "okidata",
                                           "microprism", "citoh",    "gem",   "dmp400"};
constexpr const char* printerTypeNames = "ibm, epson-fx, epson, hp, okidata, microprism, citoh, gem, dmp400";

static bool parsePrinterType(const std::string& value, int& type, int& resolution) {
    const size_t comma = value.find(',');
    std::string name = value.substr(0, comma);
    for (char& c : name) c = char(std::tolower(uint8_t(c)));
    type = 0;
    for (int i = 0; i < 9; ++i)
        if (name == printerTypeList[i]) type = i + 1;
    if (type == 0) return false;
    resolution = 0;
    if (comma == std::string::npos) return true;
    long r;
    if (!parseNumber(value.substr(comma + 1), 10, r) || r < 1 || r > printerKind(type).resolutions)
        return false;
    resolution = int(r);
    return true;
}

bool parseOptions(const std::vector<std::string>& args, Options& o, std::string& error) {
    bool thresholdGiven = false;
    std::string conversionOption;  // the first option that only a conversion takes
    for (const std::string& arg : args) {
        if (arg.rfind("--", 0) == 0) {
            size_t eq = arg.find('=');
            std::string name = arg.substr(0, eq);
            bool hasValue = eq != std::string::npos;
            std::string value = hasValue ? arg.substr(eq + 1) : "";
            auto needValue = [&]() {
                if (hasValue && !value.empty()) return true;
                error = "option " + name + " needs a value (" + name + "=...)";
                return false;
            };
            auto noValue = [&]() {
                if (!hasValue) return true;
                error = "option " + name + " takes no value";
                return false;
            };
            // Switches and plain text values; --heap and --printer-status are checked below.
            const std::pair<const char*, bool*> switches[] = {
                {"--help", &o.help}, {"--version", &o.version}, {"--headless", &o.headless},
                {"--compressed", &o.convert.compressed}, {"--dither", &o.convert.reduction.dither},
                {"--paper", &o.convert.squarePixels}};
            const std::pair<const char*, std::string*> texts[] = {
                {"--keys", &o.keysFile}, {"--dump", &o.dumpFile}, {"--png", &o.pngFile},
                {"--printer", &o.printerTarget}, {"--open", &o.openFile},
                {"--convert", &o.convert.input}, {"--output", &o.convert.output}};
            // Numbers in a range.
            struct NumberOption {
                const char* name;
                long low, high;
                int* value;
                const char* what;
            };
            const NumberOption numbers[] = {
                {"--aspect", 1, 2, &o.convert.aspect, "1 or 2"},
                {"--color", 1, 15, &o.convert.color, "a colour from 1 to 15"},
                {"--threshold", 0, 255, &o.convert.reduction.threshold, "a level from 0 to 255"},
                {"--size", 1, 4096, &o.convert.size, "a size in pixels from 1 to 4096"}};
            const NumberOption* number = nullptr;
            for (const NumberOption& n : numbers)
                if (name == n.name) number = &n;
            for (const char* n : {"--compressed", "--dither", "--aspect", "--color", "--threshold",
                                  "--glyph", "--range", "--size", "--printer-type", "--paper"})
                if (name == n && conversionOption.empty()) conversionOption = name;
            bool* flag = nullptr;
            std::string* text = nullptr;
            for (auto [n, f] : switches)
                if (name == n) flag = f;
            for (auto [n, t] : texts)
                if (name == n) text = t;
            if (flag) {
                if (!noValue()) return false;
                *flag = true;
                if (name == "--dither") o.convert.reductionGiven = true;
            } else if (number) {
                long v;
                if (!needValue()) return false;
                if (!parseNumber(value, 10, v) || v < number->low || v > number->high) {
                    error = "option " + name + " wants " + number->what + ", not '" + value + "'";
                    return false;
                }
                *number->value = int(v);
                if (name == "--threshold") o.convert.reductionGiven = thresholdGiven = true;
                if (name == "--color") o.convert.colorGiven = true;
            } else if (name == "--printer-type") {
                if (!needValue()) return false;
                if (!parsePrinterType(value, o.convert.printerType, o.convert.printerResolution)) {
                    error = "option --printer-type wants TYPE[,RES]: " + std::string(printerTypeNames) +
                            ", and a resolution the type has (1 to 4), not '" + value + "'";
                    return false;
                }
            } else if (name == "--glyph") {
                if (!needValue()) return false;
                const size_t x = value.find_first_of("xX");
                long w = 0, h = 0;
                if (x == std::string::npos || !parseNumber(value.substr(0, x), 10, w) ||
                    !parseNumber(value.substr(x + 1), 10, h) || w < 1 || w > 56 || h < 1 || h > 32) {
                    error = "option --glyph wants WIDTHxHEIGHT (1..56 x 1..32), not '" + value + "'";
                    return false;
                }
                o.convert.glyphWidth = int(w);
                o.convert.glyphHeight = int(h);
            } else if (name == "--range") {
                if (!needValue()) return false;
                // FIRST-LAST, each a character or its code: A-Z, 32-126.
                auto code = [](const std::string& t, long& c) {
                    if (t.size() == 1) {
                        c = uint8_t(t[0]);
                        return true;
                    }
                    return parseNumber(t, 10, c);
                };
                const size_t dash = value.find('-', 1);
                long first = 0, last = 0;
                if (dash == std::string::npos || !code(value.substr(0, dash), first) ||
                    !code(value.substr(dash + 1), last) || first < 32 || last > 126 || first > last) {
                    error = "option --range wants FIRST-LAST, characters or codes from 32 to 126 "
                            "(A-Z, 32-126), not '" + value + "'";
                    return false;
                }
                o.convert.firstChar = int(first);
                o.convert.lastChar = int(last);
            } else if (text) {
                if (!needValue()) return false;
                *text = value;
                std::vector<std::string> words;
                if (name == "--printer" && isPrinterCommand(value) &&
                    !splitPrinterCommand(value, words)) {
                    error = "option --printer wants a command after '|' (--printer='|lp -o raw')";
                    return false;
                }
            } else if (name == "--heap") {
                long kb;
                if (!needValue()) return false;
                if (!parseNumber(value, 10, kb) || kb < 1 || kb > 65536) {
                    error = "option --heap wants a size in KB from 1 to 65536, not '" + value + "'";
                    return false;
                }
                o.heapKB = size_t(kb);
            } else if (name == "--printer-status") {
                long status;
                if (!needValue()) return false;
                std::string digits = value;
                if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
                    digits = digits.substr(2);
                if (!parseNumber(digits, 16, status) || status < 0 || status > 255) {
                    error = "option --printer-status wants a hexadecimal byte (00 to FF), not '" +
                            value + "'";
                    return false;
                }
                o.printerStatus = int(status);
            } else {
                error = "unknown option " + name + " (see --help)";
                return false;
            }
            continue;
        }
        // The single-letter options: only the first character counts; a slash starts none.
        if (arg.empty() || arg[0] == '/') continue;
        char c = char(std::toupper(uint8_t(arg[0])));
        if (c == 'M') o.noMouse = true;
        if (c == 'H') o.endAtOnce = true;
    }
    const ConvertOptions& c = o.convert;
    if (c.input.empty() != c.output.empty()) {
        error = c.input.empty() ? "option --output goes with --convert=IN" : "option --convert wants --output=OUT";
        return false;
    }
    if (c.input.empty() && !conversionOption.empty()) {
        error = "option " + conversionOption + " goes with --convert=IN --output=OUT";
        return false;
    }
    if (c.reduction.dither && thresholdGiven) {
        error = "options --threshold and --dither do not go together";
        return false;
    }
    if (!c.input.empty() && !o.openFile.empty()) {
        error = "options --convert and --open do not go together";
        return false;
    }
    return true;
}

namespace {

struct HelpRow {
    const char* keys;
    const char* what;
};

// The same rows as the README's tables (a test holds the two together).
const HelpRow optionRows[] = {
    {"M", "do not use a mouse (only the first letter of a parameter counts)"},
    {"H", "end at once"},
    {"--headless", "no window, no sound, no mouse; the keyboard is the key script"},
    {"--keys=FILE", "type the keys of FILE first (in a window the real keyboard follows)"},
    {"--dump=FILE", "at the end, write display memory (16384 bytes, the .PIC normal layout)"},
    {"--png=FILE", "at the end, write the screen as a 640x200 PNG"},
    {"--heap=KB", "size of the program's heap (default 400)"},
    {"--printer=TARGET",
     "where printer bytes go: a file, or '|command args' run without a shell (default: the file "
     "PRINTER.PRN in the working folder)"},
    {"--printer-status=HEX",
     "the printer status byte (default 90 when the target can be written, 08 when not)"},
    {"--open=FILE",
     "start with FILE loaded as the File menu loads it (.PIC .DWG .PAT .FON .OBJ .PTS), or playing (.MAC)"},
    {"--convert=IN --output=OUT",
     "convert IN into OUT, each of .PIC .DWG .OBJ .FON .PAT .PNG .PBM .IMG (GEM image) by its extension; "
     "no window, no keys"},
    {"--printer-type=TYPE[,RES]",
     "with --convert: IN is a printer stream, OUT the paper it prints (TYPE: ibm, epson-fx, epson, hp, "
     "okidata, microprism, citoh, gem, dmp400; RES 1 to 4, else as the stream says); one image a "
     "page (OUT, OUT-2, ...); exit status 3 when some commands could not be drawn (named on stderr)"},
    {"--paper", "with --printer-type: square pixels at the stream's finest density, as the paper looks"},
    {"--compressed", "with --convert: write a picture or drawing in the compressed layout"},
    {"--aspect=1|2", "with --convert: image rows per pixel row (default 2, as the screen shows it)"},
    {"--color=N", "with --convert: the colour (1 to 15) of set pixels in a PNG (default 15, white)"},
    {"--threshold=0..255", "with --convert: images come in with the pixels from this level up set (default 128)"},
    {"--dither", "with --convert: images come in dithered (Floyd-Steinberg) instead"},
    {"--glyph=WxH", "with --convert to .FON: the glyph width and height of the sheet"},
    {"--range=FIRST-LAST", "with --convert to .FON: the characters of the sheet (A-Z or 65-90)"},
    {"--size=N", "with --convert: fit the image into NxN (a PNG whatever OUT's name, for thumbnails)"},
    {"--help, --version", "the options and keys; the version"},
};

const HelpRow keyRows[] = {
    {"cursor keys, Home, End, PgUp, PgDn", "move the drawing cursor by the step (C on the panel)"},
    {"digits, then a cursor key", "set the step and move by it"},
    {"+ -", "step one more / one less"},
    {"S", "Suspend: one-pixel steps"},
    {"K", "small cross or full cross-hair cursor"},
    {"B L", "box, line (Enter confirms the second point, Esc cancels)"},
    {"C Alt-E A M R", "circle, ellipse, arc, multiple line, filled rectangle"},
    {"P", "paint (flood fill with the current pattern)"},
    {"G", "chart of the graph points in a box (a circle for a pie) marked from the cursor"},
    {"F E", "free draw (a trail of lines, or of dots with Suspend), erase (the block follows the cursor)"},
    {"Y J", "spray can (each further J sprays again), just paint (the pattern stamped at each move)"},
    {"V", "curve through 4 to 20 points (Enter places a point, Esc draws the curve)"},
    {"T", "text onto the picture from the cursor's character cell (Esc ends)"},
    {"Q", "quick view of the whole drawing (Enter or Esc goes back)"},
    {"U", "undo the last drawing command"},
    {"Z", "zoom: the pixels round the cursor, four times larger, edited one by one"},
    {"W X", "write with the user font; take a glyph of it from the picture"},
    {"O D", "grab a box of the picture as the object, drop it at the cursor (F2, Object: mirror, turn, stretch, shrink)"},
    {"I N", "dot grid, snap to the grid"},
    {"H", "cursor to the middle"},
    {". or >", "move to another window of the drawing"},
    {"Ctrl-arrows, Ctrl-PgUp, Ctrl-PgDn", "move the window by one tile"},
    {"Shift-F1..F10, Alt-F1..F10", "store a bookmark, go to it"},
    {"Alt-W", "clip window on or off"},
    {"F1, Alt-P", "menu bar, status panel on or off"},
    {"F2 or /", "Draw menu"},
    {"F3", "File menu: pictures, drawings, patterns, fonts, objects, macros"},
    {"F4", "Pattern menu"},
    {"F5", "Mode menu: Replace, Overlay, Transparent"},
    {"F6", "font editor: the user font's glyphs, size and range"},
    {"F7", "Graph menu: points files, the points editor, the chart type, keep the scale"},
    {"F8", "Print menu: the screen, the whole drawing or a box (also inside any menu)"},
    {"F9, Ctrl-F9", "erase the window, erase the whole drawing"},
    {"Ctrl-F1", "next screen colour"},
    {"F10", "exit (offers to save unsaved work)"},
};

// "  keys  what", the text wrapped at 79 columns under its own column; keys too wide for
// their column stand on a line of their own.
void appendRows(std::string& out, const HelpRow* rows, size_t count) {
    const size_t keyColumn = 2, descriptionColumn = 24, lineEnd = 79;
    for (size_t r = 0; r < count; ++r) {
        std::string line(keyColumn, ' ');
        line += rows[r].keys;
        if (line.size() + 2 > descriptionColumn) {
            out += line + "\n";
            line.clear();
        }
        line.resize(descriptionColumn, ' ');
        std::string word, what = rows[r].what;
        size_t start = line.size();
        for (size_t i = 0; i <= what.size(); ++i) {
            if (i < what.size() && what[i] != ' ') {
                word += what[i];
                continue;
            }
            if (line.size() > start && line.size() + 1 + word.size() > lineEnd) {
                out += line + "\n";
                line.assign(descriptionColumn, ' ');
            }
            if (line.size() > start) line += ' ';
            line += word;
            word.clear();
        }
        out += line + "\n";
    }
}

}  // namespace

std::string helpText() {
    std::string text =
        "Usage: kesto2 [options]\n"
        "Kesto II, a keyboard-driven drawing program for a 640x200 one-bit screen.\n"
        "\nOptions:\n";
    appendRows(text, optionRows, std::size(optionRows));
    text += "\nKeys at a glance:\n";
    appendRows(text, keyRows, std::size(keyRows));
    text +=
        "\nClosing the window acts as F10; closing it again while a question waits\n"
        "answers it as Esc.\n"
        "\nKey scripts: a plain byte is that key (carriage return is Enter); ^ followed by\n"
        "a byte is the extended key with that scan code (^D F10, ^M Right, ^K Left,\n"
        "^H Up, ^P Down); line feeds are skipped.\n";
    return text;
}

}  // namespace kesto
