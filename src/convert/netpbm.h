// Netpbm bitmaps: P4 (packed) written, P4 and P1 (plain text) read. In the image a set
// pixel is bright, as on the screen, so it is a white (0) bit of the bitmap.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/image_read.h"
#include "screen/images.h"

namespace kesto {

std::vector<uint8_t> encodePbm(const OneBitImage& image);
ImageRead decodePbm(const uint8_t* data, size_t size, OneBitImage& image, std::string& error);

}  // namespace kesto
