// Images outside display memory: one-bit pictures (one byte a pixel, 1 = set) and grey
// images (one byte a pixel, 0 black .. 255 white) read from other programs' files.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kesto {

struct OneBitImage {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // row after row; 1 = set

    OneBitImage() = default;
    OneBitImage(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h), 0) {}
    uint8_t& at(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    uint8_t at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

struct GreyImage {
    int width = 0, height = 0;
    std::vector<uint8_t> grey;  // row after row; 0 black .. 255 white
};

}  // namespace kesto
