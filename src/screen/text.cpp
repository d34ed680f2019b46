/*
 * Writes characters at a shared cursor, textCursor, that each printed character moves one column
 * on. The string and number writers all end in writeChar, which picks text cell or font bytes by
 * the video mode. The cursor does not wrap at the right edge.
 */
#include "screen/text.h"

#include "platform/font8x8.h"
#include "platform/platform.h"
#include "screen/bitmap.h"

namespace kesto {

void gotoCell(int column, int row) {
    textCursor.textColumn = column;
    textCursor.textRow = row;
}

void beep() { platform->bell(); }

void writeChar(uint8_t ch) {
    // The bell takes no cell, so the cursor stays.
    if (ch == bellChar) {
        beep();
        return;
    }
    int c = textCursor.textColumn - 1, r = textCursor.textRow - 1;
    // Off the grid nothing is drawn, but the cursor still advances.
    if (c >= 0 && c < textColumns && r >= 0 && r < textRows) {
        if (platform->videoMode == VideoMode::Text) {
            platform->writeTextCell(c, r, ch, textCursor.textAttribute);
        } else {
            uint8_t* mem = screenBytes();
            for (int i = 0; i < 8; ++i) mem[rowOffset(int16_t(8 * r + i)) + c] = font8x8[ch][i];
        }
    }
    ++textCursor.textColumn;
}

void writeText(const std::string& text) {
    // The cast keeps codes from 128 up positive where char is signed, as the font index needs.
    for (char ch : text) writeChar(uint8_t(ch));
}

void writeAt(int column, int row, const std::string& text) {
    gotoCell(column, row);
    writeText(text.size() > 80 ? text.substr(0, 80) : text);
}

void writeSpaces(int n) {
    for (int i = 0; i < n; ++i) writeChar(' ');
}

std::string rightAligned(int value, int width) {
    std::string s = std::to_string(value);
    if (int(s.size()) < width) s.insert(0, width - s.size(), ' ');
    return s;
}

void writeNumberAt(int column, int row, int value, int width) {
    writeAt(column, row, rightAligned(value, width));
}

void writeNumberField(int column, int row, int value, int width) {
    gotoCell(column, row);
    writeSpaces(width);
    writeAt(column, row, rightAligned(value, width).substr(0, size_t(width)));
}

}  // namespace kesto
