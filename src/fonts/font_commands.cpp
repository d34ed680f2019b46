/*
 * Carries glyphs between the user font and the picture under keyboard and mouse control. Writing
 * keeps a glyph-sized cell: each round pulls it into the drawing area, outlines it while waiting
 * for a key, removes the outline, then draws a glyph or moves the cell. Taking works the other
 * way, copying the box at the cursor into the glyph of the key pressed. Both depend on the shared
 * font, reader and key state.
 */
#include "fonts/font_commands.h"

#include "drawing/saved_flags.h"
#include "drawing/undo.h"
#include "fonts/font_record.h"
#include "input/command_key.h"
#include "input/keys.h"
#include "input/mouse.h"
#include "screen/bit_transfer.h"
#include "screen/bitmap.h"
#include "screen/scoped_restore.h"
#include "screen/text.h"
#include "screen/view_state.h"

namespace kesto {

namespace {

int clampTo(int v, int low, int high) { return v < low ? low : v > high ? high : v; }

// The glyph cell's place while Write font runs.
struct Cell {
    // Wider than the 16-bit cursor, so a step or an advance can pass the edge before it is
    // corrected.
    int x = 0, y = 0;
};

// Keeps the cell's far corner inside the drawing area, and the cell itself inside it too
// when the glyph is larger than the area.
void keepOnArea(Cell& c) {
    const FontRecord& f = userFont;
    // The pull back from the far edges comes first. With a glyph wider than the area it gives an x
    // below xMin, which the clamp below then raises to xMin.
    if (c.x + f.glyphWidth > bitmap.clipRect.xMax) c.x = bitmap.clipRect.xMax - f.glyphWidth;
    if (c.y + f.glyphHeight > bitmap.clipRect.yMax) c.y = bitmap.clipRect.yMax - f.glyphHeight;
    c.x = clampTo(c.x, bitmap.clipRect.xMin, bitmap.clipRect.xMax);
    c.y = clampTo(c.y, bitmap.clipRect.yMin, bitmap.clipRect.yMax);
}

// Moves on like a typewriter: past the right edge to the left edge one glyph height lower, and
// past the bottom to the top with the column kept.
void wrap(Cell& c) {
    const FontRecord& f = userFont;
    if (c.x + f.glyphWidth > bitmap.clipRect.xMax) {
        c.x = bitmap.clipRect.xMin;
        c.y += f.glyphHeight;
    }
    if (c.y + f.glyphHeight > bitmap.clipRect.yMax) c.y = bitmap.clipRect.yMin;
}

// Toggling makes the box its own eraser: a second call with the same cell restores the picture, so
// calls must come in pairs with no change to the cell or the picture between them.
void invertCellBox(const Cell& c) {
    ScopedRestore keepMode(bitmap.plotMode, plotToggle);
    drawBox(int16_t(c.x), int16_t(c.y), int16_t(c.x + userFont.glyphWidth),
            int16_t(c.y + userFont.glyphHeight));
}

// keptStep belongs to the caller and holds the grid step while suspending sets it to 1.
void toggleSuspend(int16_t& keptStep) {
    reader.suspendOn = !reader.suspendOn;
    if (reader.suspendOn) {
        keptStep = reader.gridStep;
        reader.gridStep = 1;
    } else {
        reader.gridStep = keptStep;
    }
    if (view.panelOn) writeAt(72, 6, reader.suspendOn ? "Suspend" : "       ");
}

void moveCell(Cell& c, int16_t& keptStep) {
    const FontRecord& f = userFont;
    int step = reader.gridStep;
    switch (keys.currentKey.code) {
        case key::altS: toggleSuspend(keptStep); break;
        case key::up:
            c.y -= step;
            // A cell left less than one glyph height from the top goes right to the edge: with
            // yMin 0 and height 8, a step from 8 to 7 ends at 0. Left does the same with the
            // width.
            if (c.y - f.glyphHeight < bitmap.clipRect.yMin) c.y = bitmap.clipRect.yMin;
            break;
        case key::down:
            c.y += step;
            // This puts the cell's top on the edge; keepOnArea lifts it by the glyph height in the
            // next round.
            if (c.y + f.glyphHeight > bitmap.clipRect.yMax) c.y = bitmap.clipRect.yMax;
            break;
        case key::left:
            c.x -= step;
            if (c.x - f.glyphWidth < bitmap.clipRect.xMin) c.x = bitmap.clipRect.xMin;
            break;
        case key::right:
            c.x += step;
            wrap(c);
            break;
        default: break;
    }
}

}  // namespace

void drawGlyph(uint8_t c, int16_t x, int16_t y) {
    if (!fontHasChar(userFont, c)) return;
    const uint8_t* glyph = glyphOf(userFont, c);
    int w = userFont.glyphWidth, h = userFont.glyphHeight, rowBytes = fontRowBytes(userFont);
    int left = x > bitmap.clipRect.xMin ? x : bitmap.clipRect.xMin;
    // left, right, top and bottom are inclusive, while transferBits gets an end one past the last
    // pixel, hence the + 1 in the clipped call.
    int right = x + w - 1 < bitmap.clipRect.xMax ? x + w - 1 : bitmap.clipRect.xMax;
    int top = y > bitmap.clipRect.yMin ? y : bitmap.clipRect.yMin;
    int bottom = y + h - 1 < bitmap.clipRect.yMax ? y + h - 1 : bitmap.clipRect.yMax;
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
    int16_t startX = reader.cursorX, startY = reader.cursorY;
    saved.pictureSaved = false;
    Cell cell{reader.cursorX, reader.cursorY};
    int16_t keptStep = reader.gridStep;
    for (;;) {
        keepOnArea(cell);
        invertCellBox(cell);
        try {
            readKey();
        } catch (ScriptEnded&) {
            // The outline must come off before the exception leaves, or it would stay in the
            // picture.
            invertCellBox(cell);
            throw;
        }
        // Erased before the key is acted on, while the cell is still where the box was drawn.
        invertCellBox(cell);
        if (isEnterOrEsc()) break;
        const KeyEvent k = keys.currentKey;
        // Tested before the extended keys, because a pointer motion also arrives as arrow keys and
        // would otherwise be taken as a step.
        if (mouse.mouseMoved) {
            cell = {mouse.mouseX, mouse.mouseY};
        } else if (k.extended) {
            moveCell(cell, keptStep);
        } else if (fontHasChar(userFont, k.code)) {
            drawGlyph(k.code, int16_t(cell.x), int16_t(cell.y));
            // The advance is the character's own spacing, which can differ from the glyph width.
            cell.x += spacingOf(userFont, k.code);
            wrap(cell);
        } else if (k.code == key::space) {
            // A space outside the font moves on by the space's own advance.
            cell.x += spacingOf(userFont, key::space);
            wrap(cell);
        }
        // Clamped before the cast, so a position outside 16 bits cannot wrap to the opposite side.
        setPointer(int16_t(clampTo(cell.x, -32768, 32767)), int16_t(clampTo(cell.y, -32768, 32767)));
    }
    reader.cursorX = startX;
    reader.cursorY = startY;
    setPointer(reader.cursorX, reader.cursorY);
}

void transferFont() {
    saved.fontSaved = false;
    // Every key of the font's range takes its glyph: none of them is a step or a switch
    // of the reader here.
    ScopedRestore takenFirst(reader.takenKeysFirst, userFont.firstChar);
    ScopedRestore takenLast(reader.takenKeysLast, userFont.lastChar);
    for (;;) {
        // Returns with the key that ended the placing in currentKey and the box's corner in the
        // cursor.
        readFixedBox(userFont.glyphWidth, userFont.glyphHeight);
        const KeyEvent k = keys.currentKey;
        if (isEnterOrEsc()) return;
        if (k.extended) {
            // F9 confirms as Enter does; a menu key or F10 ends here and is acted on by
            // the command loop.
            if (k.code == key::f9) {
                // Rewritten as a plain Enter, so code that looks at the current key afterwards
                // sees a confirmation.
                keys.currentKey = {key::enter, false};
                return;
            }
            if ((k.code >= key::f2 && k.code <= key::f8) || k.code == key::f10) return;
            continue;
        }
        // Keys outside the range are ignored. The loop goes on after a copy, so one run can take
        // several glyphs, and repeating a character replaces its glyph.
        if (fontHasChar(userFont, k.code))
            transferBits(reader.cursorX, reader.cursorY, int16_t(reader.cursorX + userFont.glyphWidth),
                         int16_t(reader.cursorY + userFont.glyphHeight), reader.cursorX, nullptr,
                         glyphOf(userFont, k.code), false, false, false);
    }
}

}  // namespace kesto
