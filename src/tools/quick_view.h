// Quick view: the whole drawing reduced by 2 across and 4 down onto one screen until Enter
// or Esc, then the screen exactly as it was.
#pragma once

namespace kesto {

// Draws the reduced drawing from the tiles into screen rows 11 to 185 (OR-ed into what is
// there): a screen pixel is set when any of the 2 x 4 drawing pixels it stands for is set.
void drawOverview();

void quickView();

}  // namespace kesto
