#include "drawing/tiles.h"

#include "input/command_key.h"
#include "input/keys.h"
#include "input/line_editor.h"
#include "input/message_box.h"
#include "input/mouse.h"
#include "screen/text.h"
#include "platform/heap.h"
#include "platform/platform.h"
#include "screen/bitmap.h"
#include "drawing/overlays.h"
#include "drawing/undo.h"
#include "drawing/config.h"

namespace kesto {

static constexpr int16_t quarterColumn[4] = {0, 40, 0, 40};
static constexpr int16_t quarterRow[4] = {0, 0, 100, 100};

void resetTiles() {
    for (auto& t : tiles) t = nullptr;
    windowNumber = 1;
    for (auto& b : bookmarks) b = Bookmark{};
}

void releaseAllTiles() {
    for (int t = 1; t <= tileCount; ++t) releaseBlock(tiles[t]);
}

bool storeWindow() {
    size_t largest = largestFreeBlock();
    if (largest > 0 && largest < 32768) {
        bool answer = false;
        messageBox("Out of memory", "", answer);
        return false;
    }
    for (int q = 0; q < 4; ++q) {
        ScreenBlock b = saveBlock(quarterColumn[q], quarterRow[q], int16_t(quarterColumn[q] + 39),
                                  int16_t(quarterRow[q] + 99));
        if (!b) {
            for (int k = 0; k < q; ++k) releaseBlock(tiles[windowSlot(windowNumber, k)]);
            return false;
        }
        tiles[windowSlot(windowNumber, q)] = b;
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
        ScreenBlock& slot = tiles[windowSlot(windowNumber, q)];
        if (slot) {
            putBlock(quarterColumn[q], quarterRow[q], slot);
            releaseBlock(slot);
        } else {
            clearBytes(quarterColumn[q], quarterRow[q], int16_t(quarterColumn[q] + 40),
                       int16_t(quarterRow[q] + 99));
        }
    }
    showFreeMemory();
}

void showWindow() {
    loadWindow();
    restoreOverlays();
    if (snapOn) snapToGrid();
    if (panelOn) showMiniMap();
}

// Leaves the shown window for window w, or stays when storing it fails.
static void goToWindow(int16_t w) {
    if (commitWindow()) {
        windowNumber = w;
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
    goToWindow(int16_t(windowNumber + delta));
}

void windowUp() { moveBy(windowNumber >= 5, -4); }
void windowDown() { moveBy(windowNumber < 20, 4); }
void windowRight() { moveBy(windowNumber % 4 != 3, 1); }
void windowLeft() { moveBy(windowNumber % 4 != 1, -1); }

void moveToWindow() {
    ScreenBlock kept = popupSlot;
    openBox(10, 48, 27, 72);
    if (!popupSlot) {
        popupSlot = kept;
        return;
    }
    writeAt(12, 8, "Move to [  ]?");
    int16_t v = windowNumber;
    editNumber(v, 2, 21, 8);
    restoreBlock(popupSlot);
    popupSlot = kept;
    if (v < 1 || v > 28) {
        beep();
        return;
    }
    if (v > 24) v = int16_t(v - 4);
    if (v % 4 == 0) v = int16_t(v - 1);
    goToWindow(v);
}

void homeCursor() {
    cursorX = int16_t((clipRect.xMax - clipRect.xMin) / 2);
    cursorY = int16_t((clipRect.yMax - clipRect.yMin) / 2);
    setPointer(cursorX, cursorY);
}

bool eraseArea(const std::string& name) {
    bool answer = true;
    messageBox("Erase " + name, "[Y/N]?", answer);
    if (answer) {
        takeUndoCopy();
        bool grid = gridOn;
        if (grid) toggleGrid();
        clearBytes(int16_t(clipRect.xMin / 8), clipRect.yMin, int16_t((clipRect.xMax + 1) / 8),
                   clipRect.yMax);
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
    int k = currentKey.code - 0x53;
    if (k < 1 || k > 10) return;
    bookmarks[k - 1] = {cursorX, cursorY, windowNumber};
}

void gotoBookmark() {
    int k = currentKey.code - 0x67;
    if (k < 1 || k > 10) return;
    const Bookmark b = bookmarks[k - 1];
    if (b.window != windowNumber) goToWindow(b.window);
    cursorX = b.x;
    cursorY = b.y;
    setPointer(cursorX, cursorY);
}

}  // namespace kesto
