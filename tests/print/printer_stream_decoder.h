// Checks a printer byte stream's framing for every printer type (commands, counts, line
// ends, closing bytes) and gives the dots the print preview reads from it, each row with
// the source rows it printed.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace kesto::test {

// One row of dots as printed: the OR of the source rows [sourceRow, sourceRow + rowSpan)
// and, where a printer joins pixel pairs, of columns pairs (columnSpan 2).
struct DotRow {
    int sourceRow = 0;
    int rowSpan = 1;
    int columnSpan = 1;
    std::vector<uint8_t> dots;  // one entry per printed column, 0 or 1
};

struct StreamFraming {
    int type = 0, resolution = 0;
    std::string printerInit, graphicsCommand;
    bool screen = false, box = false;  // else the drawing
    bool toPrinter = false;            // the LaserJet ends its raster only at the printer
    int firstRow = 0;                  // source row at the top of the first band
};

struct DecodedStream {
    std::string error;  // empty when the framing is as it should be
    int width = 0;      // columns per band (pixels; halved where pairs are joined)
    std::vector<DotRow> rows;
};

DecodedStream decodePrinterStream(const StreamFraming& framing, const std::vector<uint8_t>& bytes);

}  // namespace kesto::test
