// Erase: a block gridStep wide and gridStep div 2 high clears the picture wherever the
// cursor takes it, its outline following the cursor by exclusive-or.
#pragma once
#include <cstdint>

namespace kesto {

// The eraser's outline on the screen, as it was drawn, so that exactly that outline comes
// off whatever the step does meanwhile; and the block's width, the step at the start.
struct EraserState {
    bool outlineShown = false;
    int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int16_t width = 0;
};
inline EraserState eraser;

void eraseTool();

}  // namespace kesto
