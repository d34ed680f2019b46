// The GEM bit-image file (monochrome): the header and scan-line records the GEM print
// engine writes, and a reader of every record kind other programs write.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/image_read.h"
#include "screen/images.h"

namespace kesto {

constexpr int gemHeaderBytes = 16;

// The 16-byte header: version 1, eight header words, one plane, pattern length 2, the
// pixel size (four bytes, two big-endian words in micrometres), width and line count.
void appendGemHeader(std::vector<uint8_t>& out, const uint8_t pixelSize[4], int width, int lines);
void setGemLineCount(std::vector<uint8_t>& file, int lines);
// One scan line of n bytes as bit-string records (80h, count, bytes), 255 bytes at most
// to a record.
void appendGemLine(std::vector<uint8_t>& out, const uint8_t* bytes, int n);

// A whole file for the image with the pixel size of the given GEM dot size (1..4, the
// Print menu's "tiny" to "huge"), as the print engine writes it. Widths and heights past
// 65535 (the header's limit) are cut.
std::vector<uint8_t> encodeGemImage(const OneBitImage& image, int dotSize = 1);

// Reads vertical replications, solid runs, pattern runs and bit strings; one plane only.
// A file that ends early gives the lines it has; false with a reason when nothing reads.
ImageRead decodeGemImage(const uint8_t* data, size_t size, OneBitImage& image, std::string& error);

}  // namespace kesto
