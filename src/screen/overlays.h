// The menu bar, the status panel and the dot grid that lie over the picture, and snap.
#pragma once
#include <cstdint>

namespace kesto {

inline bool menuBarOn = false, panelOn = false, gridOn = false, snapOn = false;
inline uint8_t* menuBarBlock = nullptr;
inline uint8_t* panelBlock = nullptr;

void showFreeMemory();

}  // namespace kesto
