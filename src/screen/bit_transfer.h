// Copies a rectangle of bits onto the screen or off it, combined by the draw mode.
#pragma once
#include <cstdint>

namespace kesto {

void transferBits(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t sourceBitOffset,
                  const uint8_t* source, uint8_t* destination, bool toScreen, bool patternSource,
                  bool advanceEachRow);

// The common call: fill the rectangle (max corner excluded) with an 8-byte pattern.
void fillWithPattern(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const uint8_t pattern[8]);

}  // namespace kesto
