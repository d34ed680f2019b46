// The mouse: the driver services the program uses, the poll that turns the mouse into
// keys, and the pointer helpers. Without a mouse every routine returns at once.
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

// The program's cross: hot spot, then the screen mask and the cursor mask.
constexpr int16_t crossHotX = 7, crossHotY = 4;
extern const uint16_t crossMasks[32];

bool detectMouse();
// True when the mouse produced a key (in keys.currentKey); the flags above say what it saw.
bool pollMouse();
void togglePointer();
void setPointer(int16_t x, int16_t y);
void definePointerShape();
void switchPointerShape();
void setPointerLimits(int16_t xMin, int16_t xMax, int16_t yMin, int16_t yMax);
void waitButtonsUp();
// The driver's button-press information for a button: the buttons held down now
// (0 when none, and always 0 without a mouse).
uint16_t buttonPressInfo(uint16_t button);

}  // namespace kesto
