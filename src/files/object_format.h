// Object files (.OBJ): the object block as held, padded with zeros to whole 128-byte
// records (at least one). On reading, the size word becomes the length of the block the
// file is read into: the file's length in whole records.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kesto {

constexpr size_t objectRecordBytes = 128;

// The file of a block: ceil(size / 128) records, at least one.
std::vector<uint8_t> encodeObject(const uint8_t* block);

enum class ObjectFileStatus {
    usable,
    damaged,   // under 10 bytes, left < 0, right < left, or a negative row
    tooLarge,  // its block would pass what a size word can hold
};
ObjectFileStatus checkObjectFile(const uint8_t* bytes, size_t n);

// The block a file of n bytes is read into: its length in whole records.
size_t objectBlockLength(size_t n);

// Copies a usable file into a block of objectBlockLength(n) bytes, zero after the file,
// and sets the size word to that length.
void decodeObject(const uint8_t* bytes, size_t n, uint8_t* block);

}  // namespace kesto
