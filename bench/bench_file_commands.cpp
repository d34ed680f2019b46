// Saving and loading a drawing of all 28 tiles through the File commands, with the real
// files of a scratch folder (aim: under 5 ms each, both layouts).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "bench_support.h"
#include "files/file_commands.h"
#include "platform/heap.h"
#include "screen/bitmap.h"
#include "drawing/tiles.h"

namespace kesto {
namespace {

void saveAndLoadDrawing(benchmark::State& state) {
    ScratchFolder folder;
    FreshProgram fresh(true);
    options.heapKB = 400;
    std::filesystem::create_directory("DWG");
    fillTheDrawing();
    bool compressed = state.range(0) == 1;
    fileCommands.compressionChoice = compressed ? 1 : 2;
    const char* keys = "^SDWG\\ALL\r";
    bool first = true;
    for (auto _ : state) {
        appendKeyScript(fresh.screen.scriptKeys, std::string(keys) + (first ? "" : "y"));
        first = false;
        saveDrawing();
        appendKeyScript(fresh.screen.scriptKeys, keys);
        retrieveDrawing();
    }
    state.SetLabel(compressed ? "compressed, save + load" : "normal, save + load");
}
BENCHMARK(saveAndLoadDrawing)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kesto

BENCHMARK_MAIN();
