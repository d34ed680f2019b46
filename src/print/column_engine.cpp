// IBM graphics, Epson FX, generic Epson and Okidata: eight pins, the top pin in bit 7.
#include "print/column_bands.h"
#include "print/print_engines.h"
#include "print/print_output.h"
#include "print/printer_codes.h"

namespace kesto {

static const BandLayout columnLayouts[4] = {
    {4, 4, {0xC0, 0x30, 0x0C, 0x03}},  // every row on two pins
    {8, 8, {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}},
    {8, 8, {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}},
    {8, 8, {0x80, 0x80, 0x40, 0x40, 0x20, 0x20, 0x10, 0x10}},  // rows in pairs, top four pins
};

void columnEngineStream(const PrintSource& source, int resolution) {
    const BandLayout& layout = columnLayouts[resolution - 1];
    printBytes(printControl.printerInit + "\r\n");
    const int n = source.widthPixels();
    std::vector<uint8_t> band;
    for (int i = firstBand(source, layout); i <= lastBand(source, layout); ++i) {
        band.assign(printControl.graphicsCommand.begin(), printControl.graphicsCommand.end());
        band.push_back(uint8_t(n & 0xFF));
        band.push_back(uint8_t(n >> 8));
        appendBand(band, source, layout, i * layout.advance);
        printBytes(band.data(), band.size());
        if (pollStop()) return;
        printBytes("\r\n");
    }
}

}  // namespace kesto
