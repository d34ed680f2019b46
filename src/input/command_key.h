// The command key reader: the drawing cursor, its motion and step, Suspend, the cursor
// style, and the rubber-band figure that follows the cursor while a tool waits for a point.
#pragma once
#include <cstdint>

#include "screen/bitmap.h"

namespace kesto {

enum CursorStyle { smallCross, fullCrossHair };

enum RubberKind : int {
    rubberBox = 0,
    rubberFixedBox = 1,
    rubberLine = 2,
    rubberCircle = 3,
    rubberEraser = 4,
    rubberBare = 5,
    rubberNone = 6,
};
// The eraser's outline on the screen, as it was drawn.
struct EraserOutline {
    bool shown = false;
    int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct ReaderState {
    int16_t cursorX = 320, cursorY = 100;
    int16_t gridStep = 8;
    bool suspendOn = false;
    bool everyKey = false;
    uint16_t entryDrawMode = plotSet;
    CursorStyle cursorStyle = smallCross;
    RubberKind rubberKind = rubberNone;
    int16_t anchorX = 0, anchorY = 0, rubberWidth = 0, rubberHeight = 0;
    bool cursorShown = false;  // the cursor is drawn on the screen now
    // Plain keys with codes in this range are handed back as they are, before they can
    // count as a step or switch Suspend, the cursor or the step (Transfer font's glyphs);
    // an empty range by default.
    uint8_t takenKeysFirst = 1, takenKeysLast = 0;
    EraserOutline eraserOutline;
};
inline ReaderState reader;

void readCommandKey();
// The second point of a figure: the cursor becomes the anchor of a rubber band of the
// given kind, and the reader runs; false when the user cancelled with Esc.
bool readSecondPoint(RubberKind kind);
// A box w wide and h high at the cursor, drawn at once by exclusive-or, that follows the
// cursor while the reader runs.
void readFixedBox(int16_t w, int16_t h);
void readCount(int16_t& n);
void stepCursor(int16_t step);
void snapToGrid();
void toggleCursor();

bool isCursorMotionKey();  // extended Home, Up, PgUp, Left, Right, End, Down, PgDn
bool isTakenKey();         // currentKey is a plain key of the taken range

// Wherever the cursor is placed, it stays inside the clip rectangle (the pointer follows).
void keepCursorInClipRect();

// A block w wide and h high with its corner at the cursor, kept inside the clip rectangle:
// the cursor is pulled back so that the far edge reaches at most xMax, yMax, but never out
// of the area, and the block is cut where it still does not fit. Returns its far corner.
struct FarCorner {
    int16_t x, y;
};
FarCorner fitBlockAtCursor(int16_t w, int16_t h);

// The eraser's outline at the cursor (rubberWidth wide, gridStep div 2 high, cut at the clip
// edges), drawn by exclusive-or and remembered, so that the reader takes off exactly the
// outline that is on the screen whatever the step does meanwhile.
void showEraserOutline();

}  // namespace kesto
