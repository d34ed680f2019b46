// Text in the 80x25 cell grid, with the 8x8 character font. In graphics mode a character
// replaces its cell's eight bytes; in text mode it goes into the text cell with the
// current attribute. Columns and rows count from 1.
#pragma once
#include <cstdint>
#include <string>

namespace kesto {

struct TextCursor {
    int textColumn = 1, textRow = 1;
    uint8_t textAttribute = 0x07;  // text mode only
};
inline TextCursor textCursor;

constexpr uint8_t bellChar = 7;

void gotoCell(int column, int row);
void writeChar(uint8_t ch);  // at the text position, which then advances; 07h beeps
void writeText(const std::string& text);
void writeAt(int column, int row, const std::string& text);  // cut to 80 characters
void writeSpaces(int n);
void writeNumberAt(int column, int row, int value, int width);  // right-aligned
// Right-aligned in a field of width cells that is cleared first; a longer number is cut
// to the field, so nothing is written beyond it.
void writeNumberField(int column, int row, int value, int width);
std::string rightAligned(int value, int width);
void beep();

}  // namespace kesto
