#include "input/mouse.h"

#include "input/command_key.h"
#include "input/keys.h"
#include "platform/platform.h"

namespace kesto {

const uint16_t crossMasks[32] = {
    0xFC3F, 0xFC3F, 0xFC3F, 0x0000, 0x0180, 0x0000, 0xFC3F, 0xFC3F,
    0xFC3F, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
    0x0000, 0x0180, 0x0180, 0x0180, 0x7E7E, 0x0180, 0x0180, 0x0180,
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
};

bool detectMouse() { return platform->mouseDriverInstalled() && platform->mouseReset(); }

bool pollMouse() {
    mouse.mouseMoved = mouse.leftButton = mouse.rightButton = mouse.bothButtons = false;
    if (!mouse.mousePresent) return false;
    uint16_t buttons = 0;
    int16_t x = 0, y = 0;
    platform->mouseStatus(buttons, x, y);
    bool result = false;
    if (buttons != 0) {
        keys.currentKey = {key::mouseButton, true};
        result = true;
        if (buttons == 1) {
            mouse.leftButton = true;
        } else if (buttons == 2) {
            mouse.rightButton = true;
        } else if (buttons == 3) {
            mouse.bothButtons = true;
            keys.currentKey = {key::esc, false};
            return true;
        }
    }
    // Compared with the drawing cursor, not with where the pointer was last. Both
    // coordinates are taken, so that an axis without motion holds the cursor's own.
    int dx = 0, dy = 0;
    if (x != reader.cursorX) {
        dx = x > reader.cursorX ? 1 : -1;
        mouse.mouseMoved = true;
    }
    if (y != reader.cursorY) {
        dy = y > reader.cursorY ? 1 : -1;
        mouse.mouseMoved = true;
    }
    mouse.mouseX = x;
    mouse.mouseY = y;
    if (mouse.mouseMoved) {
        static const uint8_t codes[3][3] = {
            {key::home, key::up, key::pgUp},   // up: left, straight, right
            {key::left, 0, key::right},
            {key::end, key::down, key::pgDn},  // down
        };
        keys.currentKey = {codes[dy + 1][dx + 1], true};
        result = true;
    }
    return result;
}

void togglePointer() {
    if (!mouse.mousePresent) return;
    if (mouse.pointerVisible)
        platform->mouseHide();
    else
        platform->mouseShow();
    mouse.pointerVisible = !mouse.pointerVisible;
}

void setPointer(int16_t x, int16_t y) {
    if (!mouse.mousePresent) return;
    platform->mouseSetPosition(x, y);
    mouse.mouseX = x;
    mouse.mouseY = y;
}

void definePointerShape() {
    if (!mouse.mousePresent) return;
    platform->mouseSetShape(crossHotX, crossHotY, crossMasks);
    setPointer(reader.cursorX, reader.cursorY);
}

void switchPointerShape() {
    if (!mouse.mousePresent) return;
    if (mouse.arrowPointer)
        definePointerShape();
    else
        platform->mouseReset();  // brings back the driver's arrow
    mouse.arrowPointer = !mouse.arrowPointer;
}

void setPointerLimits(int16_t xMin, int16_t xMax, int16_t yMin, int16_t yMax) {
    if (mouse.mousePresent) platform->mouseSetRange(xMin, xMax, yMin, yMax);
}

void waitButtonsUp() {
    if (!mouse.mousePresent) return;
    for (;;) {
        uint16_t buttons = 0;
        int16_t x = 0, y = 0;
        platform->mouseStatus(buttons, x, y);
        if (buttons == 0) return;
        platform->mouseIdleWait();
    }
}

uint16_t buttonPressInfo(uint16_t button) {
    if (!mouse.mousePresent) return 0;
    uint16_t count = 0;
    return platform->mouseButtonPress(button, count);
}

}  // namespace kesto
