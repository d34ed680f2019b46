// Saved rectangles of the screen in heap blocks, and the pop-up box built on them.
// A block: five little-endian words (leftColumn, topRow, rightColumn, bottomRow,
// blockSize) followed by the screen bytes, row after row.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/le_words.h"

namespace kesto {

using ScreenBlock = uint8_t*;  // a heap block, or nullptr for none

struct BlockState {
    ScreenBlock popupSlot = nullptr;  // the block of the pop-up box open now
    bool lastSaveOk = false;
};
inline BlockState blocks;

// The header's words by place; an object's block names them left, rowA, right, rowB and
// size (objects/object_blocks.h), a tile of a drawing is a block of a window quarter.
constexpr int blockHeaderBytes = 10;
enum BlockHeaderWord : int {
    leftColumnWord = 0,
    topRowWord = 1,
    rightColumnWord = 2,
    bottomRowWord = 3,
    blockSizeWord = 4,
};
inline int16_t blockWord(const uint8_t* block, int index) { return int16_t(wordAt(block + 2 * index)); }
inline void setBlockWord(uint8_t* block, int index, int16_t value) { putWord(block + 2 * index, uint16_t(value)); }
// What the block is released with.
inline size_t blockSizeOf(const uint8_t* block) { return uint16_t(blockWord(block, blockSizeWord)); }

// Copies the rectangle into a new heap block; none (and lastSaveOk false) when the heap has
// no room for it with 50 bytes to spare. The caller reports that: see input/boxes.h.
ScreenBlock copyScreenBlock(int16_t c1, int16_t r1, int16_t c2, int16_t r2);
void restoreBlock(ScreenBlock& holder);
void putBlock(int16_t column, int16_t row, const uint8_t* block);
void releaseBlock(ScreenBlock& holder);  // drop without copying back
void clearBytes(int16_t c1, int16_t r1, int16_t c2, int16_t r2);

// The pop-up slot while one box is open: the slot's earlier block comes back however the
// scope is left. A box still open then (the key script ended inside it) goes back to the
// heap with the screen left as it shows, so no block outlives the run's state.
class PopupSlotScope {
public:
    PopupSlotScope() : saved_(blocks.popupSlot) {}
    ~PopupSlotScope();
    // The open box's block handed to a holder of its own; the slot is as before.
    ScreenBlock take();
    PopupSlotScope(const PopupSlotScope&) = delete;
    PopupSlotScope& operator=(const PopupSlotScope&) = delete;

private:
    ScreenBlock saved_;
};

void frameBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2);

}  // namespace kesto
