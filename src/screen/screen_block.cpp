/*
 * Moves rectangles between display memory and heap blocks, and clears or frames areas directly on
 * the screen. copyScreenBlock stores the corners and the size in front of the bytes; restoreBlock
 * and putBlock read the extent back from there, so a block needs no other description. A holder
 * owns its block until restoreBlock or releaseBlock gives it back and nulls the holder. Columns
 * count bytes of eight pixels, 80 to a row, while frameBox takes pixels.
 */
#include "screen/screen_block.h"

#include <cstdlib>
#include <cstring>

#include "platform/heap.h"
#include "screen/bitmap.h"
#include "screen/free_memory.h"
#include "platform/le_words.h"

namespace kesto {

// Callers keep blocks on the screen; rows and columns outside it are skipped.
static bool rowOnScreen(int row) { return row >= 0 && row < screenHeight; }

static void copyRowsToScreen(int column, int row, const uint8_t* block) {
    int w = std::abs(blockWord(block, rightColumnWord) - blockWord(block, leftColumnWord)) + 1;
    int h = std::abs(blockWord(block, bottomRowWord) - blockWord(block, topRowWord)) + 1;
    const uint8_t* src = block + blockHeaderBytes;
    uint8_t* mem = screenBytes();
    // src steps by the full width even when a row is skipped or cut, which keeps the later rows
    // aligned.
    for (int r = 0; r < h; ++r, src += w) {
        if (!rowOnScreen(row + r)) continue;
        int n = w;
        if (column < 0 || column >= 80) continue;
        if (column + n > 80) n = 80 - column;
        std::memcpy(mem + rowOffset(int16_t(row + r)) + column, src, n);
    }
}

ScreenBlock copyScreenBlock(int16_t c1, int16_t r1, int16_t c2, int16_t r2) {
    int left = c1 < c2 ? c1 : c2;
    int top = r1 < r2 ? r1 : r2;
    int w = std::abs(c2 - c1) + 1;
    int h = std::abs(r2 - r1) + 1;
    size_t size = size_t(h) * w + blockHeaderBytes;
    // A full screen of 80 x 200 bytes makes a 16010-byte block and needs 16060 bytes free in one
    // piece.
    if (size + 50 > largestFreeBlock()) {
        blocks.lastSaveOk = false;
        return nullptr;
    }
    blocks.lastSaveOk = true;
    uint8_t* block = heapAlloc(size);
    showFreeMemory();
    setBlockWord(block, leftColumnWord, c1);
    setBlockWord(block, topRowWord, r1);
    setBlockWord(block, rightColumnWord, c2);
    setBlockWord(block, bottomRowWord, r2);
    // The size must fit in 16 bits, because releasing the block reads it from this word.
    setBlockWord(block, blockSizeWord, int16_t(size));
    uint8_t* dst = block + blockHeaderBytes;
    const uint8_t* mem = screenBytes();
    for (int r = 0; r < h; ++r, dst += w) {
        int row = top + r;
        // Bytes with no screen behind them are stored as zeros, so no stale heap contents get into
        // the block.
        if (!rowOnScreen(row) || left < 0 || left >= 80) {
            std::memset(dst, 0, w);
            continue;
        }
        int n = left + w > 80 ? 80 - left : w;
        std::memcpy(dst, mem + rowOffset(int16_t(row)) + left, n);
        if (n < w) std::memset(dst + n, 0, w - n);
    }
    return block;
}

void restoreBlock(ScreenBlock& holder) {
    if (!holder) return;
    copyRowsToScreen(blockWord(holder, leftColumnWord), blockWord(holder, topRowWord), holder);
    releaseBlock(holder);
}

void putBlock(int16_t column, int16_t row, const uint8_t* block) {
    copyRowsToScreen(column, row, block);
}

void releaseBlock(ScreenBlock& holder) {
    if (!holder) return;
    heapRelease(holder, blockSizeOf(holder));
    holder = nullptr;
    showFreeMemory();
}

PopupSlotScope::~PopupSlotScope() {
    ScreenBlock open = blocks.popupSlot;
    // A block equal to saved_ belongs to the outer box and must not be released here.
    if (open && open != saved_) heapRelease(open, blockSizeOf(open));
    blocks.popupSlot = saved_;
}

ScreenBlock PopupSlotScope::take() {
    ScreenBlock open = blocks.popupSlot == saved_ ? nullptr : blocks.popupSlot;
    // With the slot put back, the destructor finds nothing to release; the caller now owns the
    // block.
    blocks.popupSlot = saved_;
    return open;
}

void clearBytes(int16_t c1, int16_t r1, int16_t c2, int16_t r2) {
    int left = c1 < c2 ? c1 : c2, right = c1 < c2 ? c2 : c1;
    int top = r1 < r2 ? r1 : r2, bottom = r1 < r2 ? r2 : r1;
    if (left < 0) left = 0;
    if (right > 80) right = 80;
    // The right column is exclusive but the bottom row is inclusive: columns 10 and 20 clear bytes
    // 10 to 19.
    if (left >= right) return;
    uint8_t* mem = screenBytes();
    for (int row = top; row <= bottom; ++row)
        if (rowOnScreen(row)) std::memset(mem + rowOffset(int16_t(row)) + left, 0, right - left);
}

void frameBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    uint8_t* mem = screenBytes();
    auto setBit = [&](int x, int y) {
        if (x >= 0 && x < screenWidth && rowOnScreen(y)) mem[rowOffset(int16_t(y)) + x / 8] |= pixelMask[x & 7];
    };
    // The sides go down in pairs of rows: y1 = 10 and y2 = 20 give five pairs, rows 10 to 19.
    for (int k = 1; k <= (y2 - y1) / 2; ++k) {
        int row = 2 * (y1 / 2) + 2 * (k - 1);
        setBit(x1, row), setBit(x1, row + 1);
        setBit(x2, row), setBit(x2, row + 1);
    }
    for (int y : {int(y1), int(y2)}) {
        if (!rowOnScreen(y)) continue;
        for (int c = x1 / 8; c <= x2 / 8 && c < 80; ++c)
            if (c >= 0) mem[rowOffset(int16_t(y)) + c] = 0xFF;
    }
}

}  // namespace kesto
