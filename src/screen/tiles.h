// The 1280x700 drawing held in 28 tiles of 320x100 pixels, and the window shown.
#pragma once
#include <cstdint>

#include "screen/screen_block.h"

namespace kesto {

constexpr int tileCount = 28;
inline ScreenBlock tiles[tileCount + 1] = {};  // slots 1..28; slot 0 unused
inline int16_t windowNumber = 1;

void resetTiles();  // releases every tile and shows window 1

}  // namespace kesto
