// Writing with the user font onto the picture (W), and taking glyphs from it (X).
#pragma once
#include <cstdint>

namespace kesto {

// Copies the glyph of c to (x, y) in the draw mode, clipped to the drawing area.
void drawGlyph(uint8_t c, int16_t x, int16_t y);

void writeFont();     // W
void transferFont();  // X

}  // namespace kesto
