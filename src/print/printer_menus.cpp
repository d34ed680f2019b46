#include "print/printer_menus.h"

#include <string>

#include "input/mouse.h"
#include "print/printer_codes.h"
#include "drawing/config.h"
#include "input/keys.h"
#include "input/menu.h"

namespace kesto {

namespace {

// While a printer menu is open. Whatever key led to it (a letter, the key that ended a
// box, F8 inside another menu), it opens as no menu of the menu bar: no neighbour for Left
// and Right, no pattern swatches.
struct PrinterMenuGuard {
    bool kept = printerMenus.open;
    PrinterMenuGuard() {
        printerMenus.open = true;
        keys.currentKey = {};
    }
    ~PrinterMenuGuard() { printerMenus.open = kept; }
};

}  // namespace

void choosePrinterType() {
    for (int t = 1; t <= printerTypeCount; ++t) menu.menuItems[t] = printerKind(t).menuText;
    if (config.printerType < 1 || config.printerType > printerTypeCount) config.printerType = 1;
    waitButtonsUp();
    PrinterMenuGuard guard;
    config.printerType = runMenu(56, 17, printerTypeCount, config.printerType, printerHotKeys);
}

bool choosePrinter() {
    choosePrinterType();
    if (config.printerType < 1) return false;
    const PrinterKind& kind = printerKind(config.printerType);
    const int n = kind.resolutions;
    for (int i = 1; i <= n; ++i) menu.menuItems[i] = kind.resolutionTexts[i - 1];
    if (config.printerResolution < 1 || config.printerResolution > n) config.printerResolution = 1;
    waitButtonsUp();
    int16_t result;
    {
        PrinterMenuGuard guard;
        result = runMenu(56, 18, int16_t(n), config.printerResolution, std::string("1234", n));
    }
    // Esc, a move to a neighbouring menu, or a menu that could not open: no print.
    if (result < 1 || result > n) {
        config.printerResolution = 1;
        return false;
    }
    config.printerResolution = result;
    setControlStrings(config.printerType, config.printerResolution);
    return true;
}

}  // namespace kesto
