// Playing back a macro of 10 000 keys headless, boxes, lines and pointer motions drawn
// through the command loop from a real file (aim: under 50 ms).
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "bench_support.h"
#include "input/macros.h"
#include "platform/dosfile.h"
#include "shell/command_loop.h"

namespace kesto {
namespace {

// Ten keys: a box of five moves, a played pointer motion, a line of one move.
const std::string tenKeys = "b^M^M^P^P\r^~    1\r\n    1\r\nL^K\r";

void playTenThousandKeys(benchmark::State& state) {
    ScratchFolder folder;
    {
        std::ofstream out("PLAY.MAC", std::ios::binary);
        for (int i = 0; i < 1000; ++i) out << tenKeys;
    }
    for (auto _ : state) {
        FreshProgram fresh(true);
        DosFile file;
        if (dosOpenRead(file, "PLAY.MAC") != dosOk) state.SkipWithError("no macro file");
        startMacroPlayback(file);
        try {
            commandLoop();
        } catch (ScriptEnded&) {
        }
        benchmark::DoNotOptimize(fresh.screen.display[0]);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(playTenThousandKeys)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kesto

BENCHMARK_MAIN();
