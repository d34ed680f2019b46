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

// The button part of a poll: a key when a button goes down, and again while it is held
// at the keyboard's repeat rate; both buttons are Esc once, until they are all up.
static bool pollButtons(uint16_t buttons) {
    const uint32_t now = platform->ticksMs();
    const bool changed = buttons != mouse.heldButtons;
    mouse.heldButtons = buttons;
    platform->wakeSet = false;
    if (buttons == 0) {
        mouse.quietUntilUp = false;
        return false;
    }
    if (mouse.quietUntilUp) return false;
    if (buttons == 3) {
        mouse.bothButtons = true;
        mouse.quietUntilUp = true;
        keys.currentKey = {key::esc, false};
        return true;
    }
    if (changed) {
        mouse.repeatAtMs = now + buttonRepeatDelayMs;
    } else if (int32_t(now - mouse.repeatAtMs) >= 0) {
        mouse.repeatAtMs = int32_t(now - mouse.repeatAtMs) >= int32_t(buttonRepeatEveryMs)
                               ? now + buttonRepeatEveryMs
                               : mouse.repeatAtMs + buttonRepeatEveryMs;
    } else {
        platform->wakeBy(mouse.repeatAtMs);  // the idle wait ends when the repeat is due
        return false;
    }
    platform->wakeBy(mouse.repeatAtMs);
    keys.currentKey = {key::mouseButton, true};
    mouse.leftButton = buttons == 1;
    mouse.rightButton = buttons == 2;
    return true;
}

bool pollMouse() {
    mouse.mouseMoved = mouse.leftButton = mouse.rightButton = mouse.bothButtons = false;
    if (!mouse.mousePresent) return false;
    uint16_t buttons = 0;
    int16_t x = 0, y = 0;
    platform->mouseStatus(buttons, x, y);
    bool result = pollButtons(buttons);
    if (mouse.bothButtons) return true;  // Esc, whatever the pointer does
    // A motion is a change of the pointer since it was last read or set, so that a
    // pointer resting where a command put it gives no key.
    int dx = 0, dy = 0;
    if (x != mouse.mouseX) dx = x > mouse.mouseX ? 1 : -1;
    if (y != mouse.mouseY) dy = y > mouse.mouseY ? 1 : -1;
    mouse.mouseMoved = dx || dy;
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
    // Where the driver put it: inside its range.
    mouse.mouseX = platform->mouseDriver.x;
    mouse.mouseY = platform->mouseDriver.y;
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

void dropButtonChanges() {
    if (!mouse.mousePresent) return;
    platform->mouseDropButtonChanges();
    mouse.heldButtons = platform->mouseDriver.buttons;
    if (mouse.heldButtons) mouse.quietUntilUp = true;
}

uint16_t buttonPressInfo(uint16_t button) {
    if (!mouse.mousePresent) return 0;
    uint16_t count = 0;
    return platform->mouseButtonPress(button, count);
}

}  // namespace kesto
