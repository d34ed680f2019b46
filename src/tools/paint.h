// Paint: a scan-line seed fill of the clear area around the cursor with the current pattern.
#pragma once
#include <cstdint>

namespace kesto {

struct PaintState {
    // Row scans of the Paint command in progress; once past fillBudgetLimit the fill stops.
    uint16_t fillBudget = 0;
};
inline PaintState paint;
constexpr uint16_t fillBudgetLimit = 1000;

// True when pixel (x, y) may not be filled: outside the clip, set, or in a byte that
// already reads as the pattern row (so filled rows act as boundaries).
bool fillBlocked(int16_t x, int16_t y);
// Writes the pattern into columns x1..x2 (both included) of row y.
void fillSpan(int16_t x1, int16_t x2, int16_t y);
// Fills the spans of row y between xFrom and xTo and continues from each; parentLeft and
// parentRight are the span on row y + dir it was reached from (dir +1 moving up, -1 down).
void fillLine(int16_t xFrom, int16_t xTo, int16_t y, int16_t parentLeft, int16_t parentRight,
              int16_t dir);

// The command: fills around (cursorX, cursorY).
void paintTool();

}  // namespace kesto
