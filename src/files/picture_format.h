// Screen pictures (.PIC): the 16384 bytes of display memory, either as they stand (the
// normal layout) or as the mark AA 55 AA followed by run pairs (the compressed layout).
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "files/byte_source.h"
#include "platform/platform.h"

namespace kesto {

constexpr size_t pictureBytes = displayBytes;  // 16384, both banks with their unshown tails
constexpr uint8_t pictureMark[3] = {0xAA, 0x55, 0xAA};

// The normal layout: display memory in its own order, 128 records of 128 bytes.
std::vector<uint8_t> encodePictureNormal(const uint8_t display[displayBytes]);
// The compressed layout: the mark, then the run pairs of display memory as one sequence.
// Every pair after the mark is two bytes, so a writer can send them pair by pair.
std::vector<uint8_t> encodePictureCompressed(const uint8_t display[displayBytes]);

// A file starting with AA 55 AA is compressed, whatever else it holds.
bool isCompressedPicture(const uint8_t* bytes, size_t n);

struct PictureReadResult {
    bool compressed = false;
    size_t bytesFilled = 0;  // display bytes written, from offset 0
    bool complete = false;   // all 16384 bytes were written
};

// Reads a picture file's bytes into display memory from offset 0. Bytes the file does
// not reach (a short file) keep what the screen held; bytes beyond what the screen
// takes (an oversized file) are ignored.
PictureReadResult decodePicture(const uint8_t* bytes, size_t n, uint8_t display[displayBytes]);
// The same from a source, taking no more than the picture can use: 16384 bytes, or the
// mark and at most 16384 run pairs.
PictureReadResult readPicture(ByteSource& source, uint8_t display[displayBytes]);

}  // namespace kesto
