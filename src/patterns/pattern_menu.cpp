#include "patterns/pattern_menu.h"

#include "patterns/pattern_editor.h"
#include "screen/patterns.h"
#include "drawing/overlays.h"
#include "input/menu.h"

namespace kesto {

void patternMenu() {
    // Entry k is pattern k, shown to the user as the digit k - 1. Opened by F4, the engine
    // draws each pattern's swatch beside its digit.
    setMenuItems({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "[E]dit"});
    int16_t choice = runMenu(20, 18, 11, patterns.currentPattern, "0123456789E");
    if (choice >= 1 && choice <= patternCount)
        patterns.currentPattern = choice;
    else if (choice == patternCount + 1)
        patternEditor();
    if (view.panelOn) showPatternPreview();
}

}  // namespace kesto
