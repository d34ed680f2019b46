// Free draw: the cursor leaves a trail of lines, or of dots in one-pixel stepping.
#pragma once

namespace kesto {

void freeDrawTool();

}  // namespace kesto
