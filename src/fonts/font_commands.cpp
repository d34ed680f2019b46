#include "fonts/font_commands.h"

#include "files/saved_flags.h"
#include "fonts/font_record.h"
#include "input/command_key.h"
#include "input/keys.h"
#include "input/mouse.h"
#include "input/text.h"
#include "screen/bit_transfer.h"
#include "screen/bitmap.h"
#include "screen/overlays.h"
#include "screen/undo.h"

namespace kesto {

namespace {

constexpr uint8_t altS = 0x1F;

int clampTo(int v, int low, int high) { return v < low ? low : v > high ? high : v; }

// The glyph cell's place while Write font runs.
struct Cell {
    int x = 0, y = 0;
};

// Keeps the cell's far corner inside the drawing area, and the cell itself inside it too
// when the glyph is larger than the area.
void keepOnArea(Cell& c) {
    const FontRecord& f = userFont;
    if (c.x + f.glyphWidth > clipRect.xMax) c.x = clipRect.xMax - f.glyphWidth;
    if (c.y + f.glyphHeight > clipRect.yMax) c.y = clipRect.yMax - f.glyphHeight;
    c.x = clampTo(c.x, clipRect.xMin, clipRect.xMax);
    c.y = clampTo(c.y, clipRect.yMin, clipRect.yMax);
}

void wrap(Cell& c) {
    const FontRecord& f = userFont;
    if (c.x + f.glyphWidth > clipRect.xMax) {
        c.x = clipRect.xMin;
        c.y += f.glyphHeight;
    }
    if (c.y + f.glyphHeight > clipRect.yMax) c.y = clipRect.yMin;
}

void invertCellBox(const Cell& c) {
    uint16_t kept = plotMode;
    plotMode = 128;
    drawBox(int16_t(c.x), int16_t(c.y), int16_t(c.x + userFont.glyphWidth),
            int16_t(c.y + userFont.glyphHeight));
    plotMode = kept;
}

void toggleSuspend(int16_t& keptStep) {
    suspendOn = !suspendOn;
    if (suspendOn) {
        keptStep = gridStep;
        gridStep = 1;
    } else {
        gridStep = keptStep;
    }
    if (panelOn) writeAt(72, 6, suspendOn ? "Suspend" : "       ");
}

void moveCell(Cell& c, int16_t& keptStep) {
    const FontRecord& f = userFont;
    int step = gridStep;
    switch (currentKey.code) {
        case altS: toggleSuspend(keptStep); break;
        case key::up:
            c.y -= step;
            if (c.y - f.glyphHeight < clipRect.yMin) c.y = clipRect.yMin;
            break;
        case key::down:
            c.y += step;
            if (c.y + f.glyphHeight > clipRect.yMax) c.y = clipRect.yMax;
            break;
        case key::left:
            c.x -= step;
            if (c.x - f.glyphWidth < clipRect.xMin) c.x = clipRect.xMin;
            break;
        case key::right:
            c.x += step;
            wrap(c);
            break;
        default: break;
    }
}

bool endsCommand() {
    return !currentKey.extended && (currentKey.code == key::enter || currentKey.code == key::esc);
}

}  // namespace

void drawGlyph(uint8_t c, int16_t x, int16_t y) {
    if (!fontHasChar(userFont, c)) return;
    const uint8_t* glyph = glyphOf(userFont, c);
    int w = userFont.glyphWidth, h = userFont.glyphHeight, rowBytes = fontRowBytes(userFont);
    int left = x > clipRect.xMin ? x : clipRect.xMin;
    int right = x + w - 1 < clipRect.xMax ? x + w - 1 : clipRect.xMax;
    int top = y > clipRect.yMin ? y : clipRect.yMin;
    int bottom = y + h - 1 < clipRect.yMax ? y + h - 1 : clipRect.yMax;
    if (left > right || top > bottom) return;
    if (left == x && right == x + w - 1 && top == y && bottom == y + h - 1) {
        transferBits(x, y, int16_t(x + w), int16_t(y + h), 0, glyph, screenBytes(), true, false, false);
        return;
    }
    // Cut at the area's edge: the rows one at a time, from the first pixel that shows.
    int skip = left - x;
    for (int row = top; row <= bottom; ++row)
        transferBits(int16_t(left), int16_t(row), int16_t(right + 1), int16_t(row + 1), int16_t(skip % 8),
                     glyph + (row - y) * rowBytes + skip / 8, screenBytes(), true, false, true);
}

void writeFont() {
    takeUndoCopy();
    int16_t startX = cursorX, startY = cursorY;
    pictureSaved = false;
    Cell cell{cursorX, cursorY};
    int16_t keptStep = gridStep;
    for (;;) {
        keepOnArea(cell);
        invertCellBox(cell);
        try {
            readKey();
        } catch (ScriptEnded&) {
            invertCellBox(cell);
            throw;
        }
        invertCellBox(cell);
        if (endsCommand()) break;
        const KeyEvent k = currentKey;
        if (mouseMoved) {
            cell = {mouseX, mouseY};
        } else if (k.extended) {
            moveCell(cell, keptStep);
        } else if (fontHasChar(userFont, k.code)) {
            drawGlyph(k.code, int16_t(cell.x), int16_t(cell.y));
            cell.x += spacingOf(userFont, k.code);
            wrap(cell);
        } else if (k.code == key::space) {
            // A space outside the font moves on by the space's own advance.
            cell.x += spacingOf(userFont, key::space);
            wrap(cell);
        }
        setPointer(int16_t(clampTo(cell.x, -32768, 32767)), int16_t(clampTo(cell.y, -32768, 32767)));
    }
    cursorX = startX;
    cursorY = startY;
    setPointer(cursorX, cursorY);
}

void transferFont() {
    fontSaved = false;
    for (;;) {
        rubberWidth = userFont.glyphWidth;
        rubberHeight = userFont.glyphHeight;
        rubberKind = rubberFixedBox;
        uint16_t kept = plotMode;
        plotMode = 128;
        drawBox(cursorX, cursorY, int16_t(cursorX + rubberWidth), int16_t(cursorY + rubberHeight));
        plotMode = kept;
        readCommandKey();
        const KeyEvent k = currentKey;
        if (endsCommand()) return;
        if (k.extended) {
            // F9 confirms as Enter does; a menu key or F10 ends here and is acted on by
            // the command loop.
            if (k.code == key::f9) {
                currentKey = {key::enter, false};
                return;
            }
            if ((k.code >= key::f2 && k.code <= key::f8) || k.code == key::f10) return;
            continue;
        }
        if (fontHasChar(userFont, k.code))
            transferBits(cursorX, cursorY, int16_t(cursorX + userFont.glyphWidth),
                         int16_t(cursorY + userFont.glyphHeight), cursorX, nullptr,
                         glyphOf(userFont, k.code), false, false, false);
    }
}

}  // namespace kesto
