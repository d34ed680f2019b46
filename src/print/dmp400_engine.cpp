// DMP-400: seven pins a band, the top pin in bit 0, bit 7 always set; 1Eh leaves
// graphics mode at the end, also after a stop.
#include "print/column_bands.h"
#include "print/print_engines.h"
#include "print/print_output.h"
#include "print/printer_codes.h"

namespace kesto {

// The same bands at every resolution: the density byte of printerInit sets the dots.
static const BandLayout dmpLayout = {7, 7, {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40}, 0x80};

void dmp400Stream(const PrintSource& source, int /*resolution*/) {
    printBytes(printControl.printerInit + "\r\n");
    std::vector<uint8_t> band;
    for (int i = firstBand(source, dmpLayout); i <= lastBand(source, dmpLayout); ++i) {
        band.clear();
        if (source.kind == PrintKind::box)
            band.assign(printControl.graphicsCommand.begin(), printControl.graphicsCommand.end());
        appendBand(band, source, dmpLayout, i * dmpLayout.advance);
        printBytes(band.data(), band.size());
        if (pollStop()) break;
        printBytes("\r\n");
    }
    printBytes("\x1e\r\n");
}

}  // namespace kesto
