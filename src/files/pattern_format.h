// Fill pattern files (.PAT): the ten 8-byte patterns in order 1 to 10, each top row
// first, 80 bytes in all.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "screen/patterns.h"

namespace kesto {

constexpr size_t patternFileBytes = patternCount * 8;  // 80

std::array<uint8_t, patternFileBytes> encodePatterns(const uint8_t table[patternCount][8]);

// Reads the file's first 80 bytes over the table; a shorter file replaces only the
// bytes it has, the rest of the table stays. Returns the number of bytes taken.
size_t decodePatterns(const uint8_t* bytes, size_t n, uint8_t table[patternCount][8]);

}  // namespace kesto
