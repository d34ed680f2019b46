#include "tools/paint.h"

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
    if (p == 0) return;
    int n = x2 - x1 + 1;
    int x = x1;
    if (x % 8 != 0)
        for (; x % 8 != 0 && n > 0; ++x, --n) putPatternBit(int16_t(x), y, p);
    // Whole bytes are OR-ed: a set pixel there (only ever the seed's) stays set.
    uint8_t* row = screenBytes() + rowOffset(y);
    for (; n >= 8; x += 8, n -= 8) row[x / 8] |= p;
    for (; n > 0; ++x, --n) putPatternBit(int16_t(x), y, p);
}

void fillLine(int16_t xFrom, int16_t xTo, int16_t y, int16_t parentLeft, int16_t parentRight,
              int16_t dir) {
    // Stop counting once the budget is spent, so the 16-bit count cannot wrap round and
    // wake the fill again.
    if (paint.fillBudget > fillBudgetLimit) return;
    if (++paint.fillBudget > fillBudgetLimit) return;

    // A row outside the clip is blocked from end to end: no span to find.
    if (!insideClipY(y)) return;
    const uint8_t* row = screenBytes() + rowOffset(y);
    const int xMin = bitmap.clipRect.xMin, xMax = bitmap.clipRect.xMax;
    int x = xFrom;
    for (;;) {
        int left, start;
        if (!fillBlocked(int16_t(x), y)) {
            start = x;
            if (row[x / 8] == 0)
                while (x > xMin + 8 && row[x / 8 - 1] == 0) x -= 8;
            if (!fillBlocked(int16_t(x), y))
                while (!fillBlocked(int16_t(x - 1), y)) --x;
            left = x;
        } else {
            ++x;
            while (x <= xTo && fillBlocked(int16_t(x), y)) ++x;
            left = start = x;
        }
        if (left > xTo) return;

        int right = start;
        if (row[right / 8] == 0)
            while (right < xMax - 8 && row[right / 8 + 1] == 0) right += 8;
        if (!fillBlocked(int16_t(right), y))
            while (!fillBlocked(int16_t(right + 1), y)) ++right;

        const int16_t l = int16_t(left), r = int16_t(right);
        fillSpan(l, r, y);
        fillLine(l, r, int16_t(y - dir), l, r, dir);
        // Where the span reaches past its parent, look back the other way; the parent's
        // own neighbours (parentLeft - 1, parentRight + 1) are known to be blocked.
        if (left <= parentLeft - 2)
            fillLine(l, int16_t(parentLeft - 2), int16_t(y + dir), l, r, int16_t(-dir));
        if (right >= parentRight + 2)
            fillLine(int16_t(parentRight + 2), r, int16_t(y + dir), l, r, int16_t(-dir));

        x = right + 2;  // right + 1 is blocked
        if (x > xTo) return;
    }
}

void paintTool() {
    startDrawingCommand();
    // The cursor pixel is not tested: the seed span always holds it, set or not.
    int16_t left = reader.cursorX, right = reader.cursorX;
    while (!fillBlocked(int16_t(left - 1), reader.cursorY)) --left;
    while (!fillBlocked(int16_t(right + 1), reader.cursorY)) ++right;
    fillSpan(left, right, reader.cursorY);
    paint.fillBudget = 0;
    // Everything reached upward goes first; the budget is shared with the downward half.
    fillLine(left, right, int16_t(reader.cursorY - 1), left, right, +1);
    fillLine(left, right, int16_t(reader.cursorY + 1), left, right, -1);
}

}  // namespace kesto
