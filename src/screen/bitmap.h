// The 640x200 one-bit screen, the clip rectangle, the draw mode and the raster primitives.
#pragma once
#include <cstdint>

#include "platform/platform.h"
#include "screen/drawing_area.h"

namespace kesto {


// The display memory the primitives write to.
inline uint8_t* screenBytes() { return platform->display; }

struct ClipRect {
    int16_t xMin = 0, yMin = 0, xMax = screenLastColumn, yMax = screenLastRow;
};

// Draw mode: plotMode plotSet sets pixels, plotToggle toggles them; overlayOn marks Overlay.
constexpr uint16_t plotSet = 0, plotToggle = 128;

struct BitmapState {
    ClipRect clipRect;
    bool userClipOn = false;
    uint16_t plotMode = plotSet;
    bool overlayOn = false;
};
inline BitmapState bitmap;

inline bool insideClipX(int16_t x) { return bitmap.clipRect.xMin <= x && x <= bitmap.clipRect.xMax; }
inline bool insideClipY(int16_t y) { return bitmap.clipRect.yMin <= y && y <= bitmap.clipRect.yMax; }

void plotPixel(int16_t x, int16_t y);
void drawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void drawBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void setClipRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// The clip rectangle that the menu bar and the status panel leave free.
void restoreDefaultClip();

bool pixelAt(int16_t x, int16_t y);  // reads the display memory (no clipping)
void clearPixel(int16_t x, int16_t y);  // clears it whatever the draw mode (no clipping)

}  // namespace kesto
