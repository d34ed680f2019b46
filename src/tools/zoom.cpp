#include "tools/zoom.h"

#include <cstring>

#include "drawing/saved_flags.h"
#include "drawing/undo.h"
#include "input/boxes.h"
#include "input/command_key.h"
#include "input/mouse.h"
#include "platform/display_layout.h"
#include "platform/platform.h"
#include "screen/screen_block.h"
#include "tools/fat_bit_editor.h"

namespace kesto {

namespace {

int16_t within(int v, int low, int high) { return int16_t(v < low ? low : v > high ? high : v); }

// A copy of display memory, whose window rows the editor works on: the panel can overlap
// the window, and its frame and cells must not become the picture.
uint8_t windowCopy[displayBytes];
ZoomGeometry shown;

bool insidePanel(int column, int row) {
    return column >= shown.panelLeft && column <= shown.panelRight && row >= shown.panelTop &&
           row <= shown.panelBottom;
}

// Puts the window copy on the screen; while the panel is open, not where it lies.
void showWindowCopy(bool panelOpen) {
    uint8_t* mem = screenBytes();
    for (int r = 0; r < zoomRows; ++r) {
        uint16_t at = uint16_t(rowOffset(int16_t(shown.e + r)) + shown.windowColumn);
        for (int b = 0; b < zoomRowBytes; ++b)
            if (!panelOpen || !insidePanel(shown.windowColumn + b, shown.e + r))
                mem[at + b] = windowCopy[at + b];
    }
}

void showChange(const FatBitView&) { showWindowCopy(true); }

}  // namespace

ZoomGeometry zoomGeometry(int16_t x, int16_t y, const ClipRect& area) {
    ZoomGeometry g{};
    if (x >= 320) {
        g.panelLeft = 0, g.panelRight = 42;
    } else {
        g.panelLeft = 37, g.panelRight = 79;
    }
    if (y >= 100) {
        g.panelTop = 16, g.panelBottom = 98;
    } else {
        g.panelTop = 110, g.panelBottom = 198;
    }
    int d = x + 40 > area.xMax ? area.xMax - 78 : x - 38;
    if (d < area.xMin) d = area.xMin;
    int e = y + 10 > area.yMax ? area.yMax - 19 : y - 9;
    if (e < area.yMin) e = area.yMin;
    if (e % 2 != 0) e = e - 1 < area.yMin ? e + 1 : e - 1;
    // A clip window smaller than the zoom window must not push it off the screen.
    d = within(d, 0, screenWidth - zoomWidth);
    e = within(e, 0, screenHeight - zoomRows);
    if (e % 2 != 0) --e;
    g.d = int16_t(d);
    g.e = int16_t(e);
    g.windowColumn = int16_t(d / 8);
    g.startColumn = within(x - 8 * g.windowColumn, 0, zoomWidth - 1);
    g.startRow = within(y - e, 0, zoomRows - 1);
    return g;
}

void zoom() {
    takeUndoCopy();
    saved.pictureSaved = false;
    shown = zoomGeometry(reader.cursorX, reader.cursorY, bitmap.clipRect);
    std::memcpy(windowCopy, screenBytes(), displayBytes);

    PopupSlotScope keepSlot;
    openBox(shown.panelLeft, shown.panelTop, shown.panelRight, shown.panelBottom);
    if (!blocks.popupSlot) return;  // "Out of memory" has been shown; there is nowhere to edit
    FatBitView grid;
    grid.pixels = windowCopy + rowOffset(shown.e) + shown.windowColumn;
    grid.displayRows = true;
    grid.width = zoomWidth;
    grid.lastRow = zoomRows - 1;
    grid.left = shown.panelLeft, grid.top = shown.panelTop;
    grid.right = shown.panelRight, grid.bottom = shown.panelBottom;
    grid.startColumn = shown.startColumn, grid.startRow = shown.startRow;
    grid.screenX = int16_t(8 * shown.windowColumn), grid.screenY = shown.e;
    grid.changed = showChange;
    fatBitEditor(grid);
    restoreBlock(blocks.popupSlot);
    showWindowCopy(false);

    // The window can reach beyond the drawing area; the cursor stays inside it.
    reader.cursorX = within(reader.cursorX, bitmap.clipRect.xMin, bitmap.clipRect.xMax);
    reader.cursorY = within(reader.cursorY, bitmap.clipRect.yMin, bitmap.clipRect.yMax);
    setPointer(reader.cursorX, reader.cursorY);
}

}  // namespace kesto
