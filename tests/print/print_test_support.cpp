/*
 * Builds and joins the byte strings that the print tests expect, and puts the program in a known
 * state before each test. A test then draws a picture, chooses a printer and prints; the decoded
 * rows are checked against a function that tells whether a source pixel is set.
 */
#include "print/print_test_support.h"

#include <filesystem>

#include "print/printer_codes.h"
#include "drawing/config.h"
#include "input/mouse.h"

namespace kesto::test {

Bytes bytes(std::initializer_list<int> list) {
    Bytes b;
    for (int v : list) b.push_back(uint8_t(v));
    return b;
}
Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }
Bytes repeat(const Bytes& b, int times) {
    Bytes out;
    for (int i = 0; i < times; ++i) out.insert(out.end(), b.begin(), b.end());
    return out;
}
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The platform pointer is set first, so that the reset and the mode change act on this fixture's
// screen.
void PrintTest::SetUp() {
    platform = &screen;
    options = Options{};
    mouse.mousePresent = false;  // as in every program fixture: no mouse unless a test asks
    resetProgramState();
    screen.setVideoMode(VideoMode::Graphics);
}

void PrintTest::drawTestPicture(uint32_t seed) {
    uint32_t s = seed;
    for (int y = 0; y < 200; ++y)
        for (int m = 0; m < 80; ++m) {
            // The unsigned product wraps at 32 bits, so a seed gives the same picture on every
            // run.
            s = s * 1103515245u + 12345u;
            uint8_t b = uint8_t(s >> 16);
            if (m >= 20 && m < 24) b = 0xFF;   // a solid stretch
            if (m >= 30 && m < 34) b = 0x00;   // an empty one
            // Rows 0 and 1 of every second seven-row band are set, which puts bits 0 and 1 in that
            // column: 03h, the byte the MicroPrism must send doubled.
            if (m == 40) b = y % 14 < 2 ? 0x80 : 0;  // columns of 03h in seven-row bands
            screen.display[rowOffset(int16_t(y)) + m] = b;
        }
}

bool PrintTest::pixel(int x, int y) const {
    return screen.display[rowOffset(int16_t(y)) + x / 8] & pixelMask[x % 8];
}

void PrintTest::choose(int type, int resolution) {
    config.printerType = int16_t(type);
    config.printerResolution = int16_t(resolution);
    setControlStrings(type, resolution);
}

// A dot must be set when any source pixel it covers is set: with a row span of 2 at source row 6,
// rows 6 and 7 count. No rows at all also returns an empty string, so check the decoder's error as
// well.
std::string PrintTest::compareWithSource(const DecodedStream& d,
                                         const std::function<bool(int, int)>& source) {
    for (const DotRow& row : d.rows)
        for (size_t k = 0; k < row.dots.size(); ++k) {
            int dot = 0;
            for (int r = row.sourceRow; r < row.sourceRow + row.rowSpan; ++r)
                for (int x = int(k) * row.columnSpan; x < (int(k) + 1) * row.columnSpan; ++x)
                    dot |= source(x, r) ? 1 : 0;
            if (row.dots[k] != dot)
                return "row " + std::to_string(row.sourceRow) + " column " + std::to_string(k) +
                       " prints " + std::to_string(row.dots[k]);
        }
    return "";
}

// The function reads the screen when it is called, through this fixture, so it must not outlive
// the fixture.
std::function<bool(int, int)> PrintTest::screenFrom(int byteColumn) const {
    return [this, byteColumn](int x, int r) {
        int sx = byteColumn * 8 + x;
        return r >= 0 && r < 200 && sx < 640 && pixel(sx, r);
    };
}

// The count includes the descriptor that the directory listing itself holds open, so only compare
// one count with another.
int PrintTest::openFileCount() const {
    int n = 0;
    for (auto& e : std::filesystem::directory_iterator("/proc/self/fd")) (void)e, ++n;
    return n;
}

}  // namespace kesto::test
