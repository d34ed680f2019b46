// The mouse: the driver services the program uses, the poll that turns the mouse into
// keys, and the pointer helpers. Without a mouse every routine returns at once.
#pragma once
#include <cstdint>

namespace kesto {

inline bool mouse.mousePresent = false;
inline int16_t mouse.mouseX = 0, mouse.mouseY = 0;
inline bool mouse.mouseMoved = false, mouse.leftButton = false, mouse.rightButton = false, mouse.bothButtons = false;
inline bool mouse.pointerVisible = false;
inline bool mouse.arrowPointer = true;
inline bool mouse.driverCursor = false;

// The program's cross: hot spot, then the screen mask and the cursor mask.
constexpr int16_t crossHotX = 7, crossHotY = 4;
extern const uint16_t crossMasks[32];

void resetMouseState();  // keeps mouse.mousePresent, which the command line decides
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
