// Costs of the shapes, the menus, the window moves and undo.
// Aims: circle of radius 90 and full-screen ellipse under 50 us each; opening and closing a
// menu under 100 us; a window move under 200 us; takeUndoCopy + undo under 50 us.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "input/keys.h"
#include "platform/headless_platform.h"
#include "screen/bitmap.h"
#include "drawing/overlays.h"
#include "drawing/tiles.h"
#include "drawing/undo.h"
#include "input/menu.h"
#include "shell/options.h"
#include "shell/program.h"
#include "screen/circle.h"

namespace kesto {
namespace {

void BM_CircleRadius90(benchmark::State& state) {
    FreshProgram p(true);
    bitmap.plotMode = 128;
    for (auto _ : state) {
        drawCircle(280, 100, 280, 190);  // R = 90, clipped at the bottom
        benchmark::DoNotOptimize(p.screen.display[0]);
    }
}
BENCHMARK(BM_CircleRadius90);

void BM_FullScreenEllipse(benchmark::State& state) {
    FreshProgram p(true);
    bitmap.plotMode = 128;
    for (auto _ : state) {
        drawEllipse(280, 105, 559, 199);
        benchmark::DoNotOptimize(p.screen.display[0]);
    }
}
BENCHMARK(BM_FullScreenEllipse);

void BM_OpenAndCloseTheDrawMenu(benchmark::State& state) {
    FreshProgram p(true);
    setMenuItems({"goo[D]ies", "[A]rc", "[B]ox", "[C]ircle", "[E]rase", "ell[I]pse [AltE]",
                  "[F]ree Draw", "[G]raph", "[H]ome", "[L]ine", "[M]ult. Line", "[O]bject",
                  "[P]aint", "[R]ectangle", "[T]ext", "[U]ndo", "cur[V]e", "[W]rite Font",
                  "[X]fer font", "[Z]oom"});
    for (auto _ : state) {
        p.screen.scriptKeys.push_back(27);
        keys.currentKey = {key::f2, true};
        benchmark::DoNotOptimize(runMenu(0, 18, 20, 1, "DABCEIFGHLMOPRTUVWXZ"));
    }
}
BENCHMARK(BM_OpenAndCloseTheDrawMenu);

void BM_WindowMoveRightAndBack(benchmark::State& state) {
    FreshProgram p(true);
    drawBox(10, 20, 500, 190);
    for (auto _ : state) {
        windowRight();
        windowLeft();
    }
    state.SetItemsProcessed(state.iterations() * 2);  // per move: the time / 2
}
BENCHMARK(BM_WindowMoveRightAndBack);

void BM_UndoCopyAndUndo(benchmark::State& state) {
    FreshProgram p(true);
    for (auto _ : state) {
        takeUndoCopy();
        undo();
    }
}
BENCHMARK(BM_UndoCopyAndUndo);

}  // namespace
}  // namespace kesto

BENCHMARK_MAIN();
