#include "screen/tiles.h"

namespace kesto {

void resetTiles() {
    for (auto& t : tiles) t = nullptr;  // the heap is started afresh with the program
    windowNumber = 1;
}

}  // namespace kesto
