// C.Itoh: the top pin in bit 0; the bit-image command carries its column count as four
// decimal digits.
#include <cstdio>

#include "print/column_bands.h"
#include "print/print_engines.h"
#include "print/print_output.h"
#include "print/printer_codes.h"

namespace kesto {

static const BandLayout doubledRows = {4, 4, {0x03, 0x0C, 0x30, 0xC0}};
// The highest density prints the same bands; printerInit alone changes the dots.
static const BandLayout singleRows = {8, 8, {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}};

void cItohStream(const PrintSource& source, int resolution) {
    const BandLayout& layout = resolution == 1 ? doubledRows : singleRows;
    printBytes(printControl.printerInit + "\r\n");
    char command[8];
    std::snprintf(command, sizeof command, "\x1bS%04d", source.widthPixels() % 10000);
    // The screen print returns the carriage only; the others feed a line too.
    const char* lineEnd = source.kind == PrintKind::screen ? "\r" : "\r\n";
    std::vector<uint8_t> band;
    for (int i = firstBand(source, layout); i <= lastBand(source, layout); ++i) {
        band.assign(command, command + 6);
        appendBand(band, source, layout, i * layout.advance);
        printBytes(band.data(), band.size());
        if (pollStop()) return;
        printBytes(lineEnd);
    }
}

}  // namespace kesto
