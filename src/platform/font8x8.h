// The 8x8 character glyphs of code page 437: 8 bytes per character, top row first,
// most significant bit leftmost.
#pragma once
#include <cstdint>

namespace kesto {
extern const uint8_t font8x8[256][8];
}
