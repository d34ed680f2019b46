// Saved screen blocks and pop-up boxes as the commands use them: a block that does not fit
// is reported with "Out of memory".
#pragma once
#include <cstdint>

#include "screen/screen_block.h"

namespace kesto {

// copyScreenBlock, with the "Out of memory" message box when it fails.
ScreenBlock saveBlock(int16_t c1, int16_t r1, int16_t c2, int16_t r2);
// A pop-up box: the rectangle saved into popupSlot, cleared and framed. Visible are byte
// columns c1..c2-1 and rows r1..r2; without a saved block the box stays closed.
void openBox(int16_t c1, int16_t r1, int16_t c2, int16_t r2);

}  // namespace kesto
