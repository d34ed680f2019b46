#include "input/mouse.h"

#include "platform/platform.h"

namespace kesto {

bool detectMouse() { return platform->mouseDriverInstalled(); }

bool pollMouse() {
    mouse.mouseMoved = mouse.leftButton = mouse.rightButton = mouse.bothButtons = false;
    return false;
}

void togglePointer() {
    if (!mouse.mousePresent) return;
    mouse.pointerVisible = !mouse.pointerVisible;
}

void setPointer(int16_t x, int16_t y) {
    if (!mouse.mousePresent) return;
    mouse.mouseX = x;
    mouse.mouseY = y;
}

void definePointerShape() {}

void switchPointerShape() {
    if (!mouse.mousePresent) return;
    mouse.arrowPointer = !mouse.arrowPointer;
}

void setPointerLimits(int16_t xMin, int16_t xMax, int16_t yMin, int16_t yMax) {
    if (mouse.mousePresent) platform->mouseSetRange(xMin, xMax, yMin, yMax);
}

void waitButtonsUp() {}

}  // namespace kesto
