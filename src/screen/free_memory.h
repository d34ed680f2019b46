// The status panel's free-memory read-out: the largest free heap block in K. Every heap
// allocation and release of the screen's blocks refreshes it.
#pragma once

namespace kesto {

void showFreeMemory();  // only while the status panel is shown

}  // namespace kesto
