// The key map: the command of each key at the command level.
#pragma once
#include <cstdint>

namespace kesto {

// Run the command of a key, if it has one; the menus reuse these for their entries.
void runPlainKeyCommand(uint8_t upperCaseCode);
void runExtendedKeyCommand(uint8_t scanCode);

}  // namespace kesto
