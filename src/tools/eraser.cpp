#include "tools/eraser.h"

#include "input/command_key.h"
#include "screen/bitmap.h"
#include "screen/scoped_restore.h"
#include "tools/shape_tools.h"

namespace kesto {

void eraseTool() {
    startDrawingCommand();
    // The outline moves by exclusive-or; the reader clears with plotSet in between, so
    // Overlay (overlayOn) leaves the picture as it is.
    ScopedRestore xorMode(bitmap.plotMode, plotToggle);
    ScopedRestore width(reader.rubberWidth, reader.gridStep);
    reader.rubberKind = rubberEraser;
    showEraserOutline();
    readCommandKey();
}

}  // namespace kesto
