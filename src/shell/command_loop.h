// The command loop and the key map.
#pragma once

namespace kesto {

void commandLoop();
void runCommand();  // the command of currentKey (one pass of the loop without reading)

}  // namespace kesto
