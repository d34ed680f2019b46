// Printing to a file of a scratch folder: the whole drawing (seven rows of tiles) at the
// densest resolution of each engine (aim: under 20 ms), and a GEM screen print, which
// polls for a stop after every byte (aim: under 100 ms).
#include <benchmark/benchmark.h>

#include <string>

#include "bench_support.h"
#include "print/print_commands.h"
#include "print/printer_codes.h"
#include "screen/bitmap.h"
#include "drawing/tiles.h"
#include "drawing/config.h"

namespace kesto {
namespace {

void choose(int type, int resolution) {
    config.printerType = int16_t(type);
    config.printerResolution = int16_t(resolution);
    setControlStrings(type, resolution);
}

// Types 1..9 with their densest resolution.
constexpr int densest[10] = {0, 4, 4, 4, 4, 4, 1, 4, 4, 3};

void printWholeDrawing(benchmark::State& state) {
    ScratchFolder folder;
    FreshProgram fresh(true);
    fillTheDrawing();
    const int type = int(state.range(0));
    choose(type, densest[type]);
    bool first = true;
    for (auto _ : state) {
        // The answer Y allows the file of the last round to be replaced.
        appendKeyScript(fresh.screen.scriptKeys, first ? "OUT.PRN\r" : "OUT.PRN\rY");
        first = false;
        runDrawingPrint(config.printerResolution);
    }
    state.SetLabel(std::string(printerKind(type).menuText) + " " +
                   printerKind(type).resolutionTexts[densest[type] - 1]);
}
BENCHMARK(printWholeDrawing)->DenseRange(1, 9)->Unit(benchmark::kMillisecond);

void printGemScreen(benchmark::State& state) {
    ScratchFolder folder;
    FreshProgram fresh(true);
    fillTheDrawing();
    choose(8, 1);
    bool first = true;
    for (auto _ : state) {
        appendKeyScript(fresh.screen.scriptKeys, first ? "OUT.IMG\r" : "OUT.IMG\rY");
        first = false;
        runScreenPrint(1, true);
    }
}
BENCHMARK(printGemScreen)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kesto

BENCHMARK_MAIN();
