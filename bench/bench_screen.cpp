// The spine's costs: a full-screen pattern fill (aim: under 20 us), saving and restoring
// the whole screen as a block (under 20 us), and start to the title screen (under 100 ms).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "input/boxes.h"
#include "bench_support.h"
#include "platform/headless_platform.h"
#include "platform/heap.h"
#include "screen/bit_transfer.h"
#include "screen/bitmap.h"
#include "screen/screen_block.h"
#include "shell/options.h"
#include "shell/program.h"

extern char** environ;

namespace kesto {
namespace {

void patternFillFullScreen(benchmark::State& state) {
    FreshProgram fresh;
    const uint8_t pattern[8] = {0x55, 0xAA, 0x55, 0xAA, 0x11, 0x22, 0x44, 0x88};
    for (auto _ : state) {
        fillWithPattern(0, 0, screenWidth, screenHeight, pattern);
        benchmark::DoNotOptimize(fresh.screen.display);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(patternFillFullScreen)->Unit(benchmark::kMicrosecond);

void saveAndRestoreFullScreen(benchmark::State& state) {
    FreshProgram fresh;
    for (int i = 0; i < displayBytes; ++i) fresh.screen.display[i] = uint8_t(i * 7);
    for (auto _ : state) {
        ScreenBlock block = saveBlock(0, 0, 79, 199);
        if (!block) {
            state.SkipWithError("the whole screen did not fit the heap");
            break;
        }
        restoreBlock(block);
        benchmark::DoNotOptimize(fresh.screen.display);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(saveAndRestoreFullScreen)->Unit(benchmark::kMicrosecond);

// Start to the title screen in-process: the empty script ends the run where the title
// screen waits for its key.
void startToTitleInProcess(benchmark::State& state) {
    ScratchFolder folder;
    Options o;
    o.headless = true;
    for (auto _ : state) {
        HeadlessPlatform screen;
        int code = runProgram(screen, o);
        if (code != 0) {
            state.SkipWithError("the program did not end cleanly");
            break;
        }
        benchmark::DoNotOptimize(screen.textCells);
    }
}
BENCHMARK(startToTitleInProcess)->Unit(benchmark::kMillisecond);

// The same from the outside: kesto2 --headless with an empty key script, process start
// to exit.
void startToTitleProcess(benchmark::State& state) {
    ScratchFolder folder;
    std::ofstream("empty.keys").close();
    std::string program = KESTO2_PATH;
    char arg0[] = "kesto2", arg1[] = "--headless", arg2[] = "--keys=empty.keys";
    char* argv[] = {arg0, arg1, arg2, nullptr};
    for (auto _ : state) {
        pid_t pid;
        if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
            state.SkipWithError("cannot start kesto2");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("kesto2 did not end cleanly");
            break;
        }
    }
}
BENCHMARK(startToTitleProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace kesto

BENCHMARK_MAIN();
