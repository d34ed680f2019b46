/*
 * Keeps the shared objects record owning one block at most: holding a new one first releases the
 * old.
 */
#include "objects/object_buffer.h"

namespace kesto {

void releaseObject() {
    releaseBlock(objects.objectBlock);
    objects.objectPresent = false;
}

void holdObjectBlock(ScreenBlock block) {
    releaseObject();
    objects.objectBlock = block;
    objects.objectPresent = true;
    static_cast<ObjectPlacement&>(objects) = placementOf(block);
}

}  // namespace kesto
