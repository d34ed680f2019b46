#include "tools/eraser.h"

#include <algorithm>

#include "input/command_key.h"
#include "screen/bit_transfer.h"
#include "screen/bitmap.h"
#include "screen/patterns.h"
#include "screen/scoped_restore.h"
#include "tools/shape_tools.h"

namespace kesto {

namespace {

void drawOutline(int16_t x2, int16_t y2) {
    drawBox(reader.cursorX, reader.cursorY, x2, y2);
    eraser.outlineShown = true;
    eraser.x1 = reader.cursorX, eraser.y1 = reader.cursorY, eraser.x2 = x2, eraser.y2 = y2;
}

void takeOutlineOff() {
    if (!eraser.outlineShown) return;
    drawBox(eraser.x1, eraser.y1, eraser.x2, eraser.y2);
    eraser.outlineShown = false;
}

// The block clears where the cursor went, and the outline follows, with the step as it is
// now (the reader draws in exclusive-or; the block is cleared with plotSet, so Overlay
// leaves the picture as it is).
void eraseAndFollow(int16_t, int16_t, int16_t step) {
    takeOutlineOff();
    bitmap.plotMode = plotSet;
    FarCorner far = fitBlockAtCursor(eraser.width, int16_t(step / 2));
    fillWithPattern(reader.cursorX, reader.cursorY, far.x, far.y, patterns.patternTable[2 - 1]);
    bitmap.plotMode = plotToggle;
    drawOutline(far.x, far.y);
}

const RubberFigure eraserFigure{nullptr, eraseAndFollow, takeOutlineOff};

}  // namespace

void eraseTool() {
    startDrawingCommand();
    ScopedRestore xorMode(bitmap.plotMode, plotToggle);
    eraser.width = reader.gridStep;
    // Before the first move the cursor stays where it is; only the outline is cut.
    const ClipRect& clip = bitmap.clipRect;
    int x2 = std::clamp(reader.cursorX + eraser.width, int(clip.xMin), int(clip.xMax));
    int y2 = std::clamp(reader.cursorY + reader.gridStep / 2, int(clip.yMin), int(clip.yMax));
    drawOutline(int16_t(x2), int16_t(y2));
    readPoint(eraserFigure);
}

}  // namespace kesto
