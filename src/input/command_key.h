// The command key reader: the drawing cursor, its motion and step, Suspend, the cursor
// style, and the rubber-band figure that follows the cursor while a tool waits for a point.
#pragma once
#include <cstdint>

namespace kesto {

inline int16_t reader.cursorX = 320, reader.cursorY = 100;
inline int16_t reader.gridStep = 8;
inline bool reader.suspendOn = false;
inline bool reader.everyKey = false;
inline uint16_t reader.entryDrawMode = 0;

enum CursorStyle { smallCross, fullCrossHair };
inline CursorStyle reader.cursorStyle = smallCross;

enum RubberKind : int {
    rubberBox = 0,
    rubberFixedBox = 1,
    rubberLine = 2,
    rubberCircle = 3,
    rubberEraser = 4,
    rubberBare = 5,
    rubberNone = 6,
};
inline RubberKind reader.rubberKind = rubberNone;
inline int16_t reader.anchorX = 0, reader.anchorY = 0, reader.rubberWidth = 0, reader.rubberHeight = 0;

void resetCommandKeyState();

void readCommandKey();
void readCount(int16_t& n);
void stepCursor(int16_t step);
void snapToGrid();
void toggleCursor();

bool isCursorMotionKey();  // extended Home, Up, PgUp, Left, Right, End, Down, PgDn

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
