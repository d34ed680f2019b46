// The Draw menu with its goodies submenu, and the Mode menu.
#pragma once

namespace kesto {

void drawMenu();
void goodiesMenu();
void modeMenu();
void switchCursorStyle();

}  // namespace kesto
