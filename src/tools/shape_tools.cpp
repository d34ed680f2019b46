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

namespace kesto {

void startDrawingCommand() {
    takeUndoCopy();
    pictureSaved = false;
}

// Picks the second point with a rubber band of the given kind from the cursor;
// true unless the user cancelled with Esc.
static bool pickSecondPoint(RubberKind kind) {
    rubberKind = kind;
    anchorX = cursorX;
    anchorY = cursorY;
    readCommandKey();
    return !isPlainKey(key::esc);
}

// Circle and ellipse hand the cursor back to the first point, cancelled or not.
static void cursorBackToAnchor() {
    cursorX = anchorX;
    cursorY = anchorY;
    setPointer(cursorX, cursorY);
}

void boxTool() {
    startDrawingCommand();
    if (pickSecondPoint(rubberBox)) drawBox(anchorX, anchorY, cursorX, cursorY);
}

void rectangleTool() {
    startDrawingCommand();
    // The fill leaves out the far corner's column and row.
    if (pickSecondPoint(rubberBox))
        transferBits(anchorX, anchorY, cursorX, cursorY, 0, pattern(currentPattern),
                     screenBytes(), true, true, false);
}

void circleTool() {
    startDrawingCommand();
    if (pickSecondPoint(rubberCircle)) drawCircle(anchorX, anchorY, cursorX, cursorY);
    cursorBackToAnchor();
}

void ellipseTool() {
    startDrawingCommand();
    if (pickSecondPoint(rubberBox)) {
        // The centre of the picked box; the divisions truncate toward zero.
        int16_t cx = int16_t(anchorX + (cursorX - anchorX) / 2);
        int16_t cy = int16_t(anchorY + (cursorY - anchorY) / 2);
        drawEllipse(cx, cy, cursorX, cursorY);
    }
    cursorBackToAnchor();
}

void lineTool() {
    startDrawingCommand();
    if (pickSecondPoint(rubberLine)) drawLine(anchorX, anchorY, cursorX, cursorY);
}

void multiLineTool() {
    startDrawingCommand();
    for (;;) {
        bool more = pickSecondPoint(rubberLine);
        // Esc ends the chain but still draws the segment up to the cursor.
        drawLine(anchorX, anchorY, cursorX, cursorY);
        if (!more) return;
        // A menu key would make the reader return at once on the next segment.
        currentKey = {key::space, false};
    }
}

void arcTool() {
    startDrawingCommand();
    if (userClipOn) toggleUserClip();

    if (!pickSecondPoint(rubberCircle)) return;
    const int16_t cx = anchorX, cy = anchorY, px = cursorX, py = cursorY;

    // The whole circle stays up in exclusive-or as a guide while the window is picked.
    uint16_t savedMode = plotMode;
    plotMode = 128;
    drawCircle(cx, cy, px, py);

    // First window corner: no rubber band, and any key (Esc too) only fixes it.
    waitButtonsUp();
    rubberKind = rubberNone;
    readCommandKey();

    rubberKind = rubberBox;
    anchorX = cursorX;
    anchorY = cursorY;
    waitButtonsUp();
    readCommandKey();
    bool cancelled = isPlainKey(key::esc);

    drawCircle(cx, cy, px, py);
    plotMode = savedMode;
    if (cancelled) return;

    // The circle clipped to the window, both edges included.
    setClipRect(anchorX, anchorY, cursorX, cursorY);
    userClipOn = true;
    drawCircle(cx, cy, px, py);
    toggleUserClip();

    cursorX = cx;
    cursorY = cy;
}

}  // namespace kesto
