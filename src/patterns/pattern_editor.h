// The pattern editor: the current fill pattern as an 8x8 grid of cells, toggled in place.
#pragma once
#include <cstdint>

namespace kesto {

// Grid placement in text cells: pattern row r (1..8) is text row r + 9, bit b of the row
// byte (0 = rightmost pixel) is text column 32 - b.
constexpr int editorFirstRow = 10;
constexpr int editorRightColumn = 32;

// Marks of the cells, code page 437 characters.
constexpr uint8_t cellSetChar = 1;       // white smiling face: a set bit
constexpr uint8_t cursorSetChar = 2;     // black smiling face: the cursor on a set bit
constexpr uint8_t cursorClearChar = 22;  // thick low bar: the cursor on a clear bit

// Edits entry currentPattern of patternTable; every toggle takes effect at once, and Enter
// and Esc both end it keeping the changes.
void patternEditor();

}  // namespace kesto
