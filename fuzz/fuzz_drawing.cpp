// Any file read as a drawing loads well-formed tiles only where the header marks them,
// never leaks heap, and what it gave survives being written in both layouts and read again.
#include <cstdlib>
#include <cstring>

#include "files/drawing_format.h"
#include "platform/heap.h"

using namespace kesto;

static void check(bool ok) {
    if (!ok) std::abort();
}

static uint16_t word(const uint8_t* p, int i) { return uint16_t(p[2 * i] | (p[2 * i + 1] << 8)); }

static bool marked(const uint8_t* header, int t) {
    const uint8_t* e = header + 4 * (t - 1);
    return (e[0] | e[1] | e[2] | e[3]) != 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An odd length gets a heap too small for every tile, so running out is tried too.
    size_t arena = size % 2 ? 40 * 1024 : 400 * 1024;
    heapInit(arena);
    TileSlots slots = {};
    DrawingReadResult r = decodeDrawing(data, size, slots);

    int present = 0;
    for (int t = 1; t <= tileCount; ++t) {
        if (!slots[t]) continue;
        ++present;
        check(size >= drawingHeaderBytes && marked(data, t));
        const uint16_t bounds[5] = {0, 0, 39, 99, uint16_t(tileBytes)};
        for (int i = 0; i < 5; ++i) check(word(slots[t], i) == bounds[i]);
    }
    check(present == r.tilesLoaded);
    bool stopped = r.status == DrawingReadStatus::DataEnded ||
                   r.status == DrawingReadStatus::OutOfMemory;
    check(stopped == (r.stoppedAt != 0));
    check((r.status == DrawingReadStatus::HeaderShort) == (size < drawingHeaderBytes));
    check(!stopped || marked(data, r.stoppedAt));
    check(heapFreeTotal() == arena - size_t(present) * tileBytes);

    for (bool compressed : {false, true}) {
        auto file = encodeDrawing(slots, compressed);
        TileSlots again = {};
        DrawingReadResult back = decodeDrawing(file.data(), file.size(), again);
        if (back.status == DrawingReadStatus::OutOfMemory) {
            releaseTileSlots(again);
            continue;
        }
        check(back.status == DrawingReadStatus::Complete && back.compressed == compressed);
        for (int t = 1; t <= tileCount; ++t) {
            check(!slots[t] == !again[t]);
            if (slots[t])
                check(std::memcmp(slots[t] + blockHeaderBytes, again[t] + blockHeaderBytes,
                                  tileDataBytes) == 0);
        }
        releaseTileSlots(again);
    }
    releaseTileSlots(slots);
    check(heapFreeTotal() == arena && largestFreeBlock() == arena);
    return 0;
}
