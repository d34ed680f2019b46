// One level of undo: a copy of the screen in the shown window's four tile slots.
#pragma once

namespace kesto {

void takeUndoCopy();
void releaseUndoCopy();
void undo();

}  // namespace kesto
