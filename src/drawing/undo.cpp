#include "drawing/undo.h"

#include "drawing/overlays.h"
#include "drawing/tiles.h"

namespace kesto {

void takeUndoCopy() {
    releaseUndoCopy();
    storeWindow();  // short of memory the command goes on without a copy
}

void releaseUndoCopy() {
    for (int q = 0; q < 4; ++q) releaseBlock(drawing.tiles[windowSlot(view.windowNumber, q)]);
    showFreeMemory();
}

void undo() {
    if (drawing.tiles[view.windowNumber]) loadWindow();
}

}  // namespace kesto
