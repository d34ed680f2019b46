// The command key reader: the drawing cursor, its motion and step, Suspend, the cursor
// style, and the rubber-band figure that follows the cursor while a tool waits for a point.
#pragma once
#include <cstdint>

#include "screen/bitmap.h"

namespace kesto {

enum CursorStyle { smallCross, fullCrossHair };

// The figure a tool shows while the reader waits for a point, drawn by exclusive-or: drawn
// again where it was, it is gone. The tool owns it; the reader moves it with the cursor.
struct RubberFigure {
    // The figure for the cursor at (x, y).
    void (*toggle)(int16_t x, int16_t y) = nullptr;
    // The cursor moved from (oldX, oldY), the step being `step`: the figure follows it.
    // Unset: toggled off there and on here.
    void (*follow)(int16_t oldX, int16_t oldY, int16_t step) = nullptr;
    // The read ended: the figure comes off. Unset: toggled off at the cursor.
    void (*takeOff)() = nullptr;
};
// A box, a line, a circle from the anchor to the cursor; and no figure at all, for a tool
// that wants its points without one.
extern const RubberFigure boxFromAnchor, lineFromAnchor, circleFromAnchor, noFigure;

struct ReaderState {
    int16_t cursorX = 320, cursorY = 100;
    int16_t gridStep = 8;
    bool suspendOn = false;
    bool everyKey = false;
    uint16_t entryDrawMode = plotSet;
    CursorStyle cursorStyle = smallCross;
    const RubberFigure* figure = nullptr;  // none: no point is wanted, the bar's menus are
    int16_t anchorX = 0, anchorY = 0;
    int16_t fixedWidth = 0, fixedHeight = 0;  // the box of readFixedBox
    bool cursorShown = false;  // the cursor is drawn on the screen now
    // Plain keys with codes in this range are handed back as they are, before they can
    // count as a step or switch Suspend, the cursor or the step (Transfer font's glyphs);
    // an empty range by default.
    uint8_t takenKeysFirst = 1, takenKeysLast = 0;
};
inline ReaderState reader;

void readCommandKey();
// A point, the figure following the cursor while the reader runs.
void readPoint(const RubberFigure& figure);
// The second point of a figure: the cursor becomes the anchor, and the reader runs with the
// figure following; false when the user cancelled with Esc.
bool readSecondPoint(const RubberFigure& figure);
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

}  // namespace kesto
