#include "drawing/overlays.h"

#include "input/command_key.h"
#include "input/keys.h"
#include "input/mouse.h"
#include "screen/text.h"
#include "screen/patterns.h"
#include "platform/heap.h"
#include "screen/bit_transfer.h"
#include "screen/bitmap.h"
#include "drawing/tiles.h"
#include "drawing/undo.h"

namespace kesto {

static bool barRemembered = false, panelRemembered = false, gridRemembered = false;

void resetOverlayState() {
    menuBarOn = panelOn = gridOn = snapOn = false;
    menuBarBlock = panelBlock = nullptr;
    gridSpacing = 8;
    barRemembered = panelRemembered = gridRemembered = false;
}

static void limitPointerToClip() {
    setPointerLimits(clipRect.xMin, clipRect.xMax, clipRect.yMin, clipRect.yMax);
}

// The bar and the panel are pop-up boxes whose block moves to a holder of its own.
static ScreenBlock openOverlayBox(int16_t c1, int16_t r1, int16_t c2, int16_t r2) {
    ScreenBlock kept = popupSlot;
    openBox(c1, r1, c2, r2);
    ScreenBlock block = popupSlot;
    popupSlot = kept;
    return block;
}

void toggleMenuBar() {
    releaseUndoCopy();
    if (menuBarOn) {
        restoreBlock(menuBarBlock);
        if (!userClipOn) clipRect.yMin = 0;
    } else {
        menuBarBlock = openOverlayBox(0, 0, 79, 10);
        if (!menuBarBlock) return;  // no memory for what lies under it: the bar stays off
        if (!userClipOn) clipRect.yMin = 11;
        writeAt(2, 1, menuBarText);
    }
    limitPointerToClip();
    menuBarOn = !menuBarOn;
}

void togglePanel() {
    releaseUndoCopy();
    if (panelOn) {
        panelOn = false;
        restoreBlock(panelBlock);
        if (!userClipOn) clipRect.xMax = 639;
    } else {
        panelBlock = openOverlayBox(70, 12, 79, 190);
        if (!panelBlock) return;
        panelOn = true;
        clipRect.xMax = 559;
        writeAt(72, 3, "X =");
        writeAt(72, 4, "Y =");
        writeAt(72, 5, "C =");
        showFreeMemory();
        showModeWord();
        // The separators set their bytes even when the grid has left exclusive-or on.
        uint16_t keepMode = plotMode;
        plotMode = 0;
        for (int16_t y : {72, 105, 157}) drawLine(560, y, 639, y);
        plotMode = keepMode;
        showPatternPreview();
        showMiniMap();
        writeAt(72, 9, snapOn ? "sNap" : "    ");
    }
    limitPointerToClip();
}

void showModeWord() {
    writeAt(72, 7, overlayOn ? "Overlay" : plotMode == 0 ? "Replace" : "Transp.");
}

void showPatternPreview() {
    uint16_t keepMode = plotMode;
    bool keepOverlay = overlayOn;
    // The preview replaces the old one; in Overlay mode it would mix the two patterns.
    plotMode = 0;
    overlayOn = false;
    fillWithPattern(561, 73, 631, 105, pattern(currentPattern));
    plotMode = keepMode;
    overlayOn = keepOverlay;
}

void showMiniMap() {
    int c = (windowNumber - 1) % 4, r = (windowNumber - 1) / 4;
    frameBox(int16_t(560 + 16 * c), int16_t(106 + 8 * r), int16_t(599 + 16 * c), int16_t(116 + 8 * r));
    writeNumberAt(74, 21, windowNumber, 2);
}

void showFreeMemory() {
    if (!panelOn) return;
    writeNumberAt(72, 22, int(largestFreeBlock() / 1024), 3);
    writeText("K");
}

void toggleSnap() {
    currentKey.code = key::space;
    snapOn = !snapOn;
    if (panelOn) writeAt(72, 9, snapOn ? "sNap" : "    ");
    if (snapOn) snapToGrid();
}

void toggleGrid() {
    releaseUndoCopy();
    bool bar = menuBarOn, panel = panelOn;
    if (bar) toggleMenuBar();
    if (panel) togglePanel();
    plotMode = 128;  // and so it stays: the dots and the drawing combine by exclusive-or
    if (!gridOn) gridSpacing = gridStep < 8 ? 8 : gridStep;
    int g = gridSpacing;
    int ox = ((windowNumber - 1) % 4) * 320, oy = ((windowNumber - 1) / 4) * 100;
    for (int y = g - oy % g; y <= clipRect.yMax; y += g)
        for (int x = g - ox % g; x <= clipRect.xMax; x += g) plotPixel(int16_t(x), int16_t(y));
    gridOn = !gridOn;
    if (bar) toggleMenuBar();
    if (panel) togglePanel();
}

void removeOverlays() {
    gridRemembered = gridOn;
    if (gridOn) toggleGrid();
    panelRemembered = panelOn;
    if (panelOn) togglePanel();
    barRemembered = menuBarOn;
    if (menuBarOn) toggleMenuBar();
}

void restoreOverlays() {
    if (barRemembered) toggleMenuBar();
    if (panelRemembered) togglePanel();
    if (gridRemembered) toggleGrid();
}

}  // namespace kesto
