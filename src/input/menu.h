// The pop-up menu engine: a vertical list in a box, chosen by hot letter, Enter, the
// arrows, or left for the neighbouring menu of the menu bar.
#pragma once
#include <cstdint>
#include <string>

namespace kesto {

constexpr int menuItemCount = 20;
struct MenuState {
    std::string menuItems[menuItemCount + 1];  // entries 1..20, up to 16 characters
};
inline MenuState menu;

// Sets entries 1..n from a list.
void setMenuItems(std::initializer_list<const char*> entries);

// The chosen entry 1..count, or 0 when left with Esc or for another menu (currentKey then
// holds that menu's key).
int16_t runMenu(int16_t column, int16_t width, int16_t count, int16_t initial,
                const std::string& hotLetters);

// F8 inside a menu: the print of the screen with the menu on it (set by the shell).
inline void (*menuPrintHook)() = nullptr;

}  // namespace kesto
