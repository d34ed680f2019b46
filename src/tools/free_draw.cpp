#include "tools/free_draw.h"

#include "input/command_key.h"
#include "input/keys.h"
#include "screen/bitmap.h"
#include "screen/scoped_restore.h"
#include "tools/shape_tools.h"
#include "tools/trail.h"

namespace kesto {

void freeDrawTool() {
    startDrawingCommand();
    ScopedRestore afterEachKey(reader.everyKey, true);
    Trail trail;
    do {
        int16_t ax = reader.cursorX, ay = reader.cursorY;
        readCommandKey();  // a cursor key has already moved the cursor
        if (reader.gridStep == 1 || reader.suspendOn)
            trailPixel(trail, reader.cursorX, reader.cursorY);
        else
            trailLine(trail, ax, ay, reader.cursorX, reader.cursorY);
        // Any other key only draws; a menu key left here would end the next read at once.
        if (!isPlainKey(key::esc)) keys.currentKey = {key::space, false};
    } while (!isPlainKey(key::esc));
}

}  // namespace kesto
