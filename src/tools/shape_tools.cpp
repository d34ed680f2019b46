#include "tools/shape_tools.h"

#include "files/saved_flags.h"
#include "input/command_key.h"
#include "input/keys.h"
#include "screen/bitmap.h"

namespace kesto {

void startDrawingCommand() { pictureSaved = false; }

// Picks the second point with a rubber band of the given kind from the cursor;
// true unless the user cancelled with Esc.
static bool pickSecondPoint(RubberKind kind) {
    rubberKind = kind;
    anchorX = cursorX;
    anchorY = cursorY;
    readCommandKey();
    return !isPlainKey(key::esc);
}

void boxTool() {
    startDrawingCommand();
    if (pickSecondPoint(rubberBox)) drawBox(anchorX, anchorY, cursorX, cursorY);
}

void lineTool() {
    startDrawingCommand();
    if (pickSecondPoint(rubberLine)) drawLine(anchorX, anchorY, cursorX, cursorY);
}

}  // namespace kesto
