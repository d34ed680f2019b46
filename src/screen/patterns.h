// The ten 8x8 fill patterns and the one in use.
#pragma once
#include <cstdint>

namespace kesto {

using FillPattern = uint8_t[8];

constexpr int patternCount = 10;
inline uint8_t patternTable[patternCount][8] = {};
inline int16_t currentPattern = 1;  // 1..10

void resetPatterns();
inline const uint8_t* pattern(int number) { return patternTable[number - 1]; }

}  // namespace kesto
