#include "fonts/font_editor.h"

#include <cstring>
#include <string>

#include "drawing/config.h"
#include "drawing/saved_flags.h"
#include "fonts/font_record.h"
#include "input/boxes.h"
#include "input/keys.h"
#include "input/line_editor.h"
#include "input/mouse.h"
#include "screen/screen_block.h"
#include "screen/text.h"
#include "tools/fat_bit_editor.h"

namespace kesto {

namespace {

// The character being edited, and a blank glyph to show while the font is empty.
uint8_t currentChar = 'A';
uint8_t noGlyph[maxGlyphHeight * 7];

uint8_t* editedGlyph() {
    if (fontCharCount(userFont) == 0) {
        std::memset(noGlyph, 0, sizeof noGlyph);
        return noGlyph;
    }
    return glyphOf(userFont, currentChar);
}

void showChar() {
    writeAt(51, 3, std::string(1, char(currentChar)));
    writeAt(58, 4, rightAligned(spacingOf(userFont, currentChar), 2));
}

// The name has the columns up to the "[ ]" of the character; a longer one shows its end,
// where the file's own name is.
std::string shownFontName() {
    constexpr size_t room = 50 - 27;
    std::string name = nameText(config.fontFileName);
    return name.size() > room ? name.substr(name.size() - room) : name;
}

void showFontPanel() {
    writeAt(27, 3, shownFontName());
    writeAt(50, 3, "[ ]");
    writeAt(51, 4, "SPACE:");
    showChar();
    writeAt(27, 4, "HEIGHT: " + std::to_string(userFont.glyphHeight));
    writeAt(40, 4, std::string("START: ") + char(userFont.firstChar));
    writeAt(27, 5, "WIDTH:  " + std::to_string(userFont.glyphWidth));
    writeAt(40, 5, std::string("  END: ") + char(userFont.lastChar));
    static const char* const help[] = {"[F1]Shift left", "[F2]Shift right", "[F3]Fill char",
                                       "[F4]Clear char", "[F5]Reverse",     "[F6]Chg size",
                                       "[F7]Chg range",  "[F8]Print scrn",  "[F9]Set Dot",
                                       "[F10]Copy Chr"};
    for (int i = 0; i < 10; ++i) writeAt(55, 7 + i, help[i]);
}

// One of the size fields: the value is taken only within 1..limit.
void editSize(int16_t& value, int16_t limit, int row) {
    writeAt(37, row, "<-");
    int16_t typed = value;
    editNumber(typed, 2, 35, row);
    writeAt(37, row, "  ");
    if (typed >= 1 && typed <= limit) {
        value = typed;
    } else {
        beep();
        writeNumberAt(35, row, value, 2);
    }
}

// The new height and width take effect on the grid when the editor is next opened.
void changeSize() {
    editSize(userFont.glyphHeight, maxGlyphHeight, 4);
    editSize(userFont.glyphWidth, maxGlyphWidth, 5);
    writeAt(60, 4, "<-");
    int16_t advance = spacingOf(userFont, currentChar);
    editNumber(advance, 2, 58, 4);
    writeAt(60, 4, "  ");
    spacingOf(userFont, currentChar) = uint8_t(advance);
    keys.currentKey = {key::space, false};
}

void editRangeEnd(uint8_t& end, int row) {
    std::string text(1, char(end));
    editLine(text, 1, 47, row, charRange(lowestFontChar, highestFontChar), false, "", true, false);
    if (!lineEditor.promptEscaped && !text.empty()) end = uint8_t(text[0]);
    writeAt(47, row, std::string(1, char(end)));
}

void changeRange(FatBitView& grid) {
    bool wasEmpty = fontCharCount(userFont) == 0;
    editRangeEnd(userFont.firstChar, 4);
    editRangeEnd(userFont.lastChar, 5);
    keys.currentKey = {key::space, false};
    // From an empty font to one with glyphs, or back, or with the character edited now
    // outside the range: start on the first character.
    if (wasEmpty != (fontCharCount(userFont) == 0) || !fontHasChar(userFont, currentChar))
        currentChar = userFont.firstChar;
    // The glyph bytes stay where they are, so a new first character puts the glyph of the
    // one shown elsewhere: the grid follows it.
    grid.pixels = editedGlyph();
    showChar();
    redrawFatBits(grid);
}

// Only a plain key of the font's range names a glyph to copy; any other key rings.
void copyCharacter(FatBitView& grid) {
    writeAt(42, 6, "Enter char to copy");
    readKey();
    KeyEvent from = keys.currentKey;
    if (!from.extended && fontHasChar(userFont, from.code) && fontHasChar(userFont, currentChar)) {
        spacingOf(userFont, currentChar) = spacingOf(userFont, from.code);
        std::memmove(glyphOf(userFont, currentChar), glyphOf(userFont, from.code),
                     size_t(glyphBytes(userFont)));
    } else {
        beep();
    }
    writeAt(42, 6, std::string(18, ' '));
    showChar();
    redrawFatBits(grid);
    // The answer was for the copy; it must not also end the editor.
    keys.currentKey = {key::space, false};
}

void fontKey(FatBitView& grid) {
    if (keys.currentKey.extended) {
        switch (keys.currentKey.code) {
            case key::f6: changeSize(); break;
            case key::f7: changeRange(grid); break;
            case key::f10: copyCharacter(grid); break;
            default: break;
        }
    } else if (fontHasChar(userFont, keys.currentKey.code)) {
        currentChar = keys.currentKey.code;
        showChar();
        grid.pixels = editedGlyph();
        redrawFatBits(grid);
    }
}

}  // namespace

void fontEditor() {
    int16_t b = int16_t(userFont.glyphHeight / 2 + 8);
    b = b < 16 ? 16 : b > 23 ? 23 : b;
    PopupSlotScope keepSlot;
    openBox(24, 16, 70, int16_t(8 * b));
    if (!blocks.popupSlot) return;  // "Out of memory" has been shown; the editor does not run
    currentChar = userFont.firstChar;
    showFontPanel();
    readKey();
    if (keys.closePending) {  // the window was closed: out, not into the editing
        restoreBlock(blocks.popupSlot);
        return;
    }
    // Left and Right lead to the neighbouring menus of the menu bar. A pointer motion
    // arrives as the same keys, but a nudge of the hand is no wish to leave: like any
    // other key it starts the editing.
    if (keys.currentKey.extended && !mouse.mouseMoved &&
        (keys.currentKey.code == key::left || keys.currentKey.code == key::right)) {
        keys.currentKey.code = keys.currentKey.code == key::left ? key::f5 : key::f7;
        restoreBlock(blocks.popupSlot);
        return;
    }
    saved.fontSaved = false;
    FatBitView grid;
    grid.pixels = editedGlyph();
    grid.width = userFont.glyphWidth;
    grid.lastRow = int16_t(userFont.glyphHeight - 1);
    grid.left = 24, grid.top = 48;
    grid.right = int16_t(userFont.glyphWidth / 2 + 27);
    grid.bottom = int16_t(userFont.glyphHeight * 4 + 55);
    grid.fontKey = fontKey;
    fatBitEditor(grid);
    restoreBlock(blocks.popupSlot);
}

}  // namespace kesto
