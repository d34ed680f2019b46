// Zoom and the user font (aims: opening zoom, one edit and closing it below 1 ms; writing
// 80 glyphs of 32 x 32 with Write font below 1 ms).
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "bench_support.h"
#include "fonts/font_commands.h"
#include "fonts/font_record.h"
#include "input/command_key.h"
#include "screen/bitmap.h"
#include "tools/zoom.h"

namespace kesto {
namespace {

void zoomEditAndClose(benchmark::State& state) {
    FreshProgram fresh(true);
    for (int y = 20; y < 200; y += 5) drawLine(0, int16_t(y), 559, int16_t(199 - y / 2));
    for (auto _ : state) {
        appendKeyScript(fresh.screen.scriptKeys, "^R\r");  // Ins, then Enter
        zoom();
    }
    state.SetLabel("Z, Ins, Enter");
}
BENCHMARK(zoomEditAndClose)->Unit(benchmark::kMicrosecond);

void writeEightyGlyphs(benchmark::State& state) {
    FreshProgram fresh(true);
    // 32 x 32 glyphs of A..Z, each a different pattern of bits.
    for (size_t i = 0; i < 26 * 128; ++i) userFont.glyphs[i] = uint8_t(i * 37 + 11);
    std::string typed;
    for (int i = 0; i < 80; ++i) typed += char('A' + i % 26);
    typed += '\r';
    for (auto _ : state) {
        reader.cursorX = 0, reader.cursorY = 11;
        appendKeyScript(fresh.screen.scriptKeys, typed);
        writeFont();
    }
    state.SetLabel("W, 80 characters, Enter");
}
BENCHMARK(writeEightyGlyphs)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kesto

BENCHMARK_MAIN();
