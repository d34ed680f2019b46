// The Print command (F8): the screen, a box or the whole drawing, to the printer or a file.
#pragma once
#include <cstdint>

namespace kesto {

void printMenu();
void selectPrintBox();
void runScreenPrint(int16_t resolution, bool hideOverlays);
void runBoxPrint(int16_t resolution, int16_t x, int16_t y, int16_t width, int16_t height);
void runDrawingPrint(int16_t resolution);

// F8 inside an open menu: the screen as it is, menu included (not inside the printer menus).
void printFromMenu();

}  // namespace kesto
