#include "tools/spray.h"

#include "input/command_key.h"
#include "input/keys.h"
#include "input/mouse.h"
#include "screen/patterns.h"
#include "platform/platform.h"
#include "screen/bitmap.h"
#include "tools/shape_tools.h"

namespace kesto {

uint16_t randomBelow(uint16_t n) {
    spray.randSeed = spray.randSeed * 134775813u + 1u;  // mod 2^32 by unsigned wrap-around
    if (n == 0) return 0;
    return uint16_t((spray.randSeed >> 16) % n);
}

namespace {

// The pattern bit sets (in Transparent inverts) the pixel; a clear bit clears it in Replace.
void sprayDot(int x, int y) {
    // The clip test comes first: a dot left of x 0 or above y 0 has no pattern bit.
    if (x < bitmap.clipRect.xMin || x > bitmap.clipRect.xMax || y < bitmap.clipRect.yMin || y > bitmap.clipRect.yMax) return;
    int16_t px = int16_t(x), py = int16_t(y);
    if (pattern(patterns.currentPattern)[py & 7] & pixelMask[px & 7]) {
        plotPixel(px, py);
    } else if (bitmap.plotMode == plotSet && !bitmap.overlayOn) {
        clearPixel(px, py);
    }
}

void sprayBurst() {
    // In int: cursor plus a large step does not fit 16 bits.
    int s = reader.gridStep;
    for (int dot = 0; dot <= s; ++dot) {
        int x = reader.cursorX + randomBelow(uint16_t(s)) - s / 2;  // the column first,
        int y = reader.cursorY + randomBelow(uint16_t(s / 2)) - s / 2;  // then the row
        sprayDot(x, y);
    }
}

}  // namespace

void sprayTool() {
    startDrawingCommand();
    for (;;) {
        if (mouse.mousePresent) platform->delayMs(50);
        sprayBurst();
        readKey();
        bool more = false;
        if (mouse.mousePresent) {
            reader.cursorX = mouse.mouseX;
            reader.cursorY = mouse.mouseY;
            // The driver's button state: any button held down, both together too.
            more = buttonPressInfo(1) != 0;
        }
        if (isPlainKey('J') || isPlainKey('j')) more = true;
        if (!more) return;  // the key stays in currentKey for the command loop
    }
}

}  // namespace kesto
