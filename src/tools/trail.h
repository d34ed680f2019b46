// A trail: lines drawn one after another, each from where the last one ended (free draw,
// the curve's segments). A horizontal or vertical line has both its ends, a sloped one only
// its start, so where the trail toggles pixels (Transparent) a joint would be toggled by
// both lines and show as a hole: it is toggled once, like every other pixel passed.
#pragma once
#include <cstdint>

namespace kesto {

struct Trail {
    bool endDrawn = false;  // the last piece drew the pixel where the trail now ends
};

void trailLine(Trail& t, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void trailPixel(Trail& t, int16_t x, int16_t y);

}  // namespace kesto
