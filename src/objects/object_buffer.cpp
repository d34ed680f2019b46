#include "objects/object_buffer.h"

#include <cstdlib>

namespace kesto {

void releaseObject() {
    releaseBlock(objects.objectBlock);
    objects.objectPresent = false;
}

void holdObjectBlock(ScreenBlock block) {
    releaseObject();
    objects.objectBlock = block;
    objects.objectPresent = true;
    int left = objectWord(block, wordLeft), right = objectWord(block, wordRight);
    int rowA = objectWord(block, wordRowA), rowB = objectWord(block, wordRowB);
    objects.objectLeft = int16_t(left);
    objects.objectWidth = int16_t(std::abs(right - left));
    objects.objectHeight = int16_t(std::abs(rowB - rowA));
}

}  // namespace kesto
