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

// The head of a column printer: the paper position in 1/4320 inch (a common measure of
// the 1/72, 1/144, 1/180, 1/216, 1/288 and 1/360 inch steps of the languages) and the
// column from the left margin in 1/720 inch (60 to 360 dots an inch, and the text pitches).
struct PrintHead {
    static constexpr int64_t inch = 4320;
    static constexpr int64_t xInch = 720;
    static constexpr int64_t dotRow = inch / 72;  // the pins of the eight- and nine-pin heads
    int64_t y = 0;
    int64_t x = 0;
    int64_t lineSpacing = inch / 6;  // the power-on spacing
    int64_t pageLength = 11 * inch;

    void feed(int64_t units) { y = std::clamp<int64_t>(y + units, 0, int64_t(1) << 40); }
    void lineFeed() {
        x = 0;
        feed(lineSpacing);
    }
    // To the top of the next page; the page drawn so far is done.
    void formFeed(PreviewPage& page) {
        x = 0;
        if (pageLength > 0) y = std::min<int64_t>((y / pageLength + 1) * pageLength, int64_t(1) << 40);
        page.endPage();
    }
};

// One pass of the head over n column bytes of one byte each, pins pinPitch apart, each
// column columnStep wide: pin p (0 at the top) prints from the bit 80h >> p or, lowest
// bit first, 1 << p. The pass covers the rows down to the next line (at most the pins)
// and any row a dot falls on. False when the page outgrows its limit.
bool printColumns(PreviewPage& page, PrintHead& head, const uint8_t* columns, size_t n, int pins,
                  bool topPinHigh, int64_t pinPitch = PrintHead::dotRow, int64_t columnStep = 12);
// The same for columns of several bytes, the top pins in the first byte (24-pin heads).
bool printWideColumns(PreviewPage& page, PrintHead& head, const uint8_t* columns, size_t n,
                      int bytesPerColumn, int64_t pinPitch, int64_t columnStep);
// A character of the 8 x 8 font at the head, a cell cellWidth wide and 8 dot rows high;
// the head moves on by the cell.
bool printCharacter(PreviewPage& page, PrintHead& head, uint8_t c, int64_t cellWidth);

void previewEpsonFamily(int printerType, int resolution, StreamReader& in, PreviewPage& page);
void previewCItoh(int resolution, StreamReader& in, PreviewPage& page);
void previewMicroPrism(StreamReader& in, PreviewPage& page);
void previewDmp400(StreamReader& in, PreviewPage& page);
void previewPcl(int resolution, StreamReader& in, PreviewPage& page);

}  // namespace kesto
