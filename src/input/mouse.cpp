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

void resetMouseState() {
    mouseX = mouseY = 0;
    mouseMoved = leftButton = rightButton = bothButtons = false;
    pointerVisible = false;
    arrowPointer = true;
    driverCursor = false;
}

bool detectMouse() { return platform->mouseDriverInstalled() && platform->mouseReset(); }

bool pollMouse() {
    mouseMoved = leftButton = rightButton = bothButtons = false;
    if (!mousePresent) return false;
    uint16_t buttons = 0;
    int16_t x = 0, y = 0;
    platform->mouseStatus(buttons, x, y);
    bool result = false;
    if (buttons != 0) {
        currentKey = {0x20, true};
        result = true;
        if (buttons == 1) {
            leftButton = true;
        } else if (buttons == 2) {
            rightButton = true;
        } else if (buttons == 3) {
            bothButtons = true;
            currentKey = {key::esc, false};
            return true;
        }
    }
    // Compared with the drawing cursor, not with where the pointer was last. Both
    // coordinates are taken, so that an axis without motion holds the cursor's own.
    int dx = 0, dy = 0;
    if (x != cursorX) {
        dx = x > cursorX ? 1 : -1;
        mouseMoved = true;
    }
    if (y != cursorY) {
        dy = y > cursorY ? 1 : -1;
        mouseMoved = true;
    }
    mouseX = x;
    mouseY = y;
    if (mouseMoved) {
        static const uint8_t codes[3][3] = {
            {key::home, key::up, key::pgUp},   // up: left, straight, right
            {key::left, 0, key::right},
            {key::end, key::down, key::pgDn},  // down
        };
        currentKey = {codes[dy + 1][dx + 1], true};
        result = true;
    }
    return result;
}

void togglePointer() {
    if (!mousePresent) return;
    if (pointerVisible)
        platform->mouseHide();
    else
        platform->mouseShow();
    pointerVisible = !pointerVisible;
}

void setPointer(int16_t x, int16_t y) {
    if (!mousePresent) return;
    platform->mouseSetPosition(x, y);
    mouseX = x;
    mouseY = y;
}

void definePointerShape() {
    if (!mousePresent) return;
    platform->mouseSetShape(crossHotX, crossHotY, crossMasks);
    setPointer(cursorX, cursorY);
}

void switchPointerShape() {
    if (!mousePresent) return;
    if (arrowPointer)
        definePointerShape();
    else
        platform->mouseReset();  // brings back the driver's arrow
    arrowPointer = !arrowPointer;
}

void setPointerLimits(int16_t xMin, int16_t xMax, int16_t yMin, int16_t yMax) {
    if (!mousePresent) return;
    platform->mouseHorizontalRange(xMin, xMax);
    platform->mouseVerticalRange(yMin, yMax);
}

void waitButtonsUp() {
    if (!mousePresent) return;
    for (;;) {
        uint16_t buttons = 0;
        int16_t x = 0, y = 0;
        platform->mouseStatus(buttons, x, y);
        if (buttons == 0) return;
        platform->mouseIdleWait();
    }
}

uint16_t buttonPressInfo(uint16_t button) {
    if (!mousePresent) return 0;
    uint16_t count = 0;
    return platform->mouseButtonPress(button, count);
}

}  // namespace kesto
