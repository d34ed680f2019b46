/*
 * Lays the pointer shape over a frame in place, clipping at the edges; each pixel it touches ends
 * as on or off.
 */
#include "platform/pointer_image.h"

namespace kesto {

void overlayPointer(uint32_t* pixels, int pitchWords, int width, int height, uint32_t on,
                    uint32_t off, int x, int y, int hotX, int hotY, const uint16_t masks[32]) {
    const int left = x - hotX, top = y - hotY;
    for (int r = 0; r < 16; ++r) {
        const int py = top + r;
        if (py < 0 || py >= height) continue;
        for (int c = 0; c < 16; ++c) {
            const int px = left + c;
            if (px < 0 || px >= width) continue;
            const uint16_t bit = uint16_t(0x8000 >> c);
            uint32_t& p = pixels[py * pitchWords + px];
            const bool kept = p == on && (masks[r] & bit);
            // The != inverts: with both mask bits 1, an on pixel becomes off and any other becomes
            // on.
            const bool set = kept != ((masks[16 + r] & bit) != 0);
            p = set ? on : off;
        }
    }
}

}  // namespace kesto
