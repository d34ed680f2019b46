/*
 * Holds the menu texts and control strings of the printer types in two tables, both indexed by
 * PrinterType, and looks them up by number or option name. setControlStrings copies a pair's
 * strings into the shared printControl, from which the engines send them, so it has to run before
 * a print. graphicsCommandFor reads the same table and leaves printControl alone.
 */
#include "print/printer_codes.h"

#include <cctype>
#include <cstdint>

namespace kesto {

namespace {

// Entry 0 answers for types out of range; its 0 resolutions make every resolution fail the range
// checks. The bracketed letters, read in order, are printerHotKeys, so the two must change
// together.
const PrinterKind kinds[printerTypeCount + 1] = {
    {"", "", 0, {}},
    {"[I]BM graphic", "ibm", 4,
     {"[1]  60 dots/in.", "[2] 120 dots/in.", "[3] 120 dots/in.", "[4] 240 dots/in."}},
    {"[E]pson FX", "epson-fx", 4,
     {"[1]  72 dots/in.", "[2] 120 dots/in.", "[3] 144 dots/in.", "[4] 240 dots/in."}},
    {"ge[N]eric Epson", "epson", 4,
     {"[1]  60 dots/in.", "[2] 120 dots/in.", "[3] 120 draft", "[4] 240 dots/in."}},
    {"[H]P-LaserJet+", "hp", 4,
     {"[1]  75 dots/in.", "[2] 100 dots/in.", "[3] 150 dots/in.", "[4] 300 dots/in."}},
    {"[O]kidata", "okidata", 4,
     {"[1]  60 dots/in.", "[2] 120 dots/in.", "[3] 120 dots/in.", "[4] 240 dots/in."}},
    {"[M]icroPrism", "microprism", 2, {"[1] Normal mode", "[2] Half Horiz."}},
    {"[C]Itoh", "citoh", 4,
     {"[1]  80 dots/in.", "[2]  96 dots/in.", "[3] 136 dots/in.", "[4] 160 dots/in."}},
    {"[G]em IMG", "gem", 4, {"[1] tiny dots", "[2] small dots", "[3] large dots", "[4] huge dots"}},
    {"[D]MP-400", "dmp400", 3, {"[1]  93 dots/in.", "[2] 112 dots/in.", "[3] 155 dots/in."}},
};

// A control string; "keep" marks a printerInit that the type leaves as it was.
struct Codes {
    const char* init;
    // Lengths are stored because some strings contain zero bytes, where a search for the
    // terminator would stop too early.
    size_t initLength;
    const char* graphics;
    size_t graphicsLength;
};
// Not the same as an empty string: Okidata's empty init replaces printerInit with nothing, while
// keep leaves the old bytes in place.
constexpr const char* keep = nullptr;
// Takes literals only: sizeof counts the closing zero, hence the - 1. On a pointer it would give
// the pointer's size.
#define S(text) text, sizeof(text) - 1
#define KEEP keep, 0

// The second index is the resolution less 1. Some literals are split after \x1b because a
// following A, E or 2 is a hex digit and would be read as part of the escape.
const Codes codes[printerTypeCount + 1][4] = {
    {},
    {{S("\x1b" "A\x08\x1b" "2"), S("\x1bK")},
     {S("\x1b" "A\x08\x1b" "2"), S("\x1bL")},
     {S("\x1b" "A\x08\x1b" "2"), S("\x1bY")},
     {S("\x1b" "A\x04\x1b" "2"), S("\x1bZ")}},
    {{S("\x1b" "A\x08"), S("\x1b*\x05")},
     {S("\x1b" "A\x08"), S("\x1bL")},
     {S("\x1b" "A\x08"), S("\x1b*\x07")},
     {S("\x1b" "A\x04"), S("\x1bZ")}},
    {{S("\x1b" "A\x08"), S("\x1bK")},
     {S("\x1b" "A\x08"), S("\x1bL")},
     {S("\x1b" "A\x08"), S("\x1bY")},
     {S("\x1b" "A\x04"), S("\x1bZ")}},
    {{KEEP, S("\x1b*t75R")},
     {KEEP, S("\x1b*t100R")},
     {KEEP, S("\x1b*t150R")},
     {KEEP, S("\x1b*t300R")}},
    {{S(""), S("\x1b#A\x1b%8 \x1bK")},
     {S(""), S("\x1b#A\x1b%8 \x1bL")},
     {S(""), S("\x1b#A\x1b%8 \x1bY")},
     {S(""), S("\x1b#A\x1b%8\x10\x1bZ")}},
    {{KEEP, S("   ")}, {KEEP, S("   ")}, {}, {}},
    {{S("\x1b>\x1bN\x1bT16"), S("   ")},
     {S("\x1b>\x1bP\x1bT16"), S("   ")},
     {S("\x1b>\x1bQ\x1bT16"), S("   ")},
     {S("\x1b>\x1b" "E\x1bT16"), S("   ")}},
    {{KEEP, S("\x00\x35\x00\x6a")},
     {KEEP, S("\x00\x6a\x00\xd5")},
     {KEEP, S("\x00\xd5\x01\xaa")},
     {KEEP, S("\x01\xaa\x03\x54")}},
    {{S("\x1b\x13\x12"), S("   ")}, {S("\x1b\x17\x12"), S("   ")}, {S("\x1b\x14\x12"), S("   ")}, {}},
};

#undef S
#undef KEEP

}  // namespace

const PrinterKind& printerKind(int type) {
    // Falls back to entry 0, so the reference is valid for any number.
    return kinds[type >= 1 && type <= printerTypeCount ? type : 0];
}

int printerTypeOfName(const std::string& name) {
    std::string lower = name;
    // The cast matters: tolower is undefined for negative values, which a plain char above 127 can
    // have. The option names in the table must stay lower case to match.
    for (char& c : lower) c = char(std::tolower(uint8_t(c)));
    for (int t = 1; t <= printerTypeCount; ++t)
        if (lower == kinds[t].optionName) return t;
    return 0;
}

std::string printerTypeNames() {
    std::string names;
    for (int t = 1; t <= printerTypeCount; ++t) names += std::string(t > 1 ? ", " : "") + kinds[t].optionName;
    return names;
}

void setControlStrings(int type, int resolution) {
    // Set before the range check, so a pair that does not exist leaves three spaces here and not
    // the command of the print before. printerInit is untouched in that case.
    printControl.graphicsCommand = "   ";
    if (type < 1 || type > printerTypeCount || resolution < 1 ||
        resolution > printerKind(type).resolutions)
        return;
    const Codes& c = codes[type][resolution - 1];
    if (c.init != keep) printControl.printerInit.assign(c.init, c.initLength);
    printControl.graphicsCommand.assign(c.graphics, c.graphicsLength);
}

std::string graphicsCommandFor(int type, int resolution) {
    // Must come before the table is indexed. The limit is the type's own count, so MicroPrism's
    // unused third and fourth entries are not reached.
    if (type < 1 || type > printerTypeCount || resolution < 1 ||
        resolution > printerKind(type).resolutions)
        return {};
    const Codes& c = codes[type][resolution - 1];
    return std::string(c.graphics, c.graphicsLength);
}

}  // namespace kesto
