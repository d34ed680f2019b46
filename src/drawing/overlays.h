// The menu bar, the status panel and the dot grid that lie over the picture, and snap.
#pragma once
#include <cstdint>

#include "screen/screen_block.h"

namespace kesto {

inline bool menuBarOn = false, panelOn = false, gridOn = false, snapOn = false;
inline ScreenBlock menuBarBlock = nullptr;
inline ScreenBlock panelBlock = nullptr;
inline int16_t gridSpacing = 8;

constexpr const char* menuBarText =
    "[F2]Draw [F3]File [F4]Pattern [F5]Mode [F6]Font [F7]Graph [F8]Print [F10]Exit";

void resetOverlayState();

void toggleMenuBar();
void togglePanel();
void toggleGrid();
void toggleSnap();
void showModeWord();
void showPatternPreview();
void showMiniMap();
void showFreeMemory();

// Around commands that read or replace the whole picture.
void removeOverlays();
void restoreOverlays();

}  // namespace kesto
