// The program's heap: one fixed arena, first-fit allocation, release with merging.
// Screen blocks, drawing.tiles and the object live here with their byte layouts, so "Out of memory"
// and the panel's free-memory read-out follow from the arena's size (--heap).
#pragma once
#include <cstddef>
#include <cstdint>

namespace kesto {

constexpr size_t defaultHeapKB = 400;

void heapInit(size_t bytes);            // a fresh, empty arena of that size
uint8_t* heapAlloc(size_t bytes);       // first fit; nullptr when no free block is large enough
// Merges with free neighbours. A stray pointer or a second release leaves the arena alone;
// a live block released with another size than it was taken with is a fault of the caller,
// which stops a debug build at once (a release build leaves the arena alone).
void heapRelease(uint8_t* block, size_t bytes);
size_t largestFreeBlock();
size_t heapFreeTotal();
size_t heapSize();
bool heapOwns(const uint8_t* p);
size_t heapLiveBlocks();  // blocks taken and not yet released

}  // namespace kesto
