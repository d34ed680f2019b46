#include "platform/heap.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

namespace kesto {

namespace {

struct FreeBlock {
    size_t offset;
    size_t size;
};

// Zeroed by calloc: a large arena comes as untouched zero pages, so a run that uses little
// of it (a conversion, a short script) pays only for what it uses.
struct Arena {
    std::unique_ptr<uint8_t, decltype(&std::free)> bytes{nullptr, &std::free};
    size_t length = 0;
    uint8_t* data() const { return bytes.get(); }
    size_t size() const { return length; }
    bool empty() const { return length == 0; }
    void assign(size_t n) {
        bytes.reset(n ? static_cast<uint8_t*>(std::calloc(n, 1)) : nullptr);
        length = bytes ? n : 0;
    }
};

struct Heap {
    Arena arena;
    std::vector<FreeBlock> freeList;     // sorted by offset, never two adjacent
    std::map<size_t, size_t> allocated;  // offset -> size of every live block
    bool ready = false;
};

Heap heap;

// The heap exists from the start, so a block can be taken before start-up sets its size.
Heap& theHeap() {
    if (!heap.ready) heapInit(defaultHeapKB * 1024);
    return heap;
}

}  // namespace

void heapInit(size_t bytes) {
    heap.arena.assign(bytes);
    heap.freeList.clear();
    if (heap.arena.size() > 0) heap.freeList.push_back({0, heap.arena.size()});
    heap.allocated.clear();
    heap.ready = true;
}

uint8_t* heapAlloc(size_t bytes) {
    Heap& h = theHeap();
    if (bytes == 0) return nullptr;
    for (size_t i = 0; i < h.freeList.size(); ++i) {
        FreeBlock& hole = h.freeList[i];
        if (hole.size < bytes) continue;
        size_t offset = hole.offset;
        if (hole.size == bytes) {
            h.freeList.erase(h.freeList.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            hole.offset += bytes;
            hole.size -= bytes;
        }
        h.allocated[offset] = bytes;
        return h.arena.data() + offset;
    }
    return nullptr;
}

void heapRelease(uint8_t* block, size_t bytes) {
    Heap& h = theHeap();
    if (!heapOwns(block) || bytes == 0) return;
    size_t offset = static_cast<size_t>(block - h.arena.data());
    // Only a live block released with its own size goes back: a stray pointer, a
    // second release or a wrong size leaves the arena as it is.
    auto live = h.allocated.find(offset);
    if (live == h.allocated.end()) return;
    if (live->second != bytes) {
#ifndef NDEBUG
        std::fprintf(stderr, "heap: block at %zu of %zu bytes released as %zu bytes\n", offset,
                     live->second, bytes);
        std::abort();
#endif
        return;
    }
    h.allocated.erase(live);

    auto next = std::lower_bound(h.freeList.begin(), h.freeList.end(), offset,
                                 [](const FreeBlock& b, size_t off) { return b.offset < off; });
    bool joinsPrevious = next != h.freeList.begin() &&
                         std::prev(next)->offset + std::prev(next)->size == offset;
    bool joinsNext = next != h.freeList.end() && offset + bytes == next->offset;
    if (joinsPrevious && joinsNext) {
        std::prev(next)->size += bytes + next->size;
        h.freeList.erase(next);
    } else if (joinsPrevious) {
        std::prev(next)->size += bytes;
    } else if (joinsNext) {
        next->offset = offset;
        next->size += bytes;
    } else {
        h.freeList.insert(next, {offset, bytes});
    }
}

size_t largestFreeBlock() {
    size_t largest = 0;
    for (const FreeBlock& b : theHeap().freeList) largest = std::max(largest, b.size);
    return largest;
}

size_t heapFreeTotal() {
    size_t total = 0;
    for (const FreeBlock& b : theHeap().freeList) total += b.size;
    return total;
}

size_t heapSize() { return theHeap().arena.size(); }

size_t heapLiveBlocks() { return theHeap().allocated.size(); }

bool heapOwns(const uint8_t* p) {
    const Heap& h = theHeap();
    if (p == nullptr || h.arena.empty()) return false;
    // Compare as addresses: relational operators on unrelated pointers are unspecified.
    auto address = reinterpret_cast<uintptr_t>(p);
    auto start = reinterpret_cast<uintptr_t>(h.arena.data());
    return address >= start && address < start + h.arena.size();
}

}  // namespace kesto
