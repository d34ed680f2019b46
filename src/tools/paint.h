// Paint: a scan-line seed fill of the clear area around the cursor with the current pattern.
#pragma once
#include <cstdint>

namespace kesto {

struct PaintState {
    // Row scans of the last Paint command: one for every row range it looked at.
    uint32_t rowScans = 0;
};
inline PaintState paint;

// True when pixel (x, y) may not be filled: outside the clip, set, or in a byte that
// already reads as the pattern row (so filled rows act as boundaries).
bool fillBlocked(int16_t x, int16_t y);
// Writes the pattern into columns x1..x2 (both included) of row y, cut to the clip.
void fillSpan(int16_t x1, int16_t x2, int16_t y);

// The command: fills the whole area around (cursorX, cursorY).
void paintTool();

}  // namespace kesto
