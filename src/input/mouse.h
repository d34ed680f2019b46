// The mouse driver services and the poll that turns the mouse into keys.
// No driver is used yet: every routine returns at once and the poll reports nothing.
#pragma once
#include <cstdint>

namespace kesto {

struct MouseState {
    bool mousePresent = false;  // decided at start-up, from the command line and the driver
    int16_t mouseX = 0, mouseY = 0;
    bool mouseMoved = false, leftButton = false, rightButton = false, bothButtons = false;
    bool pointerVisible = false;
    bool arrowPointer = true;
    bool driverCursor = false;
};
inline MouseState mouse;
bool detectMouse();
bool pollMouse();
void togglePointer();
void setPointer(int16_t x, int16_t y);
void definePointerShape();
void switchPointerShape();
void setPointerLimits(int16_t xMin, int16_t xMax, int16_t yMin, int16_t yMax);
void waitButtonsUp();

}  // namespace kesto
