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
};
inline ReaderState reader;

void readCommandKey();
void readCount(int16_t& n);
void stepCursor(int16_t step);
void snapToGrid();
void toggleCursor();

bool isCursorMotionKey();  // extended Home, Up, PgUp, Left, Right, End, Down, PgDn

}  // namespace kesto
