#include "tools/text_tool.h"

#include <string>

#include "input/command_key.h"
#include "input/line_editor.h"
#include "screen/bitmap.h"
#include "tools/shape_tools.h"

namespace kesto {

void textTool() {
    startDrawingCommand();
    // The cell of the cursor, or the next one when that cell reaches over the edge of the
    // drawing area (the menu bar above, the left edge of a clip window).
    // A cell that reaches below the drawing area (the bottom rows of a clip window) gives
    // way to the one above it.
    const int cursorRow = reader.cursorY / 8 + 1;
    int column = reader.cursorX / 8 + 1, row = cursorRow;
    if (8 * (column - 1) < bitmap.clipRect.xMin) ++column;
    if (8 * (row - 1) < bitmap.clipRect.yMin) ++row;
    if (8 * row - 1 > bitmap.clipRect.yMax) --row;
    // Up to and including cell column xMax div 8; the cell holding xMax itself is not used.
    int width = bitmap.clipRect.xMax / 8 - (column - 1);
    if (width < 0) width = 0;  // a clip window narrower than a cell: straight to the next row
    if (8 * (row - 1) < bitmap.clipRect.yMin || 8 * row - 1 > bitmap.clipRect.yMax) {
        // No whole cell row fits in the clip window: nothing can be typed, and no later
        // row fits either.
        width = 0;
        row = cursorRow;
    }
    std::string text;
    editLine(text, width, column, row, lineEditor.printableChars, false, "", false, true);
}

}  // namespace kesto
