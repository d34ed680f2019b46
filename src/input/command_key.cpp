#include "input/command_key.h"

#include "input/keys.h"
#include "input/mouse.h"
#include "input/text.h"
#include "platform/platform.h"
#include "screen/bit_transfer.h"
#include "screen/bitmap.h"
#include "screen/overlays.h"
#include "screen/tiles.h"
#include "tools/circle.h"
#include "patterns/patterns.h"

namespace kesto {

static bool cursorShown = false;

static void keepInside(int16_t& v, int16_t low, int16_t high) {
    if (v < low) v = low;
    if (v > high) v = high;
}  // so that an ended key script can take it off again

void resetCommandKeyState() {
    cursorX = 320;
    cursorY = 100;
    gridStep = 8;
    suspendOn = false;
    everyKey = false;
    entryDrawMode = 0;
    cursorStyle = smallCross;
    rubberKind = rubberNone;
    anchorX = anchorY = rubberWidth = rubberHeight = 0;
    cursorShown = false;
}

void toggleCursor() {
    cursorShown = !cursorShown;
    uint16_t keep = plotMode;
    plotMode = 128;
    if (cursorStyle == smallCross) {
        if (driverCursor) {
            togglePointer();
        } else {
            int16_t x = cursorX, y = cursorY;
            plotPixel(x, y);
            for (int d = 1; d <= 2; ++d) {
                plotPixel(x, int16_t(y - d));
                plotPixel(x, int16_t(y + d));
                plotPixel(int16_t(x - d), y);
                plotPixel(int16_t(x + d), y);
            }
        }
    } else {
        drawLine(clipRect.xMin, cursorY, clipRect.xMax, cursorY);
        drawLine(cursorX, clipRect.yMin, cursorX, clipRect.yMax);
    }
    plotMode = keep;
}

void stepCursor(int16_t s) {
    if (!currentKey.extended) return;
    int dx = 0, dy = 0;
    switch (currentKey.code) {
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
    cursorX = int16_t(cursorX + dx * s);
    cursorY = int16_t(cursorY + dy * s);
}

void readCount(int16_t& n) {
    n = 0;
    bool inNumber = false;
    for (;;) {
        readKey();
        uint8_t c = currentKey.code;
        bool digit = c >= '0' && c <= '9';
        if (digit) {
            inNumber = true;
            n = int16_t(uint16_t(n) * 10u + uint16_t(c - '0'));
        } else if (inNumber && c == key::grave) {
            currentKey.code = '0';
        } else {
            inNumber = false;
        }
        if (!(currentKey.code >= '0' && currentKey.code <= '9') && !inNumber) break;
    }
}

void snapToGrid() {
    int16_t s = gridStep;
    if (s <= 0) return;  // a step below 1 has no grid
    int w = windowNumber;
    int ox = ((w - 1) % 4) * 320, oy = ((w - 1) / 4) * 100;
    cursorX = int16_t((cursorX / s + ox / s + 1) * s - ox);
    cursorY = int16_t((cursorY / s + oy / s + 1) * s - oy);
    if (cursorX > clipRect.xMax) cursorX = int16_t(cursorX - s);
    if (cursorY > clipRect.yMax) cursorY = int16_t(cursorY - s);
    // A step larger than the drawing area can still leave it; the cursor never does.
    keepInside(cursorX, clipRect.xMin, clipRect.xMax);
    keepInside(cursorY, clipRect.yMin, clipRect.yMax);
}

bool isCursorMotionKey() {
    if (!currentKey.extended) return false;
    switch (currentKey.code) {
        case key::home: case key::up: case key::pgUp: case key::left:
        case key::right: case key::end: case key::down: case key::pgDn:
            return true;
        default:
            return false;
    }
}

static void drawFigure(int16_t x, int16_t y, int16_t eraserHeight) {
    switch (rubberKind) {
        case rubberBox: drawBox(anchorX, anchorY, x, y); break;
        case rubberLine: drawLine(anchorX, anchorY, x, y); break;
        case rubberCircle: drawCircle(anchorX, anchorY, x, y); break;
        case rubberFixedBox:
            drawBox(x, y, int16_t(x + rubberWidth), int16_t(y + rubberHeight));
            break;
        case rubberEraser:
            drawBox(x, y, int16_t(x + rubberWidth), int16_t(y + eraserHeight));
            break;
        default: break;
    }
}

// Keeps the figure's far corner inside the clip rectangle by moving the cursor.
static void clampFixedSize(int16_t w, int16_t h) {
    if (cursorX + w > clipRect.xMax) cursorX = int16_t(clipRect.xMax - w);
    if (cursorY + h > clipRect.yMax) cursorY = int16_t(clipRect.yMax - h);
}

static void keepCursorInClip(int16_t step) {
    if (cursorY < clipRect.yMin) cursorY = snapOn ? int16_t(cursorY + step) : clipRect.yMin;
    if (cursorX < clipRect.xMin) cursorX = snapOn ? int16_t(cursorX + step) : clipRect.xMin;
    if (cursorY > clipRect.yMax) cursorY = snapOn ? int16_t(cursorY - step) : clipRect.yMax;
    if (cursorX > clipRect.xMax) cursorX = snapOn ? int16_t(cursorX - step) : clipRect.xMax;
    // Stepping back by a huge or negative step can still miss the area.
    keepInside(cursorX, clipRect.xMin, clipRect.xMax);
    keepInside(cursorY, clipRect.yMin, clipRect.yMax);
}

static void showReadout() {
    if (!panelOn) return;
    writeNumberAt(76, 3, cursorX, 3);
    writeNumberAt(76, 4, cursorY, 3);
    writeNumberAt(76, 5, gridStep, 3);
    gotoCell(72, 6);
    if (suspendOn)
        writeText("Suspend");
    else
        writeSpaces(7);
}

static void redrawFigure(int16_t oldX, int16_t oldY, int16_t keep) {
    toggleCursor();
    plotMode = 128;
    switch (rubberKind) {
        case rubberBox:
        case rubberLine:
        case rubberCircle:
            drawFigure(oldX, oldY, 0);
            drawFigure(cursorX, cursorY, 0);
            break;
        case rubberFixedBox:
            drawFigure(oldX, oldY, 0);
            clampFixedSize(rubberWidth, rubberHeight);
            drawFigure(cursorX, cursorY, 0);
            break;
        case rubberEraser: {
            int16_t h = int16_t(keep / 2);
            drawFigure(oldX, oldY, h);
            plotMode = 0;
            clampFixedSize(rubberWidth, h);
            fillWithPattern(cursorX, cursorY, int16_t(cursorX + rubberWidth), int16_t(cursorY + h),
                            patternTable[2 - 1]);
            plotMode = 128;
            drawFigure(cursorX, cursorY, h);
            break;
        }
        default: break;
    }
    toggleCursor();
}

static void takeCursorAndFigureOff() {
    plotMode = 128;
    if (cursorShown) toggleCursor();
    drawFigure(cursorX, cursorY, int16_t(gridStep / 2));
    rubberKind = rubberNone;
    plotMode = entryDrawMode;
}

void readCommandKey() {
    if (currentKey.extended && currentKey.code >= key::f2 && currentKey.code <= key::f8) return;
    entryDrawMode = plotMode;
    toggleCursor();
    try {
        for (;;) {
            showReadout();
            int16_t oldX = cursorX, oldY = cursorY;
            int16_t keep = gridStep;
            int16_t count;
            readCount(count);
            if (snapOn) count = 0;
            int16_t step;
            if (count == 0) {
                step = keep;
            } else {
                step = count;
                suspendOn = false;
            }
            if (suspendOn)
                step = 1;
            else
                keep = step;
            if (currentKey.extended) {
                if (cursorX != oldX || cursorY != oldY) {
                    // A played-back pointer motion moved the cursor while it was shown:
                    // it comes off where it was drawn.
                    int16_t newX = cursorX, newY = cursorY;
                    cursorX = oldX, cursorY = oldY;
                    toggleCursor();
                    cursorX = newX, cursorY = newY;
                } else {
                    toggleCursor();
                }
                if (mouseMoved) {
                    cursorX = mouseX;
                    cursorY = mouseY;
                    if (snapOn) {
                        stepCursor(step);
                        snapToGrid();
                    }
                } else if (rightButton) {
                    if (cursorY < clipRect.yMin + 3 && rubberKind == rubberNone && !everyKey) {
                        static const int16_t limits[] = {88, 160, 256, 328, 408, 488, 568};
                        for (int i = 0; i < 7; ++i)
                            if (cursorX < limits[i]) {
                                currentKey = {uint8_t(key::f2 + i), true};
                                // The button still held would pick the menu's first entry.
                                waitButtonsUp();
                                break;
                            }
                    } else if (rubberKind != rubberNone) {
                        currentKey = {key::enter, false};
                    }
                } else {
                    stepCursor(step);
                }
                keepCursorInClip(step);
                toggleCursor();
            }
            if (rubberKind != rubberNone && (cursorX != oldX || cursorY != oldY))
                redrawFigure(oldX, oldY, keep);
            gridStep = keep;
            if (!currentKey.extended) {
                uint8_t c = currentKey.code;
                if (c == 'S' || c == 's') {
                    suspendOn = !suspendOn;
                    if (snapOn && !suspendOn) {
                        toggleCursor();
                        snapToGrid();
                        toggleCursor();
                    }
                } else if (c == 'K' || c == 'k') {
                    toggleCursor();
                    cursorStyle = cursorStyle == smallCross ? fullCrossHair : smallCross;
                    toggleCursor();
                    currentKey = {key::grave, false};
                } else if (c == '+') {
                    gridStep = int16_t(gridStep + 1);
                } else if (c == '-') {
                    if (gridStep > 2) gridStep = int16_t(gridStep - 1);
                }
            }
            setPointer(cursorX, cursorY);
            if (everyKey) break;
            bool again;
            if (!currentKey.extended) {
                uint8_t c = currentKey.code;
                again = c == '+' || c == '-' || c == 'S' || c == 's' || c == key::grave;
            } else {
                // 7Eh: a played-back pointer motion moves on like a live one.
                again = isCursorMotionKey() || currentKey.code == 0x60 || currentKey.code == 0x7E;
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
