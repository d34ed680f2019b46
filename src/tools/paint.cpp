#include "tools/paint.h"

#include <vector>

#include "input/command_key.h"
#include "screen/patterns.h"
#include "screen/bitmap.h"
#include "tools/shape_tools.h"

namespace kesto {

namespace {

uint8_t patternRow(int16_t y) { return pattern(patterns.currentPattern)[y & 7]; }

uint8_t& byteAt(int16_t x, int16_t y) { return screenBytes()[rowOffset(y) + x / 8]; }

// Sets or clears one pixel to its pattern bit.
void putPatternBit(int16_t x, int16_t y, uint8_t p) {
    uint8_t m = pixelMask[x & 7];
    uint8_t& b = byteAt(x, y);
    b = uint8_t((b & ~m) | (p & m));
}

// The pixels this fill has already taken into a span, one bit each in the screen's byte
// order (80 bytes a row). They count as blocked: a row whose pattern byte is 0, or a
// pattern bit 0 at a span's partial end byte, leaves nothing on the screen that would stop
// the fill coming back, and without this it could walk such an area for ever.
class ScannedPixels {
public:
    ScannedPixels() : bits_(size_t(bytesPerRow) * screenHeight, 0) {}
    bool has(int x, int y) const { return bits_[index(x, y)] & pixelMask[x & 7]; }
    bool byteClear(int x, int y) const { return bits_[index(x, y)] == 0; }
    void mark(int x1, int x2, int y) {
        for (int x = x1; x <= x2; ++x) bits_[index(x, y)] |= pixelMask[x & 7];
    }

private:
    static size_t index(int x, int y) { return size_t(y) * bytesPerRow + size_t(x / 8); }
    std::vector<uint8_t> bits_;
};

// One row scan: the row range it looks at, the span it reached it from (on row y + dir)
// and where it has got to. The fill runs these from an explicit stack, in the order of
// the recursive scan-line fill: after a span is filled, first the rows on ahead, then the
// look-backs past the parent's left and right ends, then the rest of the row.
struct RowScan {
    int16_t xFrom, xTo, y, parentLeft, parentRight, dir;
    int x = 0, left = 0, right = 0;
    enum Stage : uint8_t { starting, scanning, aheadDone, leftDone, rightDone } stage = starting;
};

class Fill {
public:
    void run(int16_t left, int16_t right, int16_t y) {
        scanned_.mark(left, right, y);
        // Everything reached upward goes first, then downward.
        scanFrom({left, right, int16_t(y - 1), left, right, +1});
        scanFrom({left, right, int16_t(y + 1), left, right, -1});
    }

private:
    ScannedPixels scanned_;
    // Each scan below the top of the stack has filled a span of pixels not filled before,
    // so the stack never holds more scans than the drawing area has pixels.
    std::vector<RowScan> stack_;

    bool blocked(int x, int y) const {
        return fillBlocked(int16_t(x), int16_t(y)) || scanned_.has(x, y);
    }
    // A clear byte that this fill has not been in: its eight pixels are all open.
    bool openByte(const uint8_t* row, int x, int y) const {
        return row[x / 8] == 0 && scanned_.byteClear(x, y);
    }

    void scanFrom(const RowScan& first) {
        stack_.push_back(first);
        while (!stack_.empty()) step();
    }

    void push(int16_t xFrom, int16_t xTo, int16_t y, int16_t parentLeft, int16_t parentRight, int16_t dir) {
        stack_.push_back({xFrom, xTo, y, parentLeft, parentRight, dir});
    }

    // Finds the next span of row s.y from s.x; false when none starts up to s.xTo.
    bool findSpan(RowScan& s) {
        const int y = s.y, xMin = bitmap.clipRect.xMin, xMax = bitmap.clipRect.xMax;
        const uint8_t* row = screenBytes() + rowOffset(y);
        int x = s.x, start;
        if (!blocked(x, y)) {
            start = x;
            if (openByte(row, x, y))
                while (x > xMin + 8 && openByte(row, x - 8, y)) x -= 8;
            if (!blocked(x, y))
                while (!blocked(x - 1, y)) --x;
            s.left = x;
        } else {
            ++x;
            while (x <= s.xTo && blocked(x, y)) ++x;
            s.left = start = x;
        }
        if (s.left > s.xTo) return false;
        int right = start;
        if (openByte(row, right, y))
            while (right < xMax - 8 && openByte(row, right + 8, y)) right += 8;
        if (!blocked(right, y))
            while (!blocked(right + 1, y)) ++right;
        s.right = right;
        return true;
    }

