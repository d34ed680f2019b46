// The printer type and resolution menus asked before every print.
#pragma once

namespace kesto {

struct PrinterMenus {
    bool open = false;  // one of the two is on the screen: F8 inside it starts no print
};
inline PrinterMenus printerMenus;

void choosePrinterType();
// The type, then its resolution; on acceptance the control strings are set. False for
// Esc or any other way out of either menu.
bool choosePrinter();

}  // namespace kesto
