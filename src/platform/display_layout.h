// The graphics screen's display memory: 640x200 one-bit pixels, eight to a byte with the
// leftmost in the top bit, 80 bytes a row; even rows in the first bank of 8192 bytes, odd
// rows in the second. And the sixteen colours of the colour adapter.
#pragma once
#include <cstdint>

namespace kesto {

constexpr int screenWidth = 640;
constexpr int screenHeight = 200;
constexpr int bytesPerRow = 80;
constexpr int bankBytes = 0x2000;
constexpr int displayBytes = 2 * bankBytes;

constexpr uint8_t pixelMask[8] = {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01};

// The offset of row y's first byte.
constexpr uint16_t rowOffset(int y) { return uint16_t((y >> 1) * bytesPerRow + (y & 1) * bankBytes); }

constexpr bool displayPixel(const uint8_t* display, int x, int y) {
    return display[rowOffset(y) + x / 8] & pixelMask[x & 7];
}

// 0xRRGGBB of the adapter's colours 0..15.
constexpr uint32_t cgaPalette[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

}  // namespace kesto
