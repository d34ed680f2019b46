// 16-bit words stored low byte first, as every file, block and record of the program keeps them.
#pragma once
#include <cstdint>

namespace kesto {

inline uint16_t wordAt(const uint8_t* at) { return uint16_t(at[0] | (at[1] << 8)); }

inline void putWord(uint8_t* at, uint16_t value) {
    at[0] = uint8_t(value);
    at[1] = uint8_t(value >> 8);
}

}  // namespace kesto
