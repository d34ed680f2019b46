// The menu bar, the status panel and the dot grid that lie over the picture, and snap.
#pragma once
#include <cstdint>

#include "screen/drawing_area.h"
#include "screen/drawing_geometry.h"
#include "screen/screen_block.h"
#include "screen/free_memory.h"
#include "screen/view_state.h"

namespace kesto {

struct OverlayState {
    ScreenBlock menuBarBlock = nullptr;
    ScreenBlock panelBlock = nullptr;
    // What removeOverlays took off, for restoreOverlays to put back.
    bool barRemembered = false, panelRemembered = false, gridRemembered = false;
    // The draw mode in force when the grid was shown, put back when it is hidden.
    uint16_t modeBeforeGrid = 0;
};
inline OverlayState overlays;

void toggleMenuBar();
void togglePanel();
void toggleGrid();
void toggleSnap();
void showModeWord();
void showPatternPreview();
void showMiniMap();

// Around commands that read or replace the whole picture.
void removeOverlays();
void restoreOverlays();

}  // namespace kesto
