#include "print/print_source.h"

#include <cstring>

#include "platform/platform.h"
#include "screen/bitmap.h"
#include "drawing/tiles.h"

namespace kesto {

int tileRowsInUse() {
    for (int t = tileCount; t >= 1; --t)
        if (drawing.tiles[t]) return (t - 1) / 4 + 1;
    return 0;
}

PrintSource screenSource() { return PrintSource{}; }

PrintSource boxSource(int x, int y, int width, int height) {
    PrintSource s;
    s.kind = PrintKind::box;
    s.firstByte = x / 8;
    s.widthBytes = (x + width) / 8 - x / 8 + 1;
    if (s.firstByte + s.widthBytes > 80) s.widthBytes = 80 - s.firstByte;
    s.firstRow = y;
    s.lastRow = y + height;
    return s;
}

PrintSource drawingSource() {
    PrintSource s;
    s.kind = PrintKind::drawing;
    s.widthBytes = 160;
    s.lastRow = 100 * tileRowsInUse() - 1;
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
    for (int quarter = 0; quarter < 4; ++quarter) {
        uint8_t* part = out + quarter * 40;
        const int t = 4 * (r / 100) + quarter + 1;
        if (r < 0 || r >= 700 || !drawing.tiles[t]) {
            std::memset(part, 0, 40);
            continue;
        }
        std::memcpy(part, drawing.tiles[t] + blockHeaderBytes + (r % 100) * 40, 40);
    }
}

}  // namespace kesto
