/*
 * Turns packed pixel rows, leftmost pixel in the top bit, into column bytes by OR-ing a row's bits
 * into the columns where it has a set pixel.
 */
#include "print/column_bands.h"

#include <cstddef>

namespace kesto {

void appendBand(std::vector<uint8_t>& out, const PrintSource& source, const BandLayout& layout,
                int top) {
    const size_t start = out.size();
    const int width = source.widthPixels();
    // Only the new columns get alwaysSet; command bytes already in out stay ahead of the band.
    out.resize(start + size_t(width), layout.alwaysSet);
    uint8_t* columns = out.data() + start;
    uint8_t row[160];
    for (int j = 0; j < layout.rowsRead; ++j) {
        const uint8_t bits = layout.rowBits[j];
        if (!bits) continue;
        source.fetchRow(top + j, row);
        for (int m = 0; m < source.widthBytes; ++m) {
            const uint8_t b = row[m];
            if (!b) continue;
            uint8_t* c = columns + m * 8;
            for (int k = 0; k < 8; ++k)
                if (b & (0x80 >> k)) c[k] |= bits;
        }
    }
}

}  // namespace kesto
