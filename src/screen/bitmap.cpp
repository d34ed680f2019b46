#include "screen/bitmap.h"

#include <cstdlib>

#include "screen/drawing_area.h"
#include "screen/view_state.h"

namespace kesto {

void plotPixel(int16_t x, int16_t y) {
    if (x > bitmap.clipRect.xMax || x < bitmap.clipRect.xMin || y > bitmap.clipRect.yMax || y < bitmap.clipRect.yMin) return;
    uint8_t& b = screenBytes()[rowOffset(y) + x / 8];
    uint8_t m = pixelMask[x & 7];
    if (bitmap.plotMode == plotToggle)
        b ^= m;
    else
        b |= m;
}

bool pixelAt(int16_t x, int16_t y) {
    if (x < 0 || x >= screenWidth || y < 0 || y >= screenHeight) return false;
    return screenBytes()[rowOffset(y) + x / 8] & pixelMask[x & 7];
}

void clearPixel(int16_t x, int16_t y) {
    if (x < 0 || x >= screenWidth || y < 0 || y >= screenHeight) return;
    screenBytes()[rowOffset(y) + x / 8] &= uint8_t(~pixelMask[x & 7]);
}

static void horizontalRun(int16_t x, int16_t y, int n) {
    // Cut to the clip rectangle first: whole bytes and all, nothing of the run lands
    // outside it. What is left is written pixel by pixel up to the next byte boundary,
    // whole bytes while more than 8 remain, then the last 1..8 pixels one by one.
    if (!insideClipY(y)) return;
    int from = x, to = x + n - 1;
    if (from < bitmap.clipRect.xMin) from = bitmap.clipRect.xMin;
    if (to > bitmap.clipRect.xMax) to = bitmap.clipRect.xMax;
    if (from > to) return;
    x = int16_t(from);
    n = to - from + 1;
    int k = 0;
    if (x % 8 != 0 || n < 8) k = n < 8 ? n : 8 - x % 8;
    for (int i = 0; i < k; ++i) plotPixel(int16_t(x++), y);
    n -= k;
    uint8_t* row = screenBytes() + rowOffset(y);
    while (n > 8) {
        uint8_t& b = row[x / 8];
        b = bitmap.plotMode == plotSet ? 0xFF : uint8_t(b ^ 0xFF);
        x = int16_t(x + 8);
        n -= 8;
    }
    for (int i = 0; i < n; ++i) plotPixel(int16_t(x++), y);
}

static void verticalRun(int16_t x, int16_t yTop, int16_t yBottom) {
    if (!insideClipX(x)) return;
    if (yTop < bitmap.clipRect.yMin) yTop = bitmap.clipRect.yMin;
    if (yBottom > bitmap.clipRect.yMax) yBottom = bitmap.clipRect.yMax;
    if (yTop > yBottom) return;
    uint8_t* mem = screenBytes();
    uint8_t m = pixelMask[x & 7];
    for (int y = yTop; y <= yBottom; ++y) {
        uint8_t& b = mem[rowOffset(y) + x / 8];
        if (bitmap.plotMode == plotSet)
            b |= m;
        else
            b ^= m;
    }
}

void drawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    if (x1 == x2 && y1 == y2) return;
    int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    int sx = x2 < x1 ? -1 : 1, sy = y2 < y1 ? -1 : 1;
    if (dy == 0) {
        horizontalRun(x1 < x2 ? x1 : x2, y1, dx + 1);
        return;
    }
    if (dx == 0) {
        verticalRun(x1, y1 < y2 ? y1 : y2, y1 < y2 ? y2 : y1);
        return;
    }
    int x = x1, y = y1;
    if (dx > dy) {
        int err = dx / 2;
        for (int i = 0; i < dx; ++i) {
            plotPixel(int16_t(x), int16_t(y));
            err += dy;
            if (err >= dx) {
                y += sy;
                err -= dx;
            }
            x += sx;
        }
    } else {
        int err = dy / 2;
        for (int i = 0; i < dy; ++i) {
            plotPixel(int16_t(x), int16_t(y));
            err += dx;
            if (err >= dy) {
                x += sx;
                err -= dy;
            }
            y += sy;
        }
    }
}

void drawBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    drawLine(x1, y1, x2, y1);
    drawLine(x2, y1, x2, y2);
    drawLine(x2, y2, x1, y2);
    drawLine(x1, y2, x1, y1);
}

static int16_t clamped(int16_t v, int16_t low, int16_t high) { return v < low ? low : v > high ? high : v; }

// The mouse pointer may move only inside the clip rectangle. The driver keeps the range
// whether or not the program uses the mouse; nothing reads it when none is in use.
static void handRangeToMouse() {
    const ClipRect& c = bitmap.clipRect;
    platform->mouseSetRange(c.xMin, c.xMax, c.yMin, c.yMax);
}

void setClipRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    // Nothing may be drawn off the screen, whatever corners the user picked.
    bitmap.clipRect.xMin = clamped(x1 < x2 ? x1 : x2, 0, screenWidth - 1);
    bitmap.clipRect.xMax = clamped(x1 < x2 ? x2 : x1, 0, screenWidth - 1);
    bitmap.clipRect.yMin = clamped(y1 < y2 ? y1 : y2, 0, screenHeight - 1);
    bitmap.clipRect.yMax = clamped(y1 < y2 ? y2 : y1, 0, screenHeight - 1);
    handRangeToMouse();
}

void restoreDefaultClip() {
    bitmap.clipRect.xMin = 0;
    bitmap.clipRect.yMax = screenLastRow;
    bitmap.clipRect.xMax = view.panelOn ? areaRightOfPanel : screenLastColumn;
    bitmap.clipRect.yMin = view.menuBarOn ? areaTopBelowBar : 0;
    handRangeToMouse();
}

}  // namespace kesto
