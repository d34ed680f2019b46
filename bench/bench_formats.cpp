// The file formats' costs: the run pairs of a full screen, encoded and decoded (aim: under
// 100 us each), and the file image of a drawing with all 28 tiles in both layouts (under 5 ms).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "files/drawing_format.h"
#include "files/picture_format.h"
#include "files/run_pairs.h"
#include "platform/heap.h"

namespace kesto {
namespace {

// Something like a drawing: blank stretches, lines and hatched boxes, so runs are mixed.
void fillLikeADrawing(uint8_t* bytes, size_t n, unsigned seed) {
    for (size_t i = 0; i < n; ++i) {
        // Bytes count as 80 to a row, the width of the screen. A tile's rows are 40 bytes, so
        // there one pattern row spans two tile rows.
        size_t row = i / 80, column = i % 80;
        uint8_t v = 0;
        // The seed shifts the lines: with seed 3 the first full row is 14, and the vertical lines
        // stand in byte columns 3, 16, 29 and so on. Full rows are tested first and so cross the
        // others unbroken.
        if ((row + seed) % 17 == 0) v = 0xFF;                           // horizontal lines
        else if (column % 13 == seed % 13) v = 0x18;                    // vertical lines
        else if (row % 40 > 20 && column % 30 < 10) v = row % 2 ? 0xAA : 0x55;  // hatching
        bytes[i] = v;
    }
}

void BM_EncodeScreenRunPairs(benchmark::State& state) {
    static uint8_t display[displayBytes];
    fillLikeADrawing(display, displayBytes, 3);
    std::vector<uint8_t> out;
    // Room for the worst case, one pair of two bytes for each screen byte. Since clear() keeps the
    // capacity, the timed rounds do not allocate.
    out.reserve(2 * displayBytes);
    for (auto _ : state) {
        out.clear();
        appendRunPairs(out, display, displayBytes);
        benchmark::DoNotOptimize(out.data());
    }
    // The pair count of the last round shows how well the pattern packs; 16384 would mean no runs
    // at all.
    state.counters["pairs"] = double(out.size() / 2);
}
BENCHMARK(BM_EncodeScreenRunPairs)->Unit(benchmark::kMicrosecond);

void BM_DecodeScreenRunPairs(benchmark::State& state) {
    static uint8_t display[displayBytes];
    fillLikeADrawing(display, displayBytes, 3);
    std::vector<uint8_t> pairs;
    appendRunPairs(pairs, display, displayBytes);
    for (auto _ : state) {
        // Decodes over the very bytes the pairs were made from, so each round should leave the
        // display unchanged and the input stays the same.
        RunPairsRead r = decodeRunPairs(pairs.data(), pairs.size(), display, displayBytes);
        benchmark::DoNotOptimize(r);
        // Makes the compiler treat the display as read here, so the decoder's writes cannot be
        // dropped as unused.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DecodeScreenRunPairs)->Unit(benchmark::kMicrosecond);

// The worst case for both: no two neighbouring bytes alike, 16384 pairs.
void BM_EncodeScreenRunPairsNoRuns(benchmark::State& state) {
    static uint8_t display[displayBytes];
    // The value wraps from 255 to 0, which still differs from its neighbour, so every run has
    // length 1.
    for (int i = 0; i < displayBytes; ++i) display[i] = uint8_t(i);
    std::vector<uint8_t> out;
    out.reserve(2 * displayBytes);
    for (auto _ : state) {
        out.clear();
        appendRunPairs(out, display, displayBytes);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_EncodeScreenRunPairsNoRuns)->Unit(benchmark::kMicrosecond);

void BM_DecodeScreenRunPairsNoRuns(benchmark::State& state) {
    static uint8_t display[displayBytes];
    for (int i = 0; i < displayBytes; ++i) display[i] = uint8_t(i);
    std::vector<uint8_t> pairs;
    appendRunPairs(pairs, display, displayBytes);
    for (auto _ : state) {
        RunPairsRead r = decodeRunPairs(pairs.data(), pairs.size(), display, displayBytes);
        benchmark::DoNotOptimize(r);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DecodeScreenRunPairsNoRuns)->Unit(benchmark::kMicrosecond);

void BM_BuildFullDrawingImage(benchmark::State& state) {
    bool compressed = state.range(0) != 0;
    // The library may call this function several times to settle the iteration count, so each call
    // sets up the heap anew before taking its 28 tiles.
    heapInit(defaultHeapKB * 1024);
    TileSlots slots = {};
    for (int t = 1; t <= tileCount; ++t) {
        slots[t] = heapAlloc(tileBytes);
        // Only the header is cleared here, as the fill below writes all the data bytes. The tile
        // number as seed gives neighbouring tiles different patterns.
        std::memset(slots[t], 0, blockHeaderBytes);
        fillLikeADrawing(slots[t] + blockHeaderBytes, tileDataBytes, unsigned(t));
    }
    size_t bytes = 0;
    for (auto _ : state) {
        // The vector is created and freed in each round, so its allocation is part of the measured
        // time.
        std::vector<uint8_t> file = encodeDrawing(slots, compressed);
        bytes = file.size();
        benchmark::DoNotOptimize(file.data());
    }
    state.counters["file bytes"] = double(bytes);
    state.SetLabel(compressed ? "compressed" : "normal");
}
BENCHMARK(BM_BuildFullDrawingImage)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ReadFullDrawingImage(benchmark::State& state) {
    bool compressed = state.range(0) != 0;
    heapInit(defaultHeapKB * 1024);
    TileSlots slots = {};
    for (int t = 1; t <= tileCount; ++t) {
        slots[t] = heapAlloc(tileBytes);
        std::memset(slots[t], 0, blockHeaderBytes);
        fillLikeADrawing(slots[t] + blockHeaderBytes, tileDataBytes, unsigned(t));
    }
    // The layout under test is chosen here, once and untimed; the loop passes only the bytes and
    // their size to the decoder.
    std::vector<uint8_t> file = encodeDrawing(slots, compressed);
    TileSlots loaded = {};
    for (auto _ : state) {
        DrawingReadResult r = decodeDrawing(file.data(), file.size(), loaded);
        benchmark::DoNotOptimize(r);
    }
    state.SetLabel(compressed ? "compressed" : "normal");
}
BENCHMARK(BM_ReadFullDrawingImage)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kesto

BENCHMARK_MAIN();
