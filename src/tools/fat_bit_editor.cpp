#include "tools/fat_bit_editor.h"

#include "drawing/user_clip.h"
#include "input/command_key.h"
#include "input/keys.h"
#include "input/mouse.h"
#include "platform/display_layout.h"
#include "platform/platform.h"
#include "screen/bitmap.h"
#include "screen/scoped_restore.h"
#include "screen/screen_block.h"

namespace kesto {

namespace {

enum class Pen { off, set, erase };

struct Cell {
    int column = 0, row = 0;
};

bool pixelOf(const FatBitView& v, int c, int r) { return fatBitRow(v, r)[c / 8] & pixelMask[c % 8]; }

void flipPixel(const FatBitView& v, int c, int r) { fatBitRow(v, r)[c / 8] ^= pixelMask[c % 8]; }

// The eight screen pixels around a cell's centre, in the current plotMode.
void plotCell(const FatBitView& v, int c, int r) {
    int16_t x = cellCentreX(v, c), y = cellCentreY(v, r);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx != 0 || dy != 0) plotPixel(int16_t(x + dx), int16_t(y + dy));
}

// Takes a clear cell's pixels off the screen. The cleared bytes of the grid area do not
// reach the last column and row of an 80 x 20 bitmap, whose cells would otherwise keep
// what they showed before.
void unplotCell(const FatBitView& v, int c, int r) {
    int16_t x = cellCentreX(v, c), y = cellCentreY(v, r);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            int16_t px = int16_t(x + dx), py = int16_t(y + dy);
            if ((dx != 0 || dy != 0) && insideClipX(px) && insideClipY(py))
                clearPixel(px, py);
        }
}

void noteChange(const FatBitView& v) {
    if (v.changed) v.changed(v);
}

// Draws a changed pixel's cell in the given plotMode.
void drawCellIn(const FatBitView& v, int c, int r, uint16_t mode) {
    ScopedRestore keepMode(bitmap.plotMode, mode);
    plotCell(v, c, r);
}

void penAction(const FatBitView& v, Pen pen, const Cell& at) {
    if (pen == Pen::set) {
        if (!pixelOf(v, at.column, at.row)) flipPixel(v, at.column, at.row);
        drawCellIn(v, at.column, at.row, plotSet);
        noteChange(v);
    } else if (pen == Pen::erase && pixelOf(v, at.column, at.row)) {
        flipPixel(v, at.column, at.row);
        drawCellIn(v, at.column, at.row, plotToggle);
        noteChange(v);
    }
}

void moveUp(const FatBitView&, Cell& c) {
    if (c.row > 0) --c.row;
}
void moveDown(const FatBitView& v, Cell& c) {
    if (c.row < v.lastRow) ++c.row;
}
void moveLeft(const FatBitView&, Cell& c) {
    if (c.column > 0) --c.column;
}
void moveRight(const FatBitView& v, Cell& c) {
    if (c.column < v.width - 1) ++c.column;
}

// Byte-wide shifts of each row: the bits beyond the width travel along.
void shiftRowsLeft(const FatBitView& v) {
    int n = fatBitRowBytes(v);
    for (int r = 0; r <= v.lastRow; ++r) {
        uint8_t* b = fatBitRow(v, r);
        for (int i = 0; i < n; ++i) b[i] = uint8_t((b[i] << 1) | (i + 1 < n ? b[i + 1] >> 7 : 0));
    }
}

void shiftRowsRight(const FatBitView& v) {
    int n = fatBitRowBytes(v);
    for (int r = 0; r <= v.lastRow; ++r) {
        uint8_t* b = fatBitRow(v, r);
        for (int i = n - 1; i >= 0; --i) b[i] = uint8_t((b[i] >> 1) | (i > 0 ? (b[i - 1] & 1) << 7 : 0));
    }
}

template <typename F>
void forEveryByte(const FatBitView& v, F f) {
    int n = fatBitRowBytes(v);
    for (int r = 0; r <= v.lastRow; ++r) {
        uint8_t* b = fatBitRow(v, r);
        for (int i = 0; i < n; ++i) b[i] = f(b[i]);
    }
}

