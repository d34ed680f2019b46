// The GEM bit-image file: a 16-byte header of big-endian words, then one bit-string
// record (80h, count, bytes) per scan line. Built whole in memory and written at once.
#include <vector>

#include "print/print_engines.h"
#include "print/print_output.h"
#include "print/printer_codes.h"

namespace kesto {

static void putWord(std::vector<uint8_t>& out, size_t at, int value) {
    out[at] = uint8_t(value >> 8);
    out[at + 1] = uint8_t(value);
}

void gemImageStream(const PrintSource& source) {
    const int n = source.widthBytes;
    const int lines = source.lastRow - source.firstRow + 1;
    std::vector<uint8_t> image(16, 0);
    putWord(image, 0, 1);
    putWord(image, 2, 8);
    putWord(image, 4, 1);
    putWord(image, 6, 2);
    const std::string& size = printControl.graphicsCommand;
    for (size_t i = 0; i < 4; ++i) image[8 + i] = i < size.size() ? uint8_t(size[i]) : 0;
    putWord(image, 12, 8 * n);
    putWord(image, 14, lines);
    image.reserve(16 + size_t(lines) * size_t(n + 2));
    // The screen polls after every byte, the others after every line; a stop keeps the
    // lines that are complete and the header says how many there are.
    const bool pollEachByte = source.kind == PrintKind::screen;
    int complete = 0;
    bool stopped = false;
    for (int r = source.firstRow; r <= source.lastRow && !stopped; ++r) {
        const size_t start = image.size();
        image.push_back(0x80);
        image.push_back(uint8_t(n));
        image.resize(start + 2 + size_t(n));
        source.fetchRow(r, image.data() + start + 2);
        if (pollEachByte) {
            for (int k = 0; k < n && !stopped; ++k)
                if (pollStop()) {
                    stopped = true;
                    if (k < n - 1) image.resize(start);
                }
        } else {
            stopped = pollStop();
        }
        if (image.size() > start) ++complete;
    }
    putWord(image, 14, complete);
    printBytes(image.data(), image.size());
}

}  // namespace kesto
