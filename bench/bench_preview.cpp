// Previewing a whole-drawing print (seven rows of tiles) of each engine at its densest
// resolution: the stream is printed to a file once, then decoded each round.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench_support.h"
#include "print/print_commands.h"
#include "print/print_preview.h"
#include "print/printer_codes.h"
#include "screen/bitmap.h"
#include "drawing/tiles.h"
#include "drawing/config.h"

namespace kesto {
namespace {

// Indexed by printer type. Types start at 1, so entry 0 is a filler, and resolutions count from 1
// too.
constexpr int densest[10] = {0, 4, 4, 4, 4, 4, 1, 4, 4, 3};

// The folder is declared first and so is destroyed last, after the stream that reads from it is
// closed; the bytes outlive it in the returned vector.
std::vector<uint8_t> printedDrawing(int type) {
    ScratchFolder folder;
    FreshProgram fresh(true);
    fillTheDrawing();
    config.printerType = int16_t(type);
    config.printerResolution = int16_t(densest[type]);
    setControlStrings(type, densest[type]);
    // The file name must be queued before the print asks for it. No answer about replacing a file
    // follows, because the folder is new.
    appendKeyScript(fresh.screen.scriptKeys, "OUT.PRN\r");
    runDrawingPrint(config.printerResolution);
    std::ifstream in("OUT.PRN", std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void previewWholeDrawing(benchmark::State& state) {
    const int type = int(state.range(0));
    const std::vector<uint8_t> stream = printedDrawing(type);
    OneBitImage page;
    std::string error;
    for (auto _ : state) {
        // Type and resolution must match those the stream was printed with.
        if (!previewPrinterStream(type, densest[type], stream.data(), stream.size(), page, error))
            state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(page.pixels.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(stream.size()));
    // Built after the loop, since the page has its size only once a stream is decoded.
    state.SetLabel(std::string(printerKind(type).menuText) + " " + std::to_string(page.width) + "x" +
                   std::to_string(page.height));
}
BENCHMARK(previewWholeDrawing)->DenseRange(1, 9)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kesto

BENCHMARK_MAIN();
