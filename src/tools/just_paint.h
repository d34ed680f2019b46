// Just paint: a block of the current pattern stamped at every cursor position.
#pragma once

namespace kesto {

void justPaintTool();

}  // namespace kesto
