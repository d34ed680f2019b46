#include "tools/quick_view.h"

#include <array>

#include "input/keys.h"
#include "screen/bitmap.h"
#include "drawing/overlays.h"
#include "screen/screen_block.h"
#include "drawing/tiles.h"
#include "drawing/undo.h"

namespace kesto {

namespace {

constexpr int overviewTop = 11;

// Each pair of neighbouring pixels of a byte, OR-ed into one: 8 pixels give 4.
constexpr std::array<uint8_t, 256> pairsOfByte = [] {
    std::array<uint8_t, 256> t{};
    for (int b = 0; b < 256; ++b)
        for (int p = 0; p < 4; ++p)
            if (b & (0xC0 >> (2 * p))) t[b] |= uint8_t(0x08 >> p);
    return t;
}();

// The drawing from its tiles into screen rows 11 to 185, OR-ed into what is there: a
// screen pixel is set when any of the 2 x 4 drawing pixels it stands for is set.
void drawOverview() {
    int last = 0;
    for (int s = tileCount; s >= 1 && last == 0; --s)
        if (drawing.tiles[s]) last = s;
    if (last == 0) return;
    int tileRowsUsed = (last - 1) / tilesAcross + 1;
    uint8_t* mem = screenBytes();
    for (int tr = 0; tr < tileRowsUsed; ++tr)
        for (int tc = 0; tc < tilesAcross; ++tc) {
            const uint8_t* tile = drawing.tiles[tr * tilesAcross + tc + 1];
            if (!tile) continue;
            const uint8_t* rows = tile + blockHeaderBytes;
            for (int r = 0; r < tileHeight; ++r) {
                int y = overviewTop + (tr * tileHeight + r) / 4;
                uint8_t* out = mem + rowOffset(int16_t(y)) + tc * (tileRowBytes / 2);
                const uint8_t* in = rows + r * tileRowBytes;
                for (int n = 0; n < tileRowBytes / 2; ++n)
                    out[n] |= uint8_t(pairsOfByte[in[2 * n]] << 4 | pairsOfByte[in[2 * n + 1]]);
            }
        }
}

}  // namespace

void quickView() {
    removeOverlays();
    // The copy also stores the screen into its tiles, so the overview shows the picture
    // as it is; without it nothing could bring the screen back.
    takeUndoCopy();
    if (!drawing.tiles[view.windowNumber]) {
        restoreOverlays();
        return;
    }
    // The whole screen, also under a user clip window.
    clearBytes(0, 0, 80, screenHeight - 1);
    drawOverview();
    do readKey();
    while (!isEnterOrEsc());
    undo();
    restoreOverlays();
}

}  // namespace kesto
