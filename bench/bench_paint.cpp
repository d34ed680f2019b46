// Paint of the whole clear drawing area (menu bar and status panel shown) with the solid
// pattern, the command as the P key runs it. Aim: under 2 ms.
#include <benchmark/benchmark.h>

#include <cstring>

#include "input/command_key.h"
#include "screen/patterns.h"
#include "bench_support.h"
#include "platform/headless_platform.h"
#include "screen/bitmap.h"
#include "shell/options.h"
#include "shell/program.h"
#include "tools/paint.h"

namespace kesto {
namespace {

void paintClearDrawingArea(benchmark::State& state) {
    FreshProgram fresh;
    HeadlessPlatform& screen = fresh.screen;
    setClipRect(0, 11, 559, 199);
    patterns.currentPattern = 1;
    for (auto _ : state) {
        state.PauseTiming();
        std::memset(screen.display, 0, displayBytes);
        reader.cursorX = 280;
        reader.cursorY = 105;
        state.ResumeTiming();
        paintTool();
        benchmark::DoNotOptimize(screen.display);
        benchmark::ClobberMemory();
    }
    if (!(screen.display[rowOffset(199) + 69] == 0xFF && screen.display[rowOffset(10)] == 0))
        state.SkipWithError("the drawing area was not filled as expected");
}
BENCHMARK(paintClearDrawingArea)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kesto

BENCHMARK_MAIN();
