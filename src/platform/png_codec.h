// PNG images in memory: one-bit images with a two-colour palette out, any PNG in as grey.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/image_read.h"

namespace kesto {

// pixels: width x height bytes, 0 or 1; palette: 0xRRGGBB of index 0 and index 1. A note,
// when given, goes into a text chunk with the keyword pngNoteKeyword, so that what the
// pixels cannot say (a font's spacing, an object's placement) travels with the image.
bool encodeOneBitPng(int width, int height, const uint8_t* pixels, const uint32_t palette[2],
                     std::vector<uint8_t>& png, std::string& error, const std::string& note = {});

// The same from rows packed eight pixels to a byte, leftmost in the top bit, each row
// written rowRepeat times.
bool encodePackedOneBitPng(int width, int height, const uint8_t* packed, int rowRepeat,
                           const uint32_t palette[2], std::vector<uint8_t>& png, std::string& error,
                           const std::string& note = {});
// pixels: width x height bytes, set where not 0.
void packOneBitRows(int width, int height, const uint8_t* pixels, std::vector<uint8_t>& packed);

constexpr const char* pngNoteKeyword = "Kesto2";
// The text of the note chunk, or empty when the image has none.
std::string pngNote(const uint8_t* data, size_t size);

// Any PNG as grey levels (0 black .. 255 white) by luminance, transparency over white.
// Images of more than maxPixels pixels are refused.
// twoColours, when given, says whether the image is drawn in two colours (a palette of
// two entries, or one-bit grey), so that a caller can tell its colours apart by rank.
constexpr size_t pngMaxPixels = size_t(1) << 26;  // 8192 x 8192
// Reading row by row, for images too large to hold: the header first, then the pixels as
// runs of grey levels (row y, n pixels at x0, x0 + dx, ...: an interlaced image comes in
// its seven passes). Only one row is held.
struct PngHeader {
    int width = 0, height = 0;
    bool twoColours = false;
};
ImageRead readPngHeader(const uint8_t* data, size_t size, PngHeader& header, std::string& error);
using PngGreyRuns = std::function<void(int y, int x0, int dx, const uint8_t* grey, int n)>;
ImageRead readPngGreyRuns(const uint8_t* data, size_t size, const PngGreyRuns& take, std::string& error);
ImageRead decodePngGrey(const uint8_t* data, size_t size, int& width, int& height,
                   std::vector<uint8_t>& grey, std::string& error, bool* twoColours = nullptr);

}  // namespace kesto
