// Erase: a block gridStep wide and gridStep div 2 high clears the picture wherever the
// cursor takes it (the command key reader's eraser mode does the clearing).
#pragma once

namespace kesto {

void eraseTool();

}  // namespace kesto
