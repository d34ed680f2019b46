// The printer languages a print preview reads, each drawing a stream's dots on a page.
// They share the stream reader and the print head of the column printers.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "print/preview_page.h"

namespace kesto {

struct StreamReader {
    const uint8_t* data;
    size_t size;
    size_t at = 0;

    bool more() const { return at < size; }
    size_t left() const { return size - at; }
    int next() { return at < size ? data[at++] : -1; }
    int peek() const { return at < size ? data[at] : -1; }
    // Reads exactly count decimal digits; false (nothing more taken) at the first other byte.
    bool digits(int count, int& value) {
        value = 0;
        for (int i = 0; i < count; ++i) {
            const int d = peek();
            if (d < '0' || d > '9') return false;
            ++at;
            value = value * 10 + (d - '0');
        }
        return true;
    }
};

// The head of a column printer: the paper position in 1/864 inch (a common measure of the
// 1/72, 1/144, 1/216 and 1/288 inch steps of the languages; a dot row is 1/72 inch) and
// the column from the left margin.
struct PrintHead {
    static constexpr int64_t unitsPerRow = 12;
    int64_t y = 0;
    int64_t x = 0;
    int64_t lineSpacing = 144;  // 1/6 inch, the power-on spacing
    int64_t pageLength = 9504;  // 11 inches

    int64_t row() const { return y / unitsPerRow; }
    void feed(int64_t units) { y = std::clamp<int64_t>(y + units, 0, int64_t(1) << 40); }
    void lineFeed() {
        x = 0;
        feed(lineSpacing);
    }
    void formFeed() {
        x = 0;
        if (pageLength > 0) y = std::min<int64_t>((y / pageLength + 1) * pageLength, int64_t(1) << 40);
    }
};

// One pass of the head over n column bytes: pin p (0 at the top) prints from the bit
// 80h >> p or, lowest bit first, 1 << p. The pass covers the rows down to the next line
// (at most the pins) and any row a dot falls on. False when the page outgrows its limit.
bool printColumns(PreviewPage& page, PrintHead& head, const uint8_t* columns, size_t n, int pins,
                  bool topPinHigh);

void previewEpsonFamily(int printerType, int resolution, StreamReader& in, PreviewPage& page);
void previewCItoh(int resolution, StreamReader& in, PreviewPage& page);
void previewMicroPrism(StreamReader& in, PreviewPage& page);
void previewDmp400(StreamReader& in, PreviewPage& page);
void previewPcl(int resolution, StreamReader& in, PreviewPage& page);

}  // namespace kesto
