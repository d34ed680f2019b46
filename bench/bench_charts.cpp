// Each chart type of 20 points drawn into the whole screen, as the G command draws it once
// the box (or the circle) is marked: fill, frame, scale and the points. Aim: under 1 ms.
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench_support.h"
#include "files/points_format.h"
#include "graphs/charts.h"
#include "screen/bitmap.h"

namespace kesto {
namespace {

void twentyPoints() {
    for (int i = 0; i < pointCount; ++i)
        pointsTable.points[i] = {int16_t(5 + i % 7), int16_t((i * 37) % 100 - 10)};
}

void chartOnTheWholeScreen(benchmark::State& state) {
    FreshProgram fresh;
    twentyPoints();
    charts.chartType = int16_t(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::memset(fresh.screen.display, 0, displayBytes);
        state.ResumeTiming();
        if (charts.chartType == pieChart)
            pieInCircle(320, 100, 320, 199);  // radius 99: as high as the screen
        else
            chartInBox(0, 0, 639, 199);
        benchmark::DoNotOptimize(fresh.screen.display);
        benchmark::ClobberMemory();
    }
    if (charts.count != pointCount) state.SkipWithError("not every point was drawn");
}
BENCHMARK(chartOnTheWholeScreen)
    ->ArgName("type")
    ->Arg(barChart)
    ->Arg(lineChart)
    ->Arg(dotChart)
    ->Arg(pieChart)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kesto

BENCHMARK_MAIN();
