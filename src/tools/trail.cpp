#include "tools/trail.h"

#include "screen/bitmap.h"

namespace kesto {

void trailLine(Trail& t, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    if (x1 == x2 && y1 == y2) return;  // no line: the trail still ends on the same pixel
    drawLine(x1, y1, x2, y2);
    if (t.endDrawn && bitmap.plotMode == plotToggle) plotPixel(x1, y1);  // toggled twice: back once
    t.endDrawn = x1 == x2 || y1 == y2;
}

void trailPixel(Trail& t, int16_t x, int16_t y) {
    plotPixel(x, y);
    t.endDrawn = true;
}

}  // namespace kesto
