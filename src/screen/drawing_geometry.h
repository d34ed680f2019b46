// The drawing's geometry: 1280x700 pixels in 28 tiles of 320x100, four tiles across and
// seven down, numbered 1..28 row by row. A window shows 2x2 tiles; window w has tile w at
// its top left, so its origin in the drawing is that tile's.
#pragma once
#include <cstddef>

namespace kesto {

constexpr int tileWidth = 320, tileHeight = 100, tilesAcross = 4, tilesDown = 7;
constexpr int tileCount = tilesAcross * tilesDown;           // 28
constexpr int tileRowBytes = tileWidth / 8;                  // 40
constexpr size_t tileDataBytes = size_t(tileRowBytes) * tileHeight;  // 4000, top row first
constexpr int drawingWidth = tilesAcross * tileWidth, drawingHeight = tilesDown * tileHeight;

struct DrawingPoint {
    int x = 0, y = 0;
};
// The drawing pixel at the top left of tile t (or of window t).
constexpr DrawingPoint tileOrigin(int t) {
    return {(t - 1) % tilesAcross * tileWidth, (t - 1) / tilesAcross * tileHeight};
}
// The tile that holds the drawing pixel (x, y), both inside the drawing.
constexpr int tileAt(int x, int y) { return y / tileHeight * tilesAcross + x / tileWidth + 1; }
// The four tiles of window w, in the order top-left, top-right, bottom-left, bottom-right.
constexpr int windowSlot(int w, int quarter) { return w + (quarter & 1) + (quarter >> 1) * tilesAcross; }

}  // namespace kesto
