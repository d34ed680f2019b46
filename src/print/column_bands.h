// One band of a column printer built in memory: a byte per pixel column, each of the
// band's rows setting its own bits in the columns where it has a drawn pixel.
#pragma once
#include <cstdint>
#include <vector>

#include "print/print_source.h"

namespace kesto {

struct BandLayout {
    int advance;              // rows from one band to the next
    int rowsRead;             // rows the band reads from its top (up to 14)
    uint8_t rowBits[14];      // the bits row j of the band sets in a column
    uint8_t alwaysSet = 0;    // bits set in every column
};

// Appends the band whose top row is top: widthPixels column bytes.
void appendBand(std::vector<uint8_t>& out, const PrintSource& source, const BandLayout& layout,
                int top);

// The bands of a print: first and last band index over the source's rows.
inline int firstBand(const PrintSource& s, const BandLayout& l) { return s.firstRow / l.advance; }
inline int lastBand(const PrintSource& s, const BandLayout& l) { return s.lastRow / l.advance; }

}  // namespace kesto
