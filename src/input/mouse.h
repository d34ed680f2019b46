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
    // The buttons as the last poll found them, and when a held one gives its key again.
    uint16_t heldButtons = 0;
    uint32_t repeatAtMs = 0;
    // Both buttons were pressed, or a change was dropped: no button gives a key until
    // all are up.
    bool quietUntilUp = false;
};
inline MouseState mouse;

// A held button gives its key again after this, then at this rate, as a held key does.
constexpr uint32_t buttonRepeatDelayMs = 500;
constexpr uint32_t buttonRepeatEveryMs = 33;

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
// A message box read the keyboard alone: the clicks made meanwhile are dropped, and a
// button still held gives no key until it comes up.
void dropButtonChanges();
// The driver's button-press information for a button: the buttons held down now
// (0 when none, and always 0 without a mouse).
uint16_t buttonPressInfo(uint16_t button);

}  // namespace kesto
