/*
 * Copies the fill patterns between their table and the bytes of a file, without checking the
 * contents.
 */
#include "files/pattern_format.h"

#include <cstring>

namespace kesto {

std::array<uint8_t, patternFileBytes> encodePatterns(const uint8_t table[patternCount][8]) {
    std::array<uint8_t, patternFileBytes> out{};
    std::memcpy(out.data(), table, patternFileBytes);
    return out;
}

size_t decodePatterns(const uint8_t* bytes, size_t n, uint8_t table[patternCount][8]) {
    size_t taken = n < patternFileBytes ? n : patternFileBytes;
    // An empty file may come with a null pointer, which memcpy must not get.
    if (taken > 0) std::memcpy(table, bytes, taken);
    return taken;
}

}  // namespace kesto
