#include "drawing/tiles.h"

#include "drawing/config.h"
#include "drawing/overlays.h"
#include "drawing/undo.h"
#include "input/boxes.h"
#include "input/command_key.h"
#include "input/keys.h"
#include "input/line_editor.h"
#include "input/message_box.h"
#include "input/mouse.h"
#include "platform/heap.h"
#include "platform/platform.h"
#include "screen/bit_transfer.h"
#include "screen/bitmap.h"
#include "screen/scoped_restore.h"
#include "screen/text.h"

namespace kesto {

// The byte column and row of a window's quarters on the screen.
static constexpr int16_t quarterColumn[4] = {0, tileRowBytes, 0, tileRowBytes};
static constexpr int16_t quarterRow[4] = {0, 0, tileHeight, tileHeight};

void releaseAllTiles() {
    for (int t = 1; t <= tileCount; ++t) releaseBlock(drawing.tiles[t]);
}

bool storeWindow() {
    size_t largest = largestFreeBlock();
    if (largest > 0 && largest < 32768) {
        pressAnyKey("Out of memory");
        return false;
    }
    for (int q = 0; q < 4; ++q) {
        ScreenBlock b = saveBlock(quarterColumn[q], quarterRow[q], int16_t(quarterColumn[q] + tileRowBytes - 1),
                                  int16_t(quarterRow[q] + tileHeight - 1));
        if (!b) {
            for (int k = 0; k < q; ++k) releaseBlock(drawing.tiles[windowSlot(view.windowNumber, k)]);
            return false;
        }
        drawing.tiles[windowSlot(view.windowNumber, q)] = b;
    }
    return true;
}

bool commitWindow() {
    removeOverlays();
    releaseUndoCopy();
    return storeWindow();
}

void loadWindow() {
    for (int q = 0; q < 4; ++q) {
        ScreenBlock& slot = drawing.tiles[windowSlot(view.windowNumber, q)];
        if (slot) {
            putBlock(quarterColumn[q], quarterRow[q], slot);
            releaseBlock(slot);
        } else {
            clearBytes(quarterColumn[q], quarterRow[q], int16_t(quarterColumn[q] + tileRowBytes),
                       int16_t(quarterRow[q] + tileHeight - 1));
        }
    }
    showFreeMemory();
}

void showWindow() {
    loadWindow();
    restoreOverlays();
    if (view.snapOn) snapToGrid();
    if (view.panelOn) showMiniMap();
}

// Leaves the shown window for window w, or stays when storing it fails.
static void goToWindow(int16_t w) {
    if (commitWindow()) {
        view.windowNumber = w;
        showWindow();
    } else {
        restoreOverlays();
    }
}

static void moveBy(bool allowed, int delta) {
    if (!allowed) {
        beep();
        return;
    }
    goToWindow(int16_t(view.windowNumber + delta));
}

// A window is 2x2 tiles: its top left tile is never in the last column or row of tiles.
void windowUp() { moveBy(view.windowNumber > tilesAcross, -tilesAcross); }
void windowDown() { moveBy(view.windowNumber + tilesAcross < tileCount - tilesAcross, tilesAcross); }
void windowRight() { moveBy(view.windowNumber % tilesAcross != tilesAcross - 1, 1); }
void windowLeft() { moveBy(view.windowNumber % tilesAcross != 1, -1); }

void moveToWindow() {
    int16_t v = view.windowNumber;
    {
        PopupSlotScope keepSlot;
        openBox(10, 48, 27, 72);
        if (!blocks.popupSlot) return;
        writeAt(12, 8, "Move to [  ]?");
        editNumber(v, 2, 21, 8);
        restoreBlock(blocks.popupSlot);
    }
    // Esc leaves the window as it is: storing and reloading it would drop the undo copy.
    if (lineEditor.promptEscaped) return;
    if (v < 1 || v > tileCount) {
        beep();
        return;
    }
    if (v > tileCount - tilesAcross) v = int16_t(v - tilesAcross);
    if (v % tilesAcross == 0) v = int16_t(v - 1);
    goToWindow(v);
}

void homeCursor() {
    // Half the clip rectangle's size, which is (279, 94) with the menu bar and the panel
    // shown; a clip window away from the top left has that point outside it, and then
    // the cursor goes to the window's middle.
    const ClipRect& c = bitmap.clipRect;
    int16_t x = int16_t((c.xMax - c.xMin) / 2), y = int16_t((c.yMax - c.yMin) / 2);
    if (!insideClipX(x) || !insideClipY(y)) {
        x = int16_t((c.xMin + c.xMax) / 2);
        y = int16_t((c.yMin + c.yMax) / 2);
    }
    reader.cursorX = x;
    reader.cursorY = y;
    setPointer(reader.cursorX, reader.cursorY);
}

bool eraseArea(const std::string& name) {
    bool answer = true;
    messageBox("Erase " + name, "[Y/N]?", answer);
    if (answer) {
        takeUndoCopy();
        bool grid = view.gridOn;
        if (grid) toggleGrid();
        // Exactly the clip rectangle, also where a clip window's edges cut bytes.
        const ClipRect& c = bitmap.clipRect;
        static constexpr uint8_t blank[8] = {};
        ScopedRestore replace(bitmap.plotMode, plotSet);
        ScopedRestore noOverlay(bitmap.overlayOn, false);
        fillWithPattern(c.xMin, c.yMin, int16_t(c.xMax + 1), int16_t(c.yMax + 1), blank);
        if (grid) toggleGrid();
    }
    return answer;
}

void eraseWindow() { eraseArea("Window"); }

void eraseDrawing() {
    if (eraseArea("Drawing")) releaseAllTiles();
}

void nextColor() {
    config.screenColor = int16_t(config.screenColor + 1);
    if (config.screenColor > 15) config.screenColor = 1;
    platform->setPixelColor(config.screenColor);
}

void storeBookmark() {
    int k = keys.currentKey.code - (key::shiftF1 - 1);  // Shift-F1..F10 give 1..10
    if (k < 1 || k > 10) return;
    drawing.bookmarks[k - 1] = {reader.cursorX, reader.cursorY, view.windowNumber};
}

void gotoBookmark() {
    int k = keys.currentKey.code - (key::altF1 - 1);  // Alt-F1..F10 give 1..10
    if (k < 1 || k > 10) return;
    const Bookmark b = drawing.bookmarks[k - 1];
    if (b.window != view.windowNumber) goToWindow(b.window);
    reader.cursorX = b.x;
    reader.cursorY = b.y;
    // A bookmark stored with another clip rectangle (the panel off, a clip window) may
    // lie outside this one.
    keepCursorInClipRect();
    setPointer(reader.cursorX, reader.cursorY);
}

}  // namespace kesto
