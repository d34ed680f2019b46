#include "drawing/overlays.h"

#include "drawing/tiles.h"
#include "drawing/undo.h"
#include "input/boxes.h"
#include "input/command_key.h"
#include "input/keys.h"
#include "input/mouse.h"
#include "platform/heap.h"
#include "screen/bit_transfer.h"
#include "screen/bitmap.h"
#include "screen/patterns.h"
#include "screen/text.h"
#include "screen/scoped_restore.h"

namespace kesto {

// After the clip rectangle has changed: the pointer's range follows it, and a cursor left
// outside it (under the bar or the panel just shown) comes back onto the drawing area.
static void limitPointerToClip() {
    setPointerLimits(bitmap.clipRect.xMin, bitmap.clipRect.xMax, bitmap.clipRect.yMin, bitmap.clipRect.yMax);
    keepCursorInClipRect();
}

// The bar and the panel are pop-up boxes whose block moves to a holder of its own.
static ScreenBlock openOverlayBox(int16_t c1, int16_t r1, int16_t c2, int16_t r2) {
    PopupSlotScope keepSlot;
    openBox(c1, r1, c2, r2);
    return keepSlot.take();
}

void toggleMenuBar() {
    releaseUndoCopy();
    if (view.menuBarOn) {
        restoreBlock(overlays.menuBarBlock);
        if (!bitmap.userClipOn) bitmap.clipRect.yMin = 0;
    } else {
        overlays.menuBarBlock = openOverlayBox(0, 0, 79, menuBarLastRow);
        if (!overlays.menuBarBlock) return;  // no memory for what lies under it: the bar stays off
        if (!bitmap.userClipOn) bitmap.clipRect.yMin = areaTopBelowBar;
        writeAt(2, 1, menuBarText);
    }
    limitPointerToClip();
    view.menuBarOn = !view.menuBarOn;
}

void togglePanel() {
    releaseUndoCopy();
    if (view.panelOn) {
        view.panelOn = false;
        restoreBlock(overlays.panelBlock);
        if (!bitmap.userClipOn) bitmap.clipRect.xMax = screenLastColumn;
    } else {
        overlays.panelBlock = openOverlayBox(70, 12, 79, 190);
        if (!overlays.panelBlock) return;
        view.panelOn = true;
        // A clip window keeps its own right edge where that lies left of the panel; one
        // that lies wholly under the panel has nothing left to draw in, and ends.
        if (bitmap.userClipOn && bitmap.clipRect.xMin > areaRightOfPanel) {
            bitmap.userClipOn = false;
            restoreDefaultClip();
        }
        if (!bitmap.userClipOn || bitmap.clipRect.xMax > areaRightOfPanel) bitmap.clipRect.xMax = areaRightOfPanel;
        writeAt(72, 3, "X =");
        writeAt(72, 4, "Y =");
        writeAt(72, 5, "C =");
        showFreeMemory();
        showModeWord();
        // The separators are set, not inverted, whatever the draw mode; they lie outside the
        // drawing area and so are drawn in a clip of the panel's bytes (x 560..631).
        {
            ScopedRestore keepMode(bitmap.plotMode, plotSet);
            ScopedRestore keepClip(bitmap.clipRect, ClipRect{panelLeft, 0, 631, screenLastRow});
            for (int16_t y : {72, 105, 157}) drawLine(panelLeft, y, screenLastColumn, y);
        }
        showPatternPreview();
        showMiniMap();
        writeAt(72, 9, view.snapOn ? "sNap" : "    ");
    }
    limitPointerToClip();
}

void showModeWord() {
    writeAt(72, 7, bitmap.overlayOn ? "Overlay" : bitmap.plotMode == plotSet ? "Replace" : "Transp.");
}

void showPatternPreview() {
    // The preview replaces the old one; in Overlay mode it would mix the two patterns.
    ScopedRestore keepMode(bitmap.plotMode, plotSet);
    ScopedRestore keepOverlay(bitmap.overlayOn, false);
    ScopedRestore keepClip(bitmap.clipRect, ClipRect{561, 73, 630, 104});
    fillWithPattern(561, 73, 631, 105, pattern(patterns.currentPattern));
}

void showMiniMap() {
    int c = (view.windowNumber - 1) % tilesAcross, r = (view.windowNumber - 1) / tilesAcross;
    frameBox(int16_t(panelLeft + 16 * c), int16_t(106 + 8 * r), int16_t(panelLeft + 39 + 16 * c), int16_t(116 + 8 * r));
    writeNumberAt(74, 21, view.windowNumber, 2);
}

void toggleSnap() {
    keys.currentKey.code = key::space;
    view.snapOn = !view.snapOn;
    if (view.panelOn) writeAt(72, 9, view.snapOn ? "sNap" : "    ");
    if (view.snapOn) snapToGrid();
}

void toggleGrid() {
    releaseUndoCopy();
    bool bar = view.menuBarOn, panel = view.panelOn;
    if (bar) toggleMenuBar();
    if (panel) togglePanel();
    // The dots are inverted. While they are shown the drawing is too (the Mode menu refuses
    // to change it), so that hiding them leaves exactly the drawing; hiding them puts back
    // the mode that was in force before they were shown.
    if (!view.gridOn) overlays.modeBeforeGrid = bitmap.plotMode;
    bitmap.plotMode = plotToggle;
    if (!view.gridOn) view.gridSpacing = reader.gridStep < 8 ? 8 : reader.gridStep;
    int g = view.gridSpacing;
    const DrawingPoint origin = tileOrigin(view.windowNumber);
    const int ox = origin.x, oy = origin.y;
    for (int y = g - oy % g; y <= bitmap.clipRect.yMax; y += g)
        for (int x = g - ox % g; x <= bitmap.clipRect.xMax; x += g) plotPixel(int16_t(x), int16_t(y));
    view.gridOn = !view.gridOn;
    if (!view.gridOn) bitmap.plotMode = overlays.modeBeforeGrid;
    if (bar) toggleMenuBar();
    if (panel) togglePanel();
}

void removeOverlays() {
    overlays.gridRemembered = view.gridOn;
    if (view.gridOn) toggleGrid();
    overlays.panelRemembered = view.panelOn;
    if (view.panelOn) togglePanel();
    overlays.barRemembered = view.menuBarOn;
    if (view.menuBarOn) toggleMenuBar();
}

void restoreOverlays() {
    if (overlays.barRemembered) toggleMenuBar();
    if (overlays.panelRemembered) togglePanel();
    if (overlays.gridRemembered) toggleGrid();
}

}  // namespace kesto
