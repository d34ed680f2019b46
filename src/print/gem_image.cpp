// The GEM image engine: the header, then one bit-string record per scan line, built
// whole in memory and written at once.
#include <vector>

#include "print/gem_image_format.h"
#include "print/print_engines.h"
#include "print/print_output.h"
#include "print/printer_codes.h"

namespace kesto {

void gemImageStream(const PrintSource& source) {
    const int n = source.widthBytes;
    const int lines = source.lastRow - source.firstRow + 1;
    uint8_t pixelSize[4] = {};
    const std::string& size = printControl.graphicsCommand;
    for (size_t i = 0; i < 4 && i < size.size(); ++i) pixelSize[i] = uint8_t(size[i]);
    std::vector<uint8_t> image;
    image.reserve(gemHeaderBytes + size_t(lines) * size_t(n + 2));
    appendGemHeader(image, pixelSize, 8 * n, lines);
    // The screen polls after every byte, the others after every line; a stop keeps the
    // lines that are complete and the header says how many there are.
    const bool pollEachByte = source.kind == PrintKind::screen;
    std::vector<uint8_t> row(static_cast<size_t>(n));
    int complete = 0;
    bool stopped = false;
    for (int r = source.firstRow; r <= source.lastRow && !stopped; ++r) {
        source.fetchRow(r, row.data());
        bool whole = true;
        if (pollEachByte) {
            for (int k = 0; k < n && !stopped; ++k)
                if (pollStop()) {
                    stopped = true;
                    whole = k == n - 1;
                }
        } else {
            stopped = pollStop();
        }
        if (whole) {
            appendGemLine(image, row.data(), n);
            ++complete;
        }
    }
    // An image of no line is no image: a file named for it is not left behind.
    if (complete == 0) {
        printOutput.keepFile = false;
        return;
    }
    setGemLineCount(image, complete);
    printBytes(image.data(), image.size());
}

}  // namespace kesto
