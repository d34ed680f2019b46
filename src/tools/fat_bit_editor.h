// The fat-bit editor: a small one-bit bitmap shown four times larger in a pop-up panel and
// changed pixel by pixel with the keys, the pen and the mouse. Zoom edits a window of the
// screen with it, the font editor one glyph of the user font.
#pragma once
#include <cstdint>

namespace kesto {

struct FatBitView {
    uint8_t* pixels = nullptr;  // row 0 of the bitmap
    bool displayRows = false;   // row r at rowOffset(r) from pixels (an even screen row),
                                // rather than r x rowBytes bytes after it
    int16_t width = 8;          // pixels per row
    int16_t lastRow = 7;
    // The grid area: byte columns left..right and rows top..bottom, cleared, drawn in, and
    // the clip window (and pointer range) while the editor runs.
    int16_t left = 0, top = 0, right = 0, bottom = 0;
    int16_t startColumn = 0, startRow = 0;
    // Where pixel (0, 0) lies on the screen: the drawing cursor ends on the pixel under the
    // cell cursor. Unused in font mode, where the cursor goes back where it was.
    int16_t screenX = 0, screenY = 0;
    // Font mode: F6, F7, F10 and every plain key but Enter and Esc go to this handler,
    // which may point the grid at another glyph and redraw it.
    void (*fontKey)(FatBitView& grid) = nullptr;
    // Called after every change of the bitmap, so a caller editing a copy can show it.
    void (*changed)(const FatBitView& grid) = nullptr;
};

inline int16_t fatBitRowBytes(const FatBitView& v) { return int16_t(v.width <= 8 ? 1 : (v.width + 7) / 8); }
uint8_t* fatBitRow(const FatBitView& v, int row);

// The screen centre of the cell of pixel (column, row).
inline int16_t cellCentreX(const FatBitView& v, int column) { return int16_t(v.left * 8 + 12 + 4 * column); }
inline int16_t cellCentreY(const FatBitView& v, int row) { return int16_t(v.top + 4 + 4 * row); }

// Clears the grid area and draws every pixel of the bitmap magnified.
void redrawFatBits(const FatBitView& grid);

// Runs until Enter or Esc; the bitmap keeps every change either way. Returns with the
// drawing cursor placed (see screenX) and currentKey the key that ended it.
void fatBitEditor(FatBitView& grid);

}  // namespace kesto
