#include "input/mouse.h"

#include "platform/platform.h"

namespace kesto {

void resetMouseState() {
    mouseX = mouseY = 0;
    mouseMoved = leftButton = rightButton = bothButtons = false;
    pointerVisible = false;
    arrowPointer = true;
    driverCursor = false;
}

bool detectMouse() { return platform->mouseDriverInstalled(); }

bool pollMouse() {
    mouseMoved = leftButton = rightButton = bothButtons = false;
    return false;
}

void togglePointer() {
    if (!mousePresent) return;
    pointerVisible = !pointerVisible;
}

void setPointer(int16_t x, int16_t y) {
    if (!mousePresent) return;
    mouseX = x;
    mouseY = y;
}

void definePointerShape() {}

void switchPointerShape() {
    if (!mousePresent) return;
    arrowPointer = !arrowPointer;
}

void setPointerLimits(int16_t, int16_t, int16_t, int16_t) {}

void waitButtonsUp() {}

}  // namespace kesto
