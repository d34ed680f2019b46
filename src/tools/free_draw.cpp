#include "tools/free_draw.h"

#include "input/command_key.h"
#include "input/keys.h"
#include "screen/bitmap.h"
#include "tools/scoped_change.h"
#include "tools/shape_tools.h"

namespace kesto {

void freeDrawTool() {
    startDrawingCommand();
    ScopedChange<bool> afterEachKey(everyKey, true);
    do {
        int16_t ax = cursorX, ay = cursorY;
        readCommandKey();  // a cursor key has already moved the cursor
        if (gridStep == 1 || suspendOn)
            plotPixel(cursorX, cursorY);
        else
            drawLine(ax, ay, cursorX, cursorY);
        // Any other key only draws; a menu key left here would end the next read at once.
        if (!isPlainKey(key::esc)) currentKey = {key::space, false};
    } while (!isPlainKey(key::esc));
}

}  // namespace kesto
