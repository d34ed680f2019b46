#include "input/command_key.h"

#include <algorithm>

#include "input/keys.h"
#include "input/mouse.h"
#include "screen/text.h"
#include "platform/platform.h"
#include "screen/bitmap.h"
#include "screen/drawing_area.h"
#include "screen/drawing_geometry.h"
#include "screen/view_state.h"
#include "screen/circle.h"
#include "screen/scoped_restore.h"

namespace kesto {


static void keepInside(int16_t& v, int16_t low, int16_t high) {
    if (v < low) v = low;
    if (v > high) v = high;
}  // so that an ended key script can take it off again

void toggleCursor() {
    reader.cursorShown = !reader.cursorShown;
    ScopedRestore keepMode(bitmap.plotMode, plotToggle);
    if (reader.cursorStyle == smallCross) {
        if (mouse.driverCursor) {
            togglePointer();
        } else {
            int16_t x = reader.cursorX, y = reader.cursorY;
            plotPixel(x, y);
            for (int d = 1; d <= 2; ++d) {
                plotPixel(x, int16_t(y - d));
                plotPixel(x, int16_t(y + d));
                plotPixel(int16_t(x - d), y);
                plotPixel(int16_t(x + d), y);
            }
        }
    } else {
        drawLine(bitmap.clipRect.xMin, reader.cursorY, bitmap.clipRect.xMax, reader.cursorY);
        drawLine(reader.cursorX, bitmap.clipRect.yMin, reader.cursorX, bitmap.clipRect.yMax);
    }
}

void stepCursor(int16_t s) {
    if (!keys.currentKey.extended) return;
    int dx = 0, dy = 0;
    switch (keys.currentKey.code) {
        case key::up: dy = -1; break;
        case key::down: dy = 1; break;
        case key::left: dx = -1; break;
        case key::right: dx = 1; break;
        case key::home: dx = -1, dy = -1; break;
        case key::pgUp: dx = 1, dy = -1; break;
        case key::end: dx = -1, dy = 1; break;
        case key::pgDn: dx = 1, dy = 1; break;
        default: return;
    }
    // A step beyond the 16-bit range stops at its end instead of wrapping round, so a
    // long step to the right never lands the cursor at the left edge.
    auto moved = [](int v) { return int16_t(std::clamp(v, -32768, 32767)); };
    reader.cursorX = moved(reader.cursorX + dx * s);
    reader.cursorY = moved(reader.cursorY + dy * s);
}

bool isTakenKey() {
    const KeyEvent k = keys.currentKey;
    return !k.extended && k.code != key::grave && k.code >= reader.takenKeysFirst &&
           k.code <= reader.takenKeysLast;
}

void readCount(int16_t& n) {
    n = 0;
    bool inNumber = false;
    for (;;) {
        readKey();
        uint8_t c = keys.currentKey.code;
        if (isTakenKey()) break;  // a digit the caller takes as it is ends the count
        bool digit = c >= '0' && c <= '9';
        if (digit) {
            inNumber = true;
            n = int16_t(uint16_t(n) * 10u + uint16_t(c - '0'));
        } else if (inNumber && c == key::grave) {
            keys.currentKey.code = '0';
        } else {
            inNumber = false;
        }
        if (!(keys.currentKey.code >= '0' && keys.currentKey.code <= '9') && !inNumber) break;
    }
}

void snapToGrid() {
    int16_t s = reader.gridStep;
    if (s <= 0) return;  // a step below 1 has no grid
    int w = view.windowNumber;
    const DrawingPoint origin = tileOrigin(w);
    const int ox = origin.x, oy = origin.y;
    reader.cursorX = int16_t((reader.cursorX / s + ox / s + 1) * s - ox);
    reader.cursorY = int16_t((reader.cursorY / s + oy / s + 1) * s - oy);
    if (reader.cursorX > bitmap.clipRect.xMax) reader.cursorX = int16_t(reader.cursorX - s);
    if (reader.cursorY > bitmap.clipRect.yMax) reader.cursorY = int16_t(reader.cursorY - s);
    // A step larger than the drawing area can still leave it; the cursor never does.
    keepInside(reader.cursorX, bitmap.clipRect.xMin, bitmap.clipRect.xMax);
    keepInside(reader.cursorY, bitmap.clipRect.yMin, bitmap.clipRect.yMax);
}

bool isCursorMotionKey() {
    if (!keys.currentKey.extended) return false;
    switch (keys.currentKey.code) {
        case key::home: case key::up: case key::pgUp: case key::left:
        case key::right: case key::end: case key::down: case key::pgDn:
            return true;
        default:
            return false;
    }
}

FarCorner fitBlockAtCursor(int16_t w, int16_t h) {
    const ClipRect& clip = bitmap.clipRect;
    if (reader.cursorX + w > clip.xMax) reader.cursorX = int16_t(clip.xMax - w);
    if (reader.cursorY + h > clip.yMax) reader.cursorY = int16_t(clip.yMax - h);
    // A block wider or higher than the area would pull the cursor out of it.
    keepInside(reader.cursorX, clip.xMin, clip.xMax);
    keepInside(reader.cursorY, clip.yMin, clip.yMax);
    int x2 = std::clamp(reader.cursorX + w, int(clip.xMin), int(clip.xMax));
    int y2 = std::clamp(reader.cursorY + h, int(clip.yMin), int(clip.yMax));
    return {int16_t(x2), int16_t(y2)};
}

static void boxToCursor(int16_t x, int16_t y) { drawBox(reader.anchorX, reader.anchorY, x, y); }
static void lineToCursor(int16_t x, int16_t y) { drawLine(reader.anchorX, reader.anchorY, x, y); }
static void circleToCursor(int16_t x, int16_t y) { drawCircle(reader.anchorX, reader.anchorY, x, y); }

const RubberFigure boxFromAnchor{boxToCursor}, lineFromAnchor{lineToCursor}, circleFromAnchor{circleToCursor},
    noFigure{};

// Keeps the figure's far corner inside the clip rectangle by moving the cursor back, and
// the cursor itself inside it too: a box larger than the area stays on it from its left
// and top edges and is cut at the others.
static void clampFixedSize(int16_t w, int16_t h) {
    const ClipRect& clip = bitmap.clipRect;
    if (reader.cursorX + w > clip.xMax) reader.cursorX = int16_t(std::max(clip.xMax - w, -32768));
    if (reader.cursorY + h > clip.yMax) reader.cursorY = int16_t(std::max(clip.yMax - h, -32768));
    keepInside(reader.cursorX, clip.xMin, clip.xMax);
    keepInside(reader.cursorY, clip.yMin, clip.yMax);
}

void keepCursorInClipRect() {
    int16_t x = reader.cursorX, y = reader.cursorY;
    keepInside(reader.cursorX, bitmap.clipRect.xMin, bitmap.clipRect.xMax);
    keepInside(reader.cursorY, bitmap.clipRect.yMin, bitmap.clipRect.yMax);
    if (reader.cursorX != x || reader.cursorY != y) setPointer(reader.cursorX, reader.cursorY);
}

static void keepCursorInClip(int16_t step) {
    if (reader.cursorY < bitmap.clipRect.yMin) reader.cursorY = view.snapOn ? int16_t(reader.cursorY + step) : bitmap.clipRect.yMin;
    if (reader.cursorX < bitmap.clipRect.xMin) reader.cursorX = view.snapOn ? int16_t(reader.cursorX + step) : bitmap.clipRect.xMin;
    if (reader.cursorY > bitmap.clipRect.yMax) reader.cursorY = view.snapOn ? int16_t(reader.cursorY - step) : bitmap.clipRect.yMax;
    if (reader.cursorX > bitmap.clipRect.xMax) reader.cursorX = view.snapOn ? int16_t(reader.cursorX - step) : bitmap.clipRect.xMax;
    // Stepping back by a huge or negative step can still miss the area.
    keepInside(reader.cursorX, bitmap.clipRect.xMin, bitmap.clipRect.xMax);
    keepInside(reader.cursorY, bitmap.clipRect.yMin, bitmap.clipRect.yMax);
}

static void showReadout() {
    if (!view.panelOn) return;
    // Each value stays in its three cells: a wider one would write over the panel's frame
    // and leave its last digit behind when it gets shorter.
    writeNumberField(76, 3, reader.cursorX, 3);
    writeNumberField(76, 4, reader.cursorY, 3);
    writeNumberField(76, 5, reader.gridStep, 3);
    gotoCell(72, 6);
    if (reader.suspendOn)
        writeText("Suspend");
    else
        writeSpaces(7);
}

static void redrawFigure(int16_t oldX, int16_t oldY, int16_t keep) {
    toggleCursor();
    bitmap.plotMode = plotToggle;
    const RubberFigure& f = *reader.figure;
    if (f.follow) {
        f.follow(oldX, oldY, keep);
    } else if (f.toggle) {
        f.toggle(oldX, oldY);
        f.toggle(reader.cursorX, reader.cursorY);
    }
    toggleCursor();
}

static void takeCursorAndFigureOff() {
    bitmap.plotMode = plotToggle;
    if (reader.cursorShown) toggleCursor();
    if (reader.figure) {
        const RubberFigure& f = *reader.figure;
        if (f.takeOff)
            f.takeOff();
        else if (f.toggle)
            f.toggle(reader.cursorX, reader.cursorY);
    }
    reader.figure = nullptr;
    bitmap.plotMode = reader.entryDrawMode;
}

void readPoint(const RubberFigure& figure) {
    reader.figure = &figure;
    readCommandKey();
}

bool readSecondPoint(const RubberFigure& figure) {
    reader.anchorX = reader.cursorX;
    reader.anchorY = reader.cursorY;
    readPoint(figure);
    return !isPlainKey(key::esc);
}

// The box of readFixedBox, w by h from the cursor, kept on the drawing area as it moves.
static void fixedBoxAt(int16_t x, int16_t y) {
    drawBox(x, y, int16_t(x + reader.fixedWidth), int16_t(y + reader.fixedHeight));
}
static void fixedBoxFollows(int16_t oldX, int16_t oldY, int16_t) {
    fixedBoxAt(oldX, oldY);
    clampFixedSize(reader.fixedWidth, reader.fixedHeight);
    fixedBoxAt(reader.cursorX, reader.cursorY);
}
static const RubberFigure fixedBox{fixedBoxAt, fixedBoxFollows};

void readFixedBox(int16_t w, int16_t h) {
    reader.fixedWidth = w;
    reader.fixedHeight = h;
    // The box starts on the drawing area, as it stays there while it moves.
    clampFixedSize(w, h);
    {
        ScopedRestore keepMode(bitmap.plotMode, plotToggle);
        fixedBoxAt(reader.cursorX, reader.cursorY);
    }
    readPoint(fixedBox);
}

void readCommandKey() {
    if (keys.currentKey.extended && keys.currentKey.code >= key::f2 && keys.currentKey.code <= key::f8) return;
    reader.entryDrawMode = bitmap.plotMode;
    toggleCursor();
    try {
        for (;;) {
            showReadout();
            int16_t oldX = reader.cursorX, oldY = reader.cursorY;
            int16_t keep = reader.gridStep;
            int16_t count;
            readCount(count);
            // A count that wrapped to zero or below is no count: a negative step would run
            // the cursor backwards and the tools that size by the step off their area.
            if (view.snapOn || count < 0) count = 0;
            int16_t step;
            if (count == 0) {
                step = keep;
            } else {
                step = count;
                reader.suspendOn = false;
            }
            if (reader.suspendOn)
                step = 1;
            else
                keep = step;
            if (keys.currentKey.extended) {
                if (reader.cursorX != oldX || reader.cursorY != oldY) {
                    // A played-back pointer motion moved the cursor while it was shown:
                    // it comes off where it was drawn.
                    int16_t newX = reader.cursorX, newY = reader.cursorY;
                    reader.cursorX = oldX, reader.cursorY = oldY;
                    toggleCursor();
                    reader.cursorX = newX, reader.cursorY = newY;
                } else {
                    toggleCursor();
                }
                if (mouse.mouseMoved) {
                    reader.cursorX = mouse.mouseX;
                    reader.cursorY = mouse.mouseY;
                    if (view.snapOn) {
                        stepCursor(step);
                        snapToGrid();
                    }
                } else if (mouse.rightButton) {
                    if (reader.cursorY < bitmap.clipRect.yMin + 3 && !reader.figure && !reader.everyKey) {
                        for (int i = 0; i < menuBarEntries; ++i)
                            if (reader.cursorX < menuBarEntryRight[i]) {
                                keys.currentKey = {uint8_t(key::f2 + i), true};
                                // The button still held would pick the menu's first entry.
                                waitButtonsUp();
                                break;
                            }
                    } else if (reader.figure) {
                        keys.currentKey = {key::enter, false};
                    }
                } else {
                    stepCursor(step);
                }
                keepCursorInClip(step);
                toggleCursor();
            }
            if (reader.figure && (reader.cursorX != oldX || reader.cursorY != oldY))
                redrawFigure(oldX, oldY, keep);
            reader.gridStep = keep;
            if (isTakenKey()) break;
            if (!keys.currentKey.extended) {
                uint8_t c = keys.currentKey.code;
                if (c == 'S' || c == 's') {
                    reader.suspendOn = !reader.suspendOn;
                    if (view.snapOn && !reader.suspendOn) {
                        int16_t fromX = reader.cursorX, fromY = reader.cursorY;
                        toggleCursor();
                        snapToGrid();
                        toggleCursor();
                        // The figure follows the cursor onto the grid, or the next move
                        // would erase it where it never was.
                        if (reader.figure && (reader.cursorX != fromX || reader.cursorY != fromY))
                            redrawFigure(fromX, fromY, reader.gridStep);
                    }
                } else if (c == 'K' || c == 'k') {
                    toggleCursor();
                    reader.cursorStyle = reader.cursorStyle == smallCross ? fullCrossHair : smallCross;
                    toggleCursor();
                    keys.currentKey = {key::grave, false};
                } else if (c == '+') {
                    // The step stops at its largest instead of wrapping round to a negative one.
                    if (reader.gridStep < INT16_MAX) reader.gridStep = int16_t(reader.gridStep + 1);
                } else if (c == '-') {
                    if (reader.gridStep > 2) reader.gridStep = int16_t(reader.gridStep - 1);
                }
            }
            setPointer(reader.cursorX, reader.cursorY);
            if (reader.everyKey) break;
            bool again;
            if (!keys.currentKey.extended) {
                uint8_t c = keys.currentKey.code;
                again = c == '+' || c == '-' || c == 'S' || c == 's' || c == key::grave;
            } else {
                // 60h: no key in either form; a played-back pointer motion moves on like
                // a live one.
                again = isCursorMotionKey() || keys.currentKey.code == key::grave ||
                        keys.currentKey.code == key::pointerMotion;
            }
            if (!again) break;
        }
    } catch (ScriptEnded&) {
        takeCursorAndFigureOff();
        throw;
    }
    takeCursorAndFigureOff();
}

}  // namespace kesto
