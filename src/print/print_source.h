// What a print reads: the screen, a box of whole byte columns of the screen, or the
// drawing in its tiles. Rows past the source's bottom read as blank.
#pragma once
#include <cstdint>

namespace kesto {

enum class PrintKind { screen, box, drawing };

struct PrintSource {
    PrintKind kind = PrintKind::screen;
    int firstByte = 0;   // byte column of the screen (box)
    int widthBytes = 80;
    int firstRow = 0, lastRow = 199;  // the rows the print covers

    int widthPixels() const { return widthBytes * 8; }
    // Row r's bytes into out (widthBytes of them).
    void fetchRow(int r, uint8_t* out) const;
};

// Rows of tiles up to the highest tile that exists (0 when none does).
int tileRowsInUse();

PrintSource screenSource();
// The byte columns x div 8 to (x + width) div 8 of rows y to y + height.
PrintSource boxSource(int x, int y, int width, int height);
PrintSource drawingSource();  // after the shown window is stored into the tiles

}  // namespace kesto
