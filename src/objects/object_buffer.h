// The object the user holds: one heap block in the object layout, and its placement.
#pragma once

#include "objects/object_blocks.h"
#include "screen/screen_block.h"

namespace kesto {

struct ObjectState : ObjectPlacement {
    ScreenBlock objectBlock = nullptr;
    bool objectPresent = false;
};
inline ObjectState objects;

// Empties the buffer, giving the block back to the heap.
void releaseObject();
// Holds a block, read from a file or built by a transform, in place of the one held; the
// placement comes from its header.
void holdObjectBlock(ScreenBlock block);

}  // namespace kesto
