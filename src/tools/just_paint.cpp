#include "tools/just_paint.h"

#include "input/command_key.h"
#include "input/keys.h"
#include "screen/patterns.h"
#include "screen/bit_transfer.h"
#include "screen/scoped_restore.h"
#include "tools/shape_tools.h"

namespace kesto {

void justPaintTool() {
    startDrawingCommand();
    ScopedRestore afterEachKey(reader.everyKey, true);
    do {
        readCommandKey();
        // Below and to the right of the cursor, in the current draw mode, the pattern
        // aligned to the screen; the block never leaves the drawing area.
        FarCorner far = fitBlockAtCursor(reader.gridStep, int16_t(reader.gridStep / 2));
        fillWithPattern(reader.cursorX, reader.cursorY, far.x, far.y, pattern(patterns.currentPattern));
        if (!isPlainKey(key::esc)) keys.currentKey = {key::space, false};
    } while (!isPlainKey(key::esc));
}

}  // namespace kesto
