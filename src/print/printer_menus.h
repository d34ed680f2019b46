// The printer type and resolution menus asked before every print.
#pragma once

namespace kesto {

// While one of the two menus is on the screen (F8 inside it does not start a print).
inline bool printerMenuOpen = false;

void choosePrinterType();
// The type, then its resolution; on acceptance the control strings are set. False for
// Esc or any other way out of either menu.
bool choosePrinter();

}  // namespace kesto
