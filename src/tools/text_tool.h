// Text: typing onto the picture in the 8x8 character cells, starting in the cell of the
// cursor and running on over the rows of the drawing area.
#pragma once

namespace kesto {

void textTool();

}  // namespace kesto
