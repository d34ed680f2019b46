// Zoom: the 80 x 20 pixel neighbourhood of the drawing cursor, four times larger in a panel
// on the half of the screen away from the cursor, edited with the fat-bit editor.
#pragma once
#include <cstdint>

#include "screen/bitmap.h"

namespace kesto {

struct ZoomGeometry {
    int16_t panelLeft, panelTop, panelRight, panelBottom;  // byte columns and rows
    int16_t d, e;             // the window's left x (before rounding to a byte) and top row
    int16_t windowColumn;     // byte column of the window's left edge
    int16_t startColumn, startRow;  // the cell of the drawing cursor
};

constexpr int zoomWidth = 80, zoomRows = 20, zoomRowBytes = zoomWidth / 8;

// Where the panel and the window go for the cursor at (x, y) in the drawing area.
ZoomGeometry zoomGeometry(int16_t x, int16_t y, const ClipRect& area);

void zoom();  // the Z command

}  // namespace kesto
