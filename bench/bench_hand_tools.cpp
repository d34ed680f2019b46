// Quick view of a full drawing (all 28 tiles, menu bar and status panel shown), from the
// key to the screen put back by Enter: aim under 1 ms. The curve's spline samples for 20
// points (once for x, once for y as the curve does): aim under 20 us.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>

#include "bench_support.h"
#include "screen/bitmap.h"
#include "screen/screen_block.h"
#include "drawing/tiles.h"
#include "tools/quick_view.h"
#include "tools/spline.h"

namespace kesto {
namespace {

void quickViewOfAFullDrawing(benchmark::State& state) {
    FreshProgram fresh;
    HeadlessPlatform& screen = fresh.screen;
    std::vector<uint8_t> shown(screen.display, screen.display + displayBytes);
    for (int s = 1; s <= tileCount; ++s) {
        if (s == 1 || s == 2 || s == 5 || s == 6) continue;  // the shown window
        for (int i = 0; i < displayBytes; ++i) screen.display[i] = uint8_t(i * 7 + s);
        drawing.tiles[s] = copyScreenBlock(0, 0, 39, 99);
    }
    std::memcpy(screen.display, shown.data(), shown.size());
    toggleMenuBar();  // after the tiles, so that the panel shows the memory they leave
    togglePanel();
    for (int y = 20; y < 190; y += 3) std::memset(screen.display + rowOffset(int16_t(y)), 0x5A, 70);
    shown.assign(screen.display, screen.display + displayBytes);
    for (auto _ : state) {
        appendKeyScript(screen.scriptKeys, "\r");
        quickView();
        benchmark::ClobberMemory();
    }
    if (std::memcmp(screen.display, shown.data(), shown.size()) != 0 || !drawing.tiles[28])
        state.SkipWithError("the screen did not come back as it was");
}
BENCHMARK(quickViewOfAFullDrawing)->Unit(benchmark::kMicrosecond);

void splineSamplesOfTwentyPoints(benchmark::State& state) {
    double x[20], y[20], t[20];
    for (int i = 0; i < 20; ++i) {
        x[i] = 20 + 26 * i;
        y[i] = 100 + 80 * std::sin(i * 0.9);
        t[i] = i == 0 ? 0 : t[i - 1] + std::hypot(x[i] - x[i - 1], y[i] - y[i - 1]);
    }
    for (auto _ : state) {
        CurveSamples sx = splineSamples(x, t, 20), sy = splineSamples(y, t, 20);
        benchmark::DoNotOptimize(sx);
        benchmark::DoNotOptimize(sy);
    }
}
BENCHMARK(splineSamplesOfTwentyPoints)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kesto

BENCHMARK_MAIN();
