/*
 * Describes the area a print covers and delivers it one row at a time. The maker functions only
 * fill in ranges; fetchRow reads the display memory or the tiles when it is called, so a row shows
 * what is there at that moment.
 */
#include "print/print_source.h"

#include <cstring>

#include "platform/platform.h"
#include "screen/bitmap.h"
#include "drawing/tiles.h"

namespace kesto {

int tileRowsInUse() {
    // Tiles are numbered from 1 along each row of tiles, so the highest one in use decides the
    // count, even if lower ones are absent.
    for (int t = tileCount; t >= 1; --t)
        if (drawing.tiles[t]) return (t - 1) / tilesAcross + 1;
    return 0;
}

PrintSource screenSource() { return PrintSource{}; }

PrintSource boxSource(int x, int y, int width, int height) {
    PrintSource s;
    s.kind = PrintKind::box;
    s.firstByte = x / 8;
    // With x 10 and width 20 this covers bytes 1 to 3, three in all. A box reaching x 640 would
    // count byte 80, which the next line cuts off.
    s.widthBytes = (x + width) / 8 - x / 8 + 1;
    if (s.firstByte + s.widthBytes > 80) s.widthBytes = 80 - s.firstByte;
    s.firstRow = y;
    s.lastRow = y + height;
    return s;
}

PrintSource drawingSource() {
    PrintSource s;
    s.kind = PrintKind::drawing;
    s.widthBytes = drawingWidth / 8;
    // With no tiles this is -1, below firstRow, so the range is empty.
    s.lastRow = tileHeight * tileRowsInUse() - 1;
    return s;
}

void PrintSource::fetchRow(int r, uint8_t* out) const {
    if (kind != PrintKind::drawing) {
        if (r < 0 || r >= 200) {
            std::memset(out, 0, size_t(widthBytes));
            return;
        }
        std::memcpy(out, platform->display + rowOffset(int16_t(r)) + firstByte, size_t(widthBytes));
        return;
    }
    if (r < 0 || r >= drawingHeight) {
        std::memset(out, 0, size_t(drawingWidth / 8));
        return;
    }
    for (int column = 0; column < tilesAcross; ++column) {
        uint8_t* part = out + column * tileRowBytes;
        const int t = tileAt(column * tileWidth, r);
        if (!drawing.tiles[t]) {
            std::memset(part, 0, tileRowBytes);
            continue;
        }
        // A tile's pixels start after its block header.
        std::memcpy(part, drawing.tiles[t] + blockHeaderBytes + (r % tileHeight) * tileRowBytes, tileRowBytes);
    }
}

}  // namespace kesto
