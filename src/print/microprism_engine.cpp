// MicroPrism: bands seven rows apart reading eight rows (the eighth is printed again as
// the next band's first), the top pin in bit 0; the byte 03h is its escape and is doubled.
#include "print/column_bands.h"
#include "print/print_engines.h"
#include "print/print_output.h"

namespace kesto {

static const BandLayout microPrismLayout = {
    7, 8, {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}};

void microPrismEnd() { printBytes("\x03\x02"); }

void microPrismStream(const PrintSource& source, int resolution) {
    printBytes("\x03");
    std::vector<uint8_t> columns, band;
    for (int i = firstBand(source, microPrismLayout); i <= lastBand(source, microPrismLayout);
         ++i) {
        columns.clear();
        appendBand(columns, source, microPrismLayout, i * microPrismLayout.advance);
        if (resolution == 2) {  // half as many columns: each the OR of a pair of pixels
            for (size_t k = 0; k < columns.size() / 2; ++k)
                columns[k] = uint8_t(columns[2 * k] | columns[2 * k + 1]);
            columns.resize(columns.size() / 2);
        }
        band.clear();
        for (uint8_t c : columns) {
            if (c == 0x03) band.push_back(0x03);
            band.push_back(c);
        }
        printBytes(band.data(), band.size());
        if (pollStop()) break;
        printBytes("\x03\x0e");
    }
    microPrismEnd();
}

}  // namespace kesto
