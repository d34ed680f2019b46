/*
 * Turns the command line into an Options record, driven by one table that also supplies the rows
 * of --help. parseOptions splits each argument at its equals sign, finds the table entry, checks
 * whether a value may or must be there, and lets the entry's take function parse and store it. The
 * first failure ends the work with a message in error, and Options may then be partly filled.
 * Rules between options are tested only after the last argument, so the order on the command line
 * does not matter for them.
 */
#include "shell/options.h"

#include <cctype>
#include <charconv>
#include <iterator>

#include "platform/printer_port.h"
#include "fonts/font_record.h"
#include "print/printer_codes.h"

namespace kesto {

namespace {

// Accepts the text only if all of it is the number: "12x", " 12" and "+12" fail, as does a value
// too large for long, while a minus sign is allowed. After a failure value may hold the part that
// was read, so callers use it only on true.
bool parseNumber(const std::string& text, int base, long& value) {
    if (text.empty()) return false;
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return err == std::errc() && end == text.data() + text.size();
}

bool parsePrinterType(const std::string& value, int& type, int& resolution) {
    const size_t comma = value.find(',');
    // Without a comma substr takes the whole value. The name must be known before the resolution
    // is looked at, because the highest resolution depends on the type.
    type = printerTypeOfName(value.substr(0, comma));
    if (type == 0) return false;
    // A resolution of 0 means none was given. A comma with nothing after it is an error, since the
    // empty rest is no number.
    resolution = 0;
    if (comma == std::string::npos) return true;
    long r;
    if (!parseNumber(value.substr(comma + 1), 10, r) || r < 1 || r > printerKind(type).resolutions)
        return false;
    resolution = int(r);
    return true;
}

// A number in a range into `out`, or the message of what the option wants.
bool numberIn(const std::string& name, const std::string& value, long low, long high, const char* what,
              int& out, std::string& error) {
    long v;
    // The range is checked while the number is still a long, so the narrowing to int below cannot
    // change it.
    if (!parseNumber(value, 10, v) || v < low || v > high) {
        error = "option " + name + " wants " + what + ", not '" + value + "'";
        return false;
    }
    out = int(v);
    return true;
}

// FIRST-LAST, each a character or its code: A-Z, 32-126.
bool takeRange(Options& o, const std::string& value, std::string& error) {
    // A single character stands for itself, even a digit: "0-9" means codes 48 to 57, and "65-90"
    // is the same as "A-Z". The cast keeps a byte above 127 from becoming a negative code.
    auto code = [](const std::string& t, long& c) {
        if (t.size() == 1) {
            c = uint8_t(t[0]);
            return true;
        }
        return parseNumber(t, 10, c);
    };
    // The search starts at the second character so that a dash can itself be the first of the
    // range: "--/" gives 45 to 47.
    const size_t dash = value.find('-', 1);
    long first = 0, last = 0;
    if (dash == std::string::npos || !code(value.substr(0, dash), first) || !code(value.substr(dash + 1), last) ||
        first < lowestFontChar || last > highestFontChar || first > last) {
        const std::string low = std::to_string(lowestFontChar), high = std::to_string(highestFontChar);
        error = "option --range wants FIRST-LAST, characters or codes from " + low + " to " + high + " (A-Z, " +
                low + "-" + high + "), not '" + value + "'";
        return false;
    }
    o.convert.firstChar = int(first);
    o.convert.lastChar = int(last);
    return true;
}

bool takeGlyph(Options& o, const std::string& value, std::string& error) {
    const size_t x = value.find_first_of("xX");
    long w = 0, h = 0;
    // The split is at the first x, so "8x16" gives 8 and 16, and a second x fails as part of the
    // height. Nothing is stored until both numbers have passed.
    if (x == std::string::npos || !parseNumber(value.substr(0, x), 10, w) ||
        !parseNumber(value.substr(x + 1), 10, h) || w < 1 || w > maxGlyphWidth || h < 1 ||
        h > maxGlyphHeight) {
        error = "option --glyph wants WIDTHxHEIGHT (1.." + std::to_string(maxGlyphWidth) + " x 1.." +
                std::to_string(maxGlyphHeight) + "), not '" + value + "'";
        return false;
    }
    o.convert.glyphWidth = int(w);
    o.convert.glyphHeight = int(h);
    return true;
}

bool takePrinterStatus(Options& o, const std::string& value, std::string& error) {
    std::string digits = value;
    // parseNumber knows no 0x prefix, so it is taken off here; "0x1F" and "1F" both give 31. A
    // bare "0x" keeps its x and is rejected. Digits are hexadecimal even without the prefix: "10"
    // is 16.
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) digits = digits.substr(2);
    long status;
    if (!parseNumber(digits, 16, status) || status < 0 || status > 255) {
        error = "option --printer-status wants a hexadecimal byte (00 to FF), not '" + value + "'";
        return false;
    }
    o.printerStatus = int(status);
    return true;
}

bool takePrinter(Options& o, const std::string& value, std::string& error) {
    std::vector<std::string> words;
    // The words are dropped; the split only shows a malformed command now rather than when
    // something is printed. The target is stored as typed, and a value that is no command is not
    // checked here.
    if (isPrinterCommand(value) && !splitPrinterCommand(value, words)) {
        error = "option --printer wants a command after '|' (--printer='|lp -o raw')";
        return false;
    }
    o.printerTarget = value;
    return true;
}

bool takePrinterType(Options& o, const std::string& value, std::string& error) {
    // The fields are written directly, so a known type with a bad resolution leaves the type set
    // although the option fails.
    if (!parsePrinterType(value, o.convert.printerType, o.convert.printerResolution)) {
        error = "option --printer-type wants TYPE[,RES]: " + printerTypeNames() +
                ", and a resolution the type has (1 to 4), not '" + value + "'";
        return false;
    }
    return true;
}

// With required, both "--keys" and "--keys=" are errors. With mayBeEmpty only the equals sign is
// needed: "--open=" passes and "--open" does not.
enum class Value { none, required, mayBeEmpty };

// One option: its name, what it takes, its row of --help (keys and text; no keys: its row
// is another's), and whether only a conversion takes it.
struct OptionSpec {
    const char* name;  // "--heap"; a single letter (M, H) stands only in the help
    Value value;
    bool conversionOnly;
    // Stores the value and returns true, or returns false with error filled. The value is empty
    // for an option that takes none. A null pointer marks an entry that findOption passes over.
    bool (*take)(Options& o, const std::string& value, std::string& error);
    const char* helpKeys;
    const char* help;
};

// The assignment yields true, so one expression both sets the field and reports success. The field
// is pasted after "o.", which lets it be a path such as convert.compressed. The lambdas capture
// nothing, as they must to become plain function pointers.
#define OPTION_FLAG(field) [](Options& o, const std::string&, std::string&) { return o.field = true; }
// Stores the text unchecked; whether the file exists is not looked at while parsing.
#define OPTION_TEXT(field)                                    \
    [](Options& o, const std::string& v, std::string&) {      \
        o.field = v;                                          \
        return true;                                          \
    }

// A status byte as two hexadecimal digits, as --printer-status takes it.
std::string hexByte(int b) {
    const char* digits = "0123456789ABCDEF";
    // The braces make a string of exactly two characters, the high digit first: 10 becomes "0A".
    return {digits[(b >> 4) & 15], digits[b & 15]};
}

// optionTable keeps pointers into this string and the next, so both must be defined before the
// table and stay unchanged for the whole run.
const std::string printerStatusHelp = "the printer status byte (default " + hexByte(printerReadyStatus) +
                                      " when the target can be written, " + hexByte(printerOfflineStatus) +
                                      " when not)";
// This is built during static initialization, so printerTypeNames must not depend on globals that
// another source file fills at that stage.
const std::string printerTypeHelp =
    "with --convert: IN is a printer stream (at most 64 MB), OUT the paper it prints (TYPE: " + printerTypeNames() +
    "; RES 1 to 4, else as the stream says); one image a page (OUT, OUT-2, ...); exit status 3 when some "
    "commands could not be drawn (named on stderr)";

// The order here is the order of the rows in --help. An option documented in a neighbour's row,
// such as --output, has null help fields. --convert and --output are not marked as
// conversion-only, because parseOptions checks that pair by itself.
const OptionSpec optionTable[] = {
    {"M", Value::none, false, nullptr, "M", "do not use a mouse (only the first letter of a parameter counts)"},
    {"H", Value::none, false, nullptr, "H", "end at once"},
    {"--headless", Value::none, false, OPTION_FLAG(headless), "--headless",
     "no window, no sound, no mouse; the keyboard is the key script"},
    {"--mouse", Value::none, false, OPTION_FLAG(scriptedMouse), "--mouse",
     "with --headless: a mouse is installed; it stays still unless the key script moves it"},
    {"--keys", Value::required, false, OPTION_TEXT(keysFile), "--keys=FILE",
     "type the keys of FILE first (a regular file of at most 16 MB; in a window the real keyboard follows)"},
    {"--dump", Value::required, false, OPTION_TEXT(dumpFile), "--dump=FILE",
     "at the end, write display memory (16384 bytes, the .PIC normal layout)"},
    {"--png", Value::required, false, OPTION_TEXT(pngFile), "--png=FILE",
     "at the end, write the screen as a 640x200 PNG"},
    {"--heap", Value::required, false,
     [](Options& o, const std::string& v, std::string& error) {
         // numberIn writes an int, so the value passes through a local before it goes into the
         // size_t field.
         int kb;
         if (!numberIn("--heap", v, 1, 65536, "a size in KB from 1 to 65536", kb, error)) return false;
         o.heapKB = size_t(kb);
         return true;
     },
     "--heap=KB", "size of the program's heap (default 400)"},
    {"--printer", Value::required, false, takePrinter, "--printer=TARGET",
     "where printer bytes go: a file, or '|command args' run without a shell (default: the file "
     "PRINTER.PRN in the working folder)"},
    {"--printer-status", Value::required, false, takePrinterStatus, "--printer-status=HEX", printerStatusHelp.c_str()},
    // An empty --open opens nothing: the desktop entry started without a file.
    {"--open", Value::mayBeEmpty, false, OPTION_TEXT(openFile), "--open=FILE",
     "start with FILE loaded as the File menu loads it (.PIC .DWG .PAT .FON .OBJ .PTS), or playing (.MAC), "
     "working in the folder that holds its data folder (PIC for a .PIC), else in its own"},
    {"--home", Value::none, false, OPTION_FLAG(home), "--home",
     "work in ~/Kesto2, made with the seven data folders when missing (the desktop entry; --open wins)"},
    {"--convert", Value::required, false, OPTION_TEXT(convert.input), "--convert=IN --output=OUT",
     "convert IN into OUT, each of .PIC .DWG .OBJ .FON .PAT .PNG .PBM .IMG (GEM image) by its extension; "
     "no window, no keys"},
    {"--output", Value::required, false, OPTION_TEXT(convert.output), nullptr, nullptr},
    {"--printer-type", Value::required, true, takePrinterType, "--printer-type=TYPE[,RES]", printerTypeHelp.c_str()},
    {"--paper", Value::none, true, OPTION_FLAG(convert.squarePixels), "--paper",
     "with --printer-type: square pixels at the stream's finest density, as the paper looks"},
    {"--compressed", Value::none, true, OPTION_FLAG(convert.compressed), "--compressed",
     "with --convert: write a picture or drawing in the compressed layout"},
    {"--aspect", Value::required, true,
     [](Options& o, const std::string& v, std::string& error) {
         return numberIn("--aspect", v, 1, 2, "1 or 2", o.convert.aspect, error);
     },
     "--aspect=1|2", "with --convert: image rows per pixel row (default 2, as the screen shows it)"},
    {"--color", Value::required, true,
     [](Options& o, const std::string& v, std::string& error) {
         // Tells a colour that was asked for from the default, even when both are 15.
         o.convert.colorGiven = true;
         return numberIn("--color", v, 1, 15, "a colour from 1 to 15", o.convert.color, error);
     },
     "--color=N", "with --convert: the colour (1 to 15) of set pixels in a PNG (default 15, white)"},
    {"--threshold", Value::required, true,
     [](Options& o, const std::string& v, std::string& error) {
         // reductionGiven is shared with --dither, while thresholdGiven lets parseOptions see that
         // the two were combined.
         o.convert.reductionGiven = o.convert.thresholdGiven = true;
         return numberIn("--threshold", v, 0, 255, "a level from 0 to 255", o.convert.reduction.threshold, error);
     },
     "--threshold=0..255", "with --convert: images come in with the pixels from this level up set (default 128)"},
    {"--dither", Value::none, true,
     [](Options& o, const std::string&, std::string&) {
         o.convert.reductionGiven = true;
         return o.convert.reduction.dither = true;
     },
     "--dither", "with --convert: images come in dithered (Floyd-Steinberg) instead"},
    {"--glyph", Value::required, true, takeGlyph, "--glyph=WxH",
     "with --convert to .FON: the glyph width and height of the sheet"},
    {"--range", Value::required, true, takeRange, "--range=FIRST-LAST",
     "with --convert to .FON: the characters of the sheet (A-Z or 65-90)"},
    {"--size", Value::required, true,
     [](Options& o, const std::string& v, std::string& error) {
         return numberIn("--size", v, 1, 4096, "a size in pixels from 1 to 4096", o.convert.size, error);
     },
     "--size=N", "with --convert: fit the image into NxN (a PNG whatever OUT's name, for thumbnails)"},
    {"--help", Value::none, false, OPTION_FLAG(help), "--help, --version", "the options and keys; the version"},
    {"--version", Value::none, false, OPTION_FLAG(version), nullptr, nullptr},
};

#undef OPTION_FLAG
#undef OPTION_TEXT

const OptionSpec* findOption(const std::string& name) {
    // Names must match in full and in case. M and H have no take function and are handled by
    // parseOptions as single letters.
    for (const OptionSpec& spec : optionTable)
        if (spec.take && name == spec.name) return &spec;
    return nullptr;
}

}  // namespace

