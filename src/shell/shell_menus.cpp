/*
 * Puts up the pop-up menus for drawing tools, drawing aids and plot mode, and acts on the entry
 * chosen. Each menu sets its item texts, then runs with a string of hot letters and gets back a
 * 1-based choice, 0 when left without one. Tool entries are passed on as key commands, while the
 * aids and modes mostly change shared state directly.
 */
#include "shell/shell_menus.h"

#include "input/command_key.h"
#include "input/keys.h"
#include "input/message_box.h"
#include "input/mouse.h"
#include "objects/object_commands.h"
#include "screen/bitmap.h"
#include "drawing/overlays.h"
#include "drawing/tiles.h"
#include "drawing/undo.h"
#include "shell/command_table.h"
#include "input/menu.h"

namespace kesto {

void drawMenu() {
    setMenuItems({"goo[D]ies", "[A]rc", "[B]ox", "[C]ircle", "[E]rase", "ell[I]pse [AltE]",
                  "[F]ree Draw", "[G]raph", "[H]ome", "[L]ine", "[M]ult. Line", "[O]bject",
                  "[P]aint", "[R]ectangle", "[T]ext", "[U]ndo", "cur[V]e", "[W]rite Font",
                  "[X]fer font", "[Z]oom"});
    // One letter per item, in the same order as the texts above: choice 4 gives hot[3], 'C', for
    // Circle. A new entry must go into both lists at the same place.
    static const char hot[] = "DABCEIFGHLMOPRTUVWXZ";
    int16_t choice = runMenu(0, 18, 20, 1, hot);
    if (choice == 0) return;
    if (choice == 1) {
        goodiesMenu();
        return;
    }
    // Every other entry runs the command of its letter's key; the ellipse's is Alt-E, and
    // O opens the Object menu (the O key grabs).
    char letter = hot[choice - 1];
    if (letter == 'I')
        runExtendedKeyCommand(key::altE);
    else if (letter == 'O')
        objectMenu();
    else
        runPlainKeyCommand(uint8_t(letter));
}

void switchCursorStyle() { reader.cursorStyle = reader.cursorStyle == smallCross ? fullCrossHair : smallCross; }

void goodiesMenu() {
    waitButtonsUp();
    setMenuItems({"[J]ust paint", "spra[Y] can", "[K]ursor", "[M]ouse cursor", "gr[I]d",
                  "[Q]uick view", "s[N]ap", "[C]olor[Ctl+F1]"});
    // The case numbers follow the letters' order, so moving an item means renumbering its case.
    switch (runMenu(2, 17, 8, 1, "JYKMIQNC")) {
        case 1: runPlainKeyCommand('J'); break;
        case 2: runPlainKeyCommand('Y'); break;
        case 3: switchCursorStyle(); break;
        case 4: switchPointerShape(); break;
        case 5: toggleGrid(); break;
        case 6: runPlainKeyCommand('Q'); break;
        case 7: toggleSnap(); break;
        case 8: nextColor(); break;
        default: break;
    }
}

void modeMenu() {
    if (view.gridOn) {
        pressAnyKey("Grid must be off");
        return;
    }
    setMenuItems({"[R]eplace mode", "[O]verlay mode", "[T]ransparent"});
    // Overlay is tested first because it also plots with plotSet and would otherwise pass for
    // Replace.
    int16_t initial = bitmap.overlayOn ? 2 : bitmap.plotMode == plotSet ? 1 : 3;
    bool overlayBefore = bitmap.overlayOn;
    // Replace and Transparent rely on this clearing, as their cases set only plotMode.
    bitmap.overlayOn = false;
    switch (runMenu(32, 16, 3, initial, "ROT")) {
        case 1: bitmap.plotMode = plotSet; break;
        case 2:
            bitmap.overlayOn = true;
            bitmap.plotMode = plotSet;
            break;
        case 3: bitmap.plotMode = plotToggle; break;
        default: bitmap.overlayOn = overlayBefore; break;  // left without a choice: the mode stays
    }
    if (view.panelOn) showModeWord();
}

}  // namespace kesto
