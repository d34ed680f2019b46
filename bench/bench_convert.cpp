// The conversion's costs: a drawing of 28 tiles made into a PNG (aim: under 5 ms) and a
// 1920 x 1080 photo made into a dithered picture (under 50 ms), both from the file's bytes
// to the output's.
#include <benchmark/benchmark.h>
#include <png.h>

#include <cstring>
#include <vector>

#include "bench_support.h"
#include "convert/conversion.h"
#include "files/drawing_format.h"

namespace kesto {
namespace {

// Fills all 28 tile slots and encodes them once. The blocks own the tile memory and the slots only
// point into it, so the blocks must stay alive and unresized until encodeDrawing returns. Slot 0
// stays null because tiles count from 1.
std::vector<uint8_t> fullDrawing() {
    std::vector<std::vector<uint8_t>> blocks(tileCount + 1);
    TileSlots slots = {};
    for (int t = 1; t <= tileCount; ++t) {
        blocks[t].assign(tileBytes, 0);
        uint8_t* data = blocks[t].data() + blockHeaderBytes;
        for (size_t i = 0; i < tileDataBytes; ++i) {
            // A tile row is 40 bytes wide. The tile number shifts the lines: tile 1 has its first
            // full line at row 16, tile 2 at row 15. The first test that holds wins, so a line
            // across covers a line down.
            const size_t row = i / 40, column = i % 40;
            uint8_t v = 0;
            if ((row + t) % 17 == 0) v = 0xFF;                                    // lines across
            else if (column % 13 == size_t(t) % 13) v = 0x18;                     // lines down
            else if (row % 40 > 20 && column % 30 < 10) v = row % 2 ? 0xAA : 0x55;  // hatching
            data[i] = v;
        }
        slots[t] = blocks[t].data();
    }
    return encodeDrawing(slots, false);
}

// Smooth colour with some grain, as a photo has.
std::vector<uint8_t> photoPng(int w, int h) {
    std::vector<uint8_t> rgb(size_t(w) * h * 3);
    unsigned seed = 1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Unsigned arithmetic wraps, and the seed starts at 1 in each call, so every run
            // converts the same photo. The top four bits give 0 to 15, hence a grain of -8 to 7.
            seed = seed * 1103515245u + 12345u;
            const int grain = int(seed >> 28) - 8;
            uint8_t* p = &rgb[(size_t(y) * w + x) * 3];
            // At x = 0 a grain of -8 would wrap to 248 as a byte, a bright speck in the dark edge;
            // clamping keeps it 0.
            p[0] = uint8_t(std::clamp(x * 255 / w + grain, 0, 255));
            p[1] = uint8_t(std::clamp(y * 255 / h + grain, 0, 255));
            p[2] = uint8_t(std::clamp(((x + y) % 400) * 255 / 400 + grain, 0, 255));
        }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(w);
    image.height = png_uint_32(h);
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // Given a null buffer, libpng only stores the needed size; the second call writes the file.
    // The row stride 0 means tightly packed rows.
    png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr);
    std::vector<uint8_t> png(size);
    png_image_write_to_memory(&image, png.data(), &size, 0, rgb.data(), 0, nullptr);
    png.resize(size);
    png_image_free(&image);
    return png;
}

void BM_DrawingOf28TilesToPng(benchmark::State& state) {
    FreshProgram program;
    const std::vector<uint8_t> drawing = fullDrawing();
    std::vector<uint8_t> out;
    std::string reason;
    for (auto _ : state) {
        if (!convertBytes(FileFormat::drawing, drawing, FileFormat::png, {}, out, reason))
            state.SkipWithError(reason.c_str());
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = double(out.size());
}
BENCHMARK(BM_DrawingOf28TilesToPng)->Unit(benchmark::kMillisecond);

void BM_PhotoToDitheredPicture(benchmark::State& state) {
    FreshProgram program;
    // Made before the loop, so that encoding the photo is not timed.
    const std::vector<uint8_t> png = photoPng(1920, 1080);
    ConvertOptions o;
    o.reduction.dither = o.reductionGiven = true;
    std::vector<uint8_t> out;
    std::string reason;
    for (auto _ : state) {
        if (!convertBytes(FileFormat::png, png, FileFormat::picture, o, out, reason))
            state.SkipWithError(reason.c_str());
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_PhotoToDitheredPicture)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kesto

BENCHMARK_MAIN();