// Whole-bitmap keys: F1..F5. True when the key was one of them.
bool wholeBitmapKey(const FatBitView& v) {
    switch (keys.currentKey.code) {
        case key::f1: shiftRowsLeft(v); break;
        case key::f2: shiftRowsRight(v); break;
        case key::f3: forEveryByte(v, [](uint8_t) { return uint8_t(0xFF); }); break;
        case key::f4: forEveryByte(v, [](uint8_t) { return uint8_t(0x00); }); break;
        case key::f5: forEveryByte(v, [](uint8_t b) { return uint8_t(~b); }); break;
        default: return false;
    }
    redrawFatBits(v);
    noteChange(v);
    return true;
}

void extendedKey(FatBitView& v, Cell& c, Pen& pen) {
    switch (keys.currentKey.code) {
        case key::up: moveUp(v, c); break;
        case key::down: moveDown(v, c); break;
        case key::left: moveLeft(v, c); break;
        case key::right: moveRight(v, c); break;
        case key::home: moveLeft(v, c), moveUp(v, c); break;
        case key::pgUp: moveUp(v, c), moveRight(v, c); break;
        case key::end: moveLeft(v, c), moveDown(v, c); break;
        case key::pgDn: moveDown(v, c), moveRight(v, c); break;
        case key::ins:
            flipPixel(v, c.column, c.row);
            drawCellIn(v, c.column, c.row, plotToggle);
            noteChange(v);
            break;
        case key::f9: pen = pen == Pen::off ? Pen::set : pen == Pen::set ? Pen::erase : Pen::off; break;
        case key::f6:
        case key::f7:
        case key::f10:
            if (v.fontKey) v.fontKey(v);
            break;
        default: wholeBitmapKey(v); break;
    }
}

// Reads the next key with the cursor shown on the cell's centre; the mouse buttons stand
// for F9 (left) and Ins (right).
void readCellKey() {
    setPointer(reader.cursorX, reader.cursorY);
    toggleCursor();
    // A pointer motion played from a macro moves the cursor while it is shown: it comes
    // off where it was drawn.
    const int16_t shownX = reader.cursorX, shownY = reader.cursorY;
    auto hideCursor = [&] {
        ScopedRestore atX(reader.cursorX, shownX), atY(reader.cursorY, shownY);
        toggleCursor();
    };
    try {
        readKey();
    } catch (ScriptEnded&) {
        hideCursor();
        throw;
    }
    hideCursor();
    if (mouse.leftButton || mouse.rightButton) {
        keys.currentKey = {mouse.leftButton ? key::f9 : key::ins, true};
        waitButtonsUp();
    }
}

}  // namespace

uint8_t* fatBitRow(const FatBitView& v, int row) {
    return v.pixels + (v.displayRows ? rowOffset(int16_t(row)) : row * fatBitRowBytes(v));
}

void redrawFatBits(const FatBitView& v) {
    clearBytes(int16_t(v.left + 1), int16_t(v.top + 2), int16_t(v.right - 1), int16_t(v.bottom - 2));
    ScopedRestore keepMode(bitmap.plotMode, plotSet);
    for (int r = 0; r <= v.lastRow; ++r)
        for (int c = 0; c < v.width; ++c) {
            if (pixelOf(v, c, r))
                plotCell(v, c, r);
            else
                unplotCell(v, c, r);
        }
}

void fatBitEditor(FatBitView& v) {
    int16_t keptX = reader.cursorX, keptY = reader.cursorY;
    ScopedRestore keepMode(bitmap.plotMode, plotSet);
    setClipRect(int16_t(v.left * 8), v.top, int16_t(v.right * 8), v.bottom);
    bitmap.userClipOn = true;
    // The cells are marked by the editor itself, not by the driver's pointer, until it ends.
    ScopedRestore keepDriverCursor(mouse.driverCursor, false);

    redrawFatBits(v);
    Cell cell{v.startColumn, v.startRow};
    Pen pen = Pen::off;
    do {
        penAction(v, pen, cell);
        reader.cursorX = cellCentreX(v, cell.column);
        reader.cursorY = cellCentreY(v, cell.row);
        readCellKey();
        if (keys.currentKey.extended)
            extendedKey(v, cell, pen);
        else if (!isEnterOrEsc() && v.fontKey)
            v.fontKey(v);
    } while (!isEnterOrEsc());

    toggleUserClip();  // the editor's clip window goes, and any window from before it
    if (v.fontKey) {
        reader.cursorX = keptX;
        reader.cursorY = keptY;
    } else {
        reader.cursorX = int16_t(v.screenX + cell.column);
        reader.cursorY = int16_t(v.screenY + cell.row);
    }
    setPointer(reader.cursorX, reader.cursorY);
}

}  // namespace kesto
