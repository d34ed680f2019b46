#include "input/menu.h"

#include <cctype>

#include "input/boxes.h"
#include "input/command_key.h"
#include "input/keys.h"
#include "input/mouse.h"
#include "screen/text.h"
#include "screen/patterns.h"
#include "screen/bit_transfer.h"
#include "screen/bitmap.h"
#include "screen/drawing_area.h"
#include "screen/scoped_restore.h"
#include "screen/screen_block.h"

namespace kesto {

void setMenuItems(std::initializer_list<const char*> entries) {
    int i = 1;
    for (const char* e : entries) {
        if (i > menuItemCount) break;
        std::string s = e;
        menu.menuItems[i++] = s.size() > 16 ? s.substr(0, 16) : s;
    }
}

static void highlight(int16_t column, int16_t width, int16_t entry) {
    uint8_t* mem = screenBytes();
    for (int y = (entry + 1) * 8; y < (entry + 1) * 8 + 8; ++y)
        for (int c = column + 1; c <= column + width - 2; ++c)
            if (c >= 0 && c < bytesPerRow) mem[rowOffset(int16_t(y)) + c] ^= 0xFF;
}

// The neighbouring menu-bar menu, reckoned from the key that opened this one; only the
// ends of the bar wrap (F2 before it, F8 after it). A menu that no key of the bar opened
// (a submenu opened by Enter or its letter, the printer menus) has no neighbour: 0.
static uint8_t neighbourMenu(KeyEvent openingKey, int direction) {
    if (!openingKey.extended || openingKey.code < key::f2 || openingKey.code > key::f8) return 0;
    int k = openingKey.code + direction;
    if (k < key::f2) k = key::f8;
    if (k > key::f8) k = key::f2;
    return uint8_t(k);
}

// Leaves the menu for its neighbour, when it has one.
static bool moveToNeighbour(KeyEvent openingKey, int direction) {
    const uint8_t neighbour = neighbourMenu(openingKey, direction);
    if (neighbour) keys.currentKey.code = neighbour;
    return neighbour != 0;
}

int16_t runMenu(int16_t column, int16_t width, int16_t count, int16_t initial,
                const std::string& hotLetters) {
    if (count < 1) return 0;
    if (count > menuItemCount) count = menuItemCount;
    if (initial < 1 || initial > count) initial = 1;
    CursorStyle keptStyle = reader.cursorStyle;
    reader.cursorStyle = smallCross;
    const KeyEvent openingKey = keys.currentKey;
    int16_t keptX = reader.cursorX, keptY = reader.cursorY;
    reader.entryDrawMode = bitmap.plotMode;
    int16_t right = int16_t(column + width), bottom = int16_t((count + 2) * 8 + 2);
    bool clipChanged = bitmap.userClipOn;
    ClipRect keptClip = bitmap.clipRect;
    if (clipChanged) setClipRect(0, 14, screenLastColumn, screenLastRow);

    PopupSlotScope keepSlot;
    // The clip, the cursor and its style come back however the menu ends.
    ScopeExit closeUp([&]() {
        if (clipChanged) setClipRect(keptClip.xMin, keptClip.yMin, keptClip.xMax, keptClip.yMax);
        reader.cursorX = keptX;
        reader.cursorY = keptY;
        setPointer(reader.cursorX, reader.cursorY);
        reader.cursorStyle = keptStyle;
    });
    openBox(column, 14, right, bottom);
    if (!blocks.popupSlot) return 0;  // "Out of memory" was shown; the menu does not open
    for (int i = 1; i <= count; ++i) writeAt(column + 2, i + 2, menu.menuItems[i]);
    if (openingKey.code == key::f4) {
        int x = column * 8;
        for (int i = 1; i <= count && i <= 10; ++i)
            fillWithPattern(int16_t(x + 40), int16_t((i + 1) * 8), int16_t(x + 104),
                            int16_t((i + 2) * 8), pattern(i));
    }
    const bool switchedPointer = mouse.mousePresent && !mouse.arrowPointer;
    if (switchedPointer) switchPointerShape();  // the arrow while the menu is open
    ScopeExit pointerBack([&]() {
        if (switchedPointer) switchPointerShape();
    });
    int16_t sel = initial, result = 0;
    setPointer(int16_t(column * 8 + 48), int16_t((initial + 1) * 8));
    highlight(column, width, sel);
    bool done = false;
    while (!done) {
        int16_t prev = sel;
        if (mouse.mousePresent) toggleCursor();
        readKey();
        // The pointer is the cursor here; a motion played from a macro moves it too.
        if (mouse.mousePresent || mouse.mouseMoved) {
            reader.cursorX = mouse.mouseX;
            reader.cursorY = mouse.mouseY;
        }
        if (mouse.mousePresent) toggleCursor();
        if (mouse.rightButton) {
            waitButtonsUp();
            keys.currentKey = {key::enter, false};
        }
        if (!keys.currentKey.extended) {
            size_t hot = hotLetters.find(char(std::toupper(keys.currentKey.code)));
            if (hot != std::string::npos && hot < size_t(count)) {
                result = int16_t(hot + 1);
                done = true;
            } else if (keys.currentKey.code == key::enter) {
                result = sel;
                done = true;
            }
        } else if (mouse.mouseMoved) {
            if (mouse.mouseX <= column * 8) {
                done = moveToNeighbour(openingKey, -1);
            } else if (mouse.mouseX > right * 8) {
                done = moveToNeighbour(openingKey, +1);
            } else if (mouse.mouseY < 16) {
                sel = count;
                setPointer(mouse.mouseX, int16_t((count + 1) * 8));
            } else if (mouse.mouseY > bottom - 3) {
                sel = 1;
                setPointer(mouse.mouseX, 16);
            } else {
                int16_t s = int16_t(mouse.mouseY / 8 - 1);
                if (s >= 1 && s <= count) sel = s;
            }
        } else {
            switch (keys.currentKey.code) {
                case key::up: sel = sel == 1 ? count : int16_t(sel - 1); break;
                case key::down: sel = sel == count ? 1 : int16_t(sel + 1); break;
                case key::left: done = moveToNeighbour(openingKey, -1); break;
                case key::right: done = moveToNeighbour(openingKey, +1); break;
                case key::f8:
                    if (menuPrintHook) menuPrintHook();
                    break;
                default: break;
            }
        }
        if (!done && sel != prev) {
            highlight(column, width, prev);
            highlight(column, width, sel);
        }
        if (keys.currentKey.code == key::esc) done = true;
    }
    restoreBlock(blocks.popupSlot);
    return result;
}

}  // namespace kesto
