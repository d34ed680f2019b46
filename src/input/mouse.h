// The mouse driver services and the poll that turns the mouse into keys.
// No driver is used yet: every routine returns at once and the poll reports nothing.
#pragma once
#include <cstdint>

namespace kesto {

inline bool mousePresent = false;
inline int16_t mouseX = 0, mouseY = 0;
inline bool mouseMoved = false, leftButton = false, rightButton = false, bothButtons = false;
inline bool pointerVisible = false;
inline bool arrowPointer = true;
inline bool driverCursor = false;

void resetMouseState();  // keeps mousePresent, which the command line decides
bool detectMouse();
bool pollMouse();
void togglePointer();
void setPointer(int16_t x, int16_t y);
void definePointerShape();
void switchPointerShape();
void setPointerLimits(int16_t xMin, int16_t xMax, int16_t yMin, int16_t yMax);
void waitButtonsUp();

}  // namespace kesto
