// PNG images in memory: one-bit images with a two-colour palette out, any PNG in as grey.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kesto {

// pixels: width x height bytes, 0 or 1; palette: 0xRRGGBB of index 0 and index 1.
bool encodeOneBitPng(int width, int height, const uint8_t* pixels, const uint32_t palette[2],
                     std::vector<uint8_t>& png, std::string& error);

// Any PNG as grey levels (0 black .. 255 white) by luminance, transparency over white.
// Images of more than maxPixels pixels are refused.
constexpr size_t pngMaxPixels = size_t(1) << 26;
bool decodePngGrey(const uint8_t* data, size_t size, int& width, int& height,
                   std::vector<uint8_t>& grey, std::string& error);

}  // namespace kesto
