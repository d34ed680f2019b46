#include "tools/shape_tools.h"

#include "drawing/saved_flags.h"
#include "drawing/undo.h"
#include "input/command_key.h"
#include "input/keys.h"
#include "input/mouse.h"
#include "screen/patterns.h"
#include "screen/bit_transfer.h"
#include "screen/bitmap.h"
#include "drawing/user_clip.h"
#include "screen/circle.h"
#include "screen/scoped_restore.h"

namespace kesto {

void startDrawingCommand() {
    takeUndoCopy();
    saved.pictureSaved = false;
}

// Circle and ellipse hand the cursor back to the first point, cancelled or not.
static void cursorBackToAnchor() {
    reader.cursorX = reader.anchorX;
    reader.cursorY = reader.anchorY;
    setPointer(reader.cursorX, reader.cursorY);
}

void boxTool() {
    startDrawingCommand();
    if (readSecondPoint(boxFromAnchor)) drawBox(reader.anchorX, reader.anchorY, reader.cursorX, reader.cursorY);
}

void rectangleTool() {
    startDrawingCommand();
    // The fill leaves out the far corner's column and row.
    if (readSecondPoint(boxFromAnchor))
        transferBits(reader.anchorX, reader.anchorY, reader.cursorX, reader.cursorY, 0, pattern(patterns.currentPattern),
                     screenBytes(), true, true, false);
}

void circleTool() {
    startDrawingCommand();
    if (readSecondPoint(circleFromAnchor)) drawCircle(reader.anchorX, reader.anchorY, reader.cursorX, reader.cursorY);
    cursorBackToAnchor();
}

void ellipseTool() {
    startDrawingCommand();
    if (readSecondPoint(boxFromAnchor)) {
        // The centre of the picked box; the divisions truncate toward zero.
        int16_t cx = int16_t(reader.anchorX + (reader.cursorX - reader.anchorX) / 2);
        int16_t cy = int16_t(reader.anchorY + (reader.cursorY - reader.anchorY) / 2);
        drawEllipse(cx, cy, reader.cursorX, reader.cursorY);
    }
    cursorBackToAnchor();
}

void lineTool() {
    startDrawingCommand();
    if (readSecondPoint(lineFromAnchor)) drawLine(reader.anchorX, reader.anchorY, reader.cursorX, reader.cursorY);
}

void multiLineTool() {
    startDrawingCommand();
    for (;;) {
        bool more = readSecondPoint(lineFromAnchor);
        // Esc ends the chain but still draws the segment up to the cursor.
        drawLine(reader.anchorX, reader.anchorY, reader.cursorX, reader.cursorY);
        if (!more) return;
        // A menu key would make the reader return at once on the next segment.
        keys.currentKey = {key::space, false};
    }
}

void arcTool() {
    startDrawingCommand();
    if (bitmap.userClipOn) toggleUserClip();

    if (!readSecondPoint(circleFromAnchor)) return;
    const int16_t cx = reader.anchorX, cy = reader.anchorY, px = reader.cursorX, py = reader.cursorY;

    bool cancelled;
    {
        // The whole circle stays up in exclusive-or as a guide while the window is picked.
        ScopedRestore keepMode(bitmap.plotMode, plotToggle);
        drawCircle(cx, cy, px, py);

        // First window corner: no rubber band, and any key (Esc too) only fixes it.
        waitButtonsUp();
        readCommandKey();

        waitButtonsUp();
        cancelled = !readSecondPoint(boxFromAnchor);

        drawCircle(cx, cy, px, py);
    }
    if (cancelled) return;

    // The circle clipped to the window, both edges included.
    setClipRect(reader.anchorX, reader.anchorY, reader.cursorX, reader.cursorY);
    bitmap.userClipOn = true;
    drawCircle(cx, cy, px, py);
    toggleUserClip();

    reader.cursorX = cx;
    reader.cursorY = cy;
}

}  // namespace kesto
