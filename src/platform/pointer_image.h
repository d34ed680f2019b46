// The mouse pointer as the driver puts it on a graphics screen: a 16x16 shape of two
// masks laid over a frame of 32-bit pixels, with its hot spot on the pointer position.
#pragma once
#include <cstdint>

namespace kesto {

// Each pixel under the shape is kept where the screen mask (masks 0..15, top row first,
// most significant bit leftmost) has a 1, cleared where it has a 0, then inverted where
// the cursor mask (masks 16..31) has a 1. A pixel is "set" when it equals on. Parts of
// the shape off the width x height frame are left out.
void overlayPointer(uint32_t* pixels, int pitchWords, int width, int height, uint32_t on,
                    uint32_t off, int x, int y, int hotX, int hotY, const uint16_t masks[32]);

}  // namespace kesto
