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
void heapRelease(uint8_t* block, size_t bytes);  // merges with free neighbours
size_t largestFreeBlock();
size_t heapFreeTotal();
size_t heapSize();
bool heapOwns(const uint8_t* p);

}  // namespace kesto