    void step() {
        RowScan& s = stack_.back();
        switch (s.stage) {
            case RowScan::starting:
                ++paint.rowScans;
                // A row outside the clip is blocked from end to end: no span to find.
                if (!insideClipY(s.y)) {
                    stack_.pop_back();
                    return;
                }
                s.x = s.xFrom;
                [[fallthrough]];
            case RowScan::scanning: {
                if (!findSpan(s)) {
                    stack_.pop_back();
                    return;
                }
                const int16_t l = int16_t(s.left), r = int16_t(s.right), y = s.y, dir = s.dir;
                fillSpan(l, r, y);
                scanned_.mark(l, r, y);
                s.stage = RowScan::aheadDone;
                push(l, r, int16_t(y - dir), l, r, dir);  // on in the same direction
                return;
            }
            case RowScan::aheadDone:
                // Where the span reaches past its parent, look back the other way; the
                // parent's own neighbours (parentLeft - 1, parentRight + 1) are blocked.
                s.stage = RowScan::leftDone;
                if (s.left <= s.parentLeft - 2) {
                    const RowScan b = s;
                    push(int16_t(b.left), int16_t(b.parentLeft - 2), int16_t(b.y + b.dir), int16_t(b.left),
                         int16_t(b.right), int16_t(-b.dir));
                    return;
                }
                [[fallthrough]];
            case RowScan::leftDone:
                s.stage = RowScan::rightDone;
                if (s.right >= s.parentRight + 2) {
                    const RowScan b = s;
                    push(int16_t(b.parentRight + 2), int16_t(b.right), int16_t(b.y + b.dir), int16_t(b.left),
                         int16_t(b.right), int16_t(-b.dir));
                    return;
                }
                [[fallthrough]];
            case RowScan::rightDone:
                s.x = s.right + 2;  // right + 1 is blocked
                if (s.x > s.xTo) {
                    stack_.pop_back();
                    return;
                }
                s.stage = RowScan::scanning;
                return;
        }
    }
};

}  // namespace

bool fillBlocked(int16_t x, int16_t y) {
    if (x < bitmap.clipRect.xMin || x > bitmap.clipRect.xMax || y < bitmap.clipRect.yMin || y > bitmap.clipRect.yMax)
        return true;
    uint8_t b = byteAt(x, y);
    uint8_t p = patternRow(y);
    if (p != 0 && b == p) return true;
    return b & pixelMask[x & 7];
}

void fillSpan(int16_t x1, int16_t x2, int16_t y) {
    uint8_t p = patternRow(y);
    if (p == 0 || !insideClipY(y)) return;
    if (x1 < bitmap.clipRect.xMin) x1 = bitmap.clipRect.xMin;
    if (x2 > bitmap.clipRect.xMax) x2 = bitmap.clipRect.xMax;
    int n = x2 - x1 + 1;
    int x = x1;
    if (x % 8 != 0)
        for (; x % 8 != 0 && n > 0; ++x, --n) putPatternBit(int16_t(x), y, p);
    // Whole bytes are OR-ed: a set pixel there (only ever the seed's) stays set.
    uint8_t* row = screenBytes() + rowOffset(y);
    for (; n >= 8; x += 8, n -= 8) row[x / 8] |= p;
    for (; n > 0; ++x, --n) putPatternBit(int16_t(x), y, p);
}

void paintTool() {
    // The cursor is kept on the drawing area; a seed anywhere else would fill nothing of it.
    if (!insideClipX(reader.cursorX) || !insideClipY(reader.cursorY)) return;
    startDrawingCommand();
    // The cursor pixel is not tested: the seed span always holds it, set or not.
    int16_t left = reader.cursorX, right = reader.cursorX;
    while (!fillBlocked(int16_t(left - 1), reader.cursorY)) --left;
    while (!fillBlocked(int16_t(right + 1), reader.cursorY)) ++right;
    fillSpan(left, right, reader.cursorY);
    paint.rowScans = 0;
    Fill().run(left, right, reader.cursorY);
}

}  // namespace kesto
