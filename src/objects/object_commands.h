// The object commands: Grab and Drop (keys O and D), the six transforms, the Object menu.
// Every command but Grab does nothing, silently, while no object is held.
#pragma once
#include <cstdint>

namespace kesto {

void grabObject();
void dropObject();
void reverseObject();
void rotateObject();
void expandObject();
void contractObject();
void largeObject();
void smallObject();

void objectMenu();

// Drop's copy: the object with its top-left corner at (x, y), in the draw mode, clipped
// to the drawing area.
void copyObjectToScreen(int16_t x, int16_t y);

}  // namespace kesto
