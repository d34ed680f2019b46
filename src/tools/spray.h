// The spray can: bursts of dots in the current pattern around the cursor, from a
// generator that starts from the same seed in every run.
#pragma once
#include <cstdint>

namespace kesto {

struct SprayState {
    uint32_t randSeed = 0;  // never taken from the clock: the same keys give the same dots
};
inline SprayState spray;

// Advances the seed; (seed div 65536) mod n, or 0 for n = 0.
uint16_t randomBelow(uint16_t n);

// Y sprays a burst of gridStep + 1 dots in a band gridStep wide around the cursor column,
// in the gridStep div 2 rows just above the cursor row; each further J sprays another,
// any other key ends it and is left in currentKey.
void sprayTool();

}  // namespace kesto
