// Where the picture can be drawn on the 640x200 screen: the whole screen, less the menu
// bar's rows at the top while it is shown and the status panel's columns at the right while
// that is shown. And the menu bar's entries, where a right click on the bar picks each.
#pragma once
#include <cstdint>

#include "platform/display_layout.h"

namespace kesto {

constexpr int16_t screenLastColumn = screenWidth - 1, screenLastRow = screenHeight - 1;
constexpr int16_t menuBarLastRow = 10;                   // the bar covers rows 0..10
constexpr int16_t areaTopBelowBar = menuBarLastRow + 1;  // 11
constexpr int16_t panelLeft = 560;                       // the panel covers x 560..639
constexpr int16_t areaRightOfPanel = panelLeft - 1;      // 559

constexpr const char* menuBarText =
    "[F2]Draw [F3]File [F4]Pattern [F5]Mode [F6]Font [F7]Graph [F8]Print [F10]Exit";
// A click left of entry i's right edge (and right of the one before) picks F2 + i; from
// the last edge on nothing is picked.
constexpr int menuBarEntries = 7;
constexpr int16_t menuBarEntryRight[menuBarEntries] = {88, 160, 256, 328, 408, 488, 568};

}  // namespace kesto
