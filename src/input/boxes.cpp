#include "input/boxes.h"
#include "input/message_box.h"
#include "screen/scoped_restore.h"

namespace kesto {

ScreenBlock saveBlock(int16_t c1, int16_t r1, int16_t c2, int16_t r2) {
    ScreenBlock block = copyScreenBlock(c1, r1, c2, r2);
    if (block) return block;
    // The message box needs a block of its own; when even that fails, it must not ask
    // again for itself.
    if (!messages.reportingOutOfMemory) {
        // cleared however the box ends, an ended key script too
        ScopedRestore guard(messages.reportingOutOfMemory, true);
        pressAnyKey("Out of memory");
    }
    blocks.lastSaveOk = false;  // the message box's own save must not count as this one
    return nullptr;
}

void openBox(int16_t c1, int16_t r1, int16_t c2, int16_t r2) {
    blocks.popupSlot = saveBlock(c1, r1, c2, r2);
    if (!blocks.popupSlot) return;  // nothing could put the screen back
    clearBytes(c1, r1, c2, r2);
    frameBox(int16_t(c1 * 8), r1, int16_t(c2 * 8 - 1), r2);
}

}  // namespace kesto
