// Costs of the object commands on an object as large as the drawing area (560 x 189
// pixels, 70 bytes by 189 rows). Aim: the grab, each transform and a drop under 1 ms each.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench_support.h"
#include "input/command_key.h"
#include "objects/object_buffer.h"
#include "objects/object_commands.h"
#include "platform/heap.h"
#include "screen/bitmap.h"

namespace kesto {
namespace {

// A picture with something in every byte, and the grab of the whole drawing area.
struct ObjectBench : FreshProgram {
    std::vector<uint8_t> grabbed;
    ObjectPlacement grabbedPlacement;
    ObjectBench() : FreshProgram(true) {
        for (int i = 0; i < displayBytes; ++i) screen.display[i] = uint8_t(i * 37 + (i >> 7));
        grab();
        const uint8_t* b = objects.objectBlock;
        grabbed.assign(b, b + objectBlockSize(b));
        grabbedPlacement = objects;
    }
    void grab() {
        reader.cursorX = bitmap.clipRect.xMin, reader.cursorY = bitmap.clipRect.yMin;
        appendKeyScript(screen.scriptKeys, "559^M188^P\r");
        grabObject();
    }
    // The grabbed object back in the buffer, as a fresh heap block.
    void restore() {
        releaseObject();
        uint8_t* b = heapAlloc(grabbed.size());
        std::memcpy(b, grabbed.data(), grabbed.size());
        holdObjectBlock(b);
        static_cast<ObjectPlacement&>(objects) = grabbedPlacement;
    }
};

void BM_GrabDrawingArea(benchmark::State& state) {
    ObjectBench p;
    for (auto _ : state) {
        p.grab();
        benchmark::DoNotOptimize(objects.objectBlock);
    }
    if (objects.objectWidth != 559 || objects.objectHeight != 188) state.SkipWithError("no grab");
}
BENCHMARK(BM_GrabDrawingArea)->Unit(benchmark::kMicrosecond);

void BM_DropDrawingArea(benchmark::State& state) {
    ObjectBench p;
    for (auto _ : state) {
        reader.cursorX = bitmap.clipRect.xMin, reader.cursorY = bitmap.clipRect.yMin;
        appendKeyScript(p.screen.scriptKeys, "\r");
        dropObject();
        benchmark::DoNotOptimize(p.screen.display[0]);
    }
}
BENCHMARK(BM_DropDrawingArea)->Unit(benchmark::kMicrosecond);

// Each transform from the grabbed object. The size checks look at the drawing area, so it
// is made large enough for them to pass; the object is put back untimed.
void transformBench(benchmark::State& state, void (*command)()) {
    ObjectBench p;
    bitmap.clipRect = ClipRect{0, 0, 2000, 2000};
    for (auto _ : state) {
        state.PauseTiming();
        p.restore();
        state.ResumeTiming();
        command();
        benchmark::DoNotOptimize(objects.objectBlock);
    }
    if (!p.screen.scriptKeys.empty() || objects.objectBlock == nullptr) state.SkipWithError("refused");
}
BENCHMARK_CAPTURE(transformBench, Reverse, reverseObject)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(transformBench, Rotate, rotateObject)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(transformBench, Expand, expandObject)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(transformBench, Contract, contractObject)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(transformBench, Large, largeObject)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(transformBench, Small, smallObject)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kesto

BENCHMARK_MAIN();
