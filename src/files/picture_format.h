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

// The longest file a picture can use: the mark and a pair for every byte.
constexpr size_t pictureFileLimit = sizeof pictureMark + 2 * pictureBytes;

// A file starting with AA 55 AA is compressed, with one exception: a normal picture can
// start so too (a dithered photo may), so a file of exactly 16384 bytes is compressed
// only when its run pairs, all of them, make exactly the 16384 bytes of a screen.
bool isCompressedPicture(const uint8_t* bytes, size_t n);

struct PictureReadResult {
    bool compressed = false;
    size_t bytesFilled = 0;  // display bytes the file holds, from offset 0
    bool complete = false;   // it holds all 16384
};

// Reads a picture file's bytes into display memory from offset 0. A compressed picture
// that ends early leaves the bytes it does not reach as the screen held them; a normal
// one that ends early is damaged and changes nothing. Bytes beyond what the screen takes
// (an oversized file) are ignored.
PictureReadResult decodePicture(const uint8_t* bytes, size_t n, uint8_t display[displayBytes]);
// The same from a source: the whole file is read first, as far as a picture can use it.
PictureReadResult readPicture(ByteSource& source, uint8_t display[displayBytes]);

}  // namespace kesto
