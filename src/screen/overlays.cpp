/*
 * Writes the free-heap figure for the panel, gated by this namespace's own panelOn.
 */
#include "screen/overlays.h"

#include "input/text.h"
#include "platform/heap.h"

namespace kesto {

void showFreeMemory() {
    if (!panelOn) return;
    writeNumberAt(72, 22, int(largestFreeBlock() / 1024), 3);
    writeText("K");
}

}  // namespace kesto
