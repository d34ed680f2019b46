/*
 * Rewrites the panel's free-heap figure in place, rounded down to whole K.
 */
#include "screen/free_memory.h"

#include "platform/heap.h"
#include "screen/text.h"
#include "screen/view_state.h"

namespace kesto {

void showFreeMemory() {
    if (!view.panelOn) return;
    writeNumberAt(72, 22, int(largestFreeBlock() / 1024), 3);
    writeText("K");
}

}  // namespace kesto