bool parseOptions(const std::vector<std::string>& args, Options& o, std::string& error) {
    // Remembered for the check after the loop, because --convert may come later on the command
    // line than the options that need it.
    std::string conversionOption;  // the first option that only a conversion takes
    for (const std::string& arg : args) {
        if (arg.rfind("--", 0) == 0) {
            const size_t eq = arg.find('=');
            // Only the first equals sign splits, so a value may contain more of them:
            // "--printer=|lp -o a=b" keeps "a=b". Without one, substr returns the whole argument
            // as the name.
            const std::string name = arg.substr(0, eq);
            const bool hasValue = eq != std::string::npos;
            const std::string value = hasValue ? arg.substr(eq + 1) : "";
            const OptionSpec* spec = findOption(name);
            if (!spec) {
                error = "unknown option " + name + " (see --help)";
                return false;
            }
            if (spec->value == Value::none && hasValue) {
                error = "option " + name + " takes no value";
                return false;
            }
            const bool valueWanted = spec->value == Value::required ? value.empty()
                                     : spec->value == Value::mayBeEmpty ? !hasValue
                                                                        : false;
            if (valueWanted) {
                error = "option " + name + " needs a value (" + name + "=...)";
                return false;
            }
            // Only the first is kept, as the message names a single option.
            if (spec->conversionOnly && conversionOption.empty()) conversionOption = name;
            // A repeated option simply runs again, so the last value given stands.
            if (!spec->take(o, value, error)) return false;
            continue;
        }
        // The single-letter options: only the first character counts; a slash starts none.
        if (arg.empty() || arg[0] == '/') continue;
        // toupper needs a non-negative value, hence the cast. "m" and "mouse" both switch the
        // mouse off; an argument that starts with another character, a single dash included, is
        // ignored without a message.
        char c = char(std::toupper(uint8_t(arg[0])));
        if (c == 'M') o.noMouse = true;
        if (c == 'H') o.endAtOnce = true;
    }
    const ConvertOptions& c = o.convert;
    // True when exactly one of the two was given. Neither can be present but empty, since both
    // require a value.
    if (c.input.empty() != c.output.empty()) {
        error = c.input.empty() ? "option --output goes with --convert=IN" : "option --convert wants --output=OUT";
        return false;
    }
    // Input and output are now both set or both missing, so testing the input is enough.
    if (c.input.empty() && !conversionOption.empty()) {
        error = "option " + conversionOption + " goes with --convert=IN --output=OUT";
        return false;
    }
    // The threshold has a default, so its value cannot show whether it was asked for; the flag
    // can.
    if (c.reduction.dither && c.thresholdGiven) {
        error = "options --threshold and --dither do not go together";
        return false;
    }
    if (!c.input.empty() && !o.openFile.empty()) {
        error = "options --convert and --open do not go together";
        return false;
    }
    return true;
}

std::vector<HelpRow> optionHelpRows() {
    std::vector<HelpRow> rows;
    // Entries without keys are passed over, since their text stands in another option's row.
    for (const OptionSpec& spec : optionTable)
        if (spec.helpKeys) rows.push_back({spec.helpKeys, spec.help});
    return rows;
}

}  // namespace kesto
