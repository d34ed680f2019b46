#include "patterns/pattern_editor.h"

#include <string>

#include "input/boxes.h"
#include "drawing/saved_flags.h"
#include "input/command_key.h"
#include "input/keys.h"
#include "input/mouse.h"
#include "screen/text.h"
#include "screen/patterns.h"
#include "screen/screen_block.h"

namespace kesto {

namespace {

struct Cell {
    int row = 1;  // 1..8, top to bottom
    int bit = 0;  // 0..7, right to left
};

bool isSet(const Cell& c) { return (patterns.patternTable[patterns.currentPattern - 1][c.row - 1] >> c.bit) & 1; }

void drawCell(const Cell& c, uint8_t ch) {
    writeAt(editorRightColumn - c.bit, editorFirstRow + c.row - 1, std::string(1, char(ch)));
}

void drawPlain(const Cell& c) { drawCell(c, isSet(c) ? cellSetChar : ' '); }

void moveUp(Cell& c) {
    if (c.row > 1) --c.row;
}
void moveDown(Cell& c) {
    if (c.row < 8) ++c.row;
}
void moveLeft(Cell& c) {
    if (c.bit < 7) ++c.bit;
}
void moveRight(Cell& c) {
    if (c.bit > 0) --c.bit;
}

// Diagonals are two single moves, each refused on its own at the edge of the grid.
void moveCursor(Cell& c) {
    switch (keys.currentKey.code) {
        case key::up: moveUp(c); break;
        case key::down: moveDown(c); break;
        case key::left: moveLeft(c); break;
        case key::right: moveRight(c); break;
        case key::home: moveLeft(c), moveUp(c); break;
        case key::pgUp: moveUp(c), moveRight(c); break;
        case key::end: moveLeft(c), moveDown(c); break;
        case key::pgDn: moveDown(c), moveRight(c); break;
        default: break;
    }
}

}  // namespace

void patternEditor() {
    saved.patternSaved = false;
    PopupSlotScope keepSlot;
    openBox(23, 64, 33, 144);
    if (!blocks.popupSlot) return;  // "Out of memory" has been shown; nothing to edit on

    Cell cell;
    for (cell.row = 1; cell.row <= 8; ++cell.row)
        for (cell.bit = 0; cell.bit <= 7; ++cell.bit)
            if (isSet(cell)) drawPlain(cell);

    cell = Cell{};
    Cell left = cell;
    // The right button that chose "[E]dit" must not end the editor at once.
    if (mouse.rightButton) waitButtonsUp();
    mouse.rightButton = false;

    for (;;) {
        drawPlain(left);
        drawCell(cell, isSet(cell) ? cursorSetChar : cursorClearChar);
        left = cell;

        readKey();
        // Back on the drawing cursor, so that each mouse movement is one step.
        setPointer(reader.cursorX, reader.cursorY);
        if (mouse.leftButton) {
            // One click, one toggle: a held button would toggle on every poll.
            waitButtonsUp();
            keys.currentKey = {key::space, false};
        }
        if (mouse.rightButton) {
            waitButtonsUp();
            keys.currentKey = {key::enter, false};
        }

        if (keys.currentKey.extended) {
            moveCursor(cell);
        } else if (keys.currentKey.code == key::space) {
            patterns.patternTable[patterns.currentPattern - 1][cell.row - 1] ^= uint8_t(1 << cell.bit);
        } else if (isEnterOrEsc()) {
            break;
        }
    }

    setPointer(reader.cursorX, reader.cursorY);
    restoreBlock(blocks.popupSlot);
}

}  // namespace kesto
