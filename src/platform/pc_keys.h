// The PC keyboard's codes, as the BIOS hands them out: a plain key is its character code,
// an extended key is 0 followed by its scan code. The key tables of the platforms and the
// program's key reading take them from here.
#pragma once
#include <cstdint>

namespace kesto::key {

constexpr uint8_t tab = 9, enter = 13, esc = 27, backspace = 8, space = 32, grave = 0x60;
// Extended scan codes.
constexpr uint8_t shiftTab = 0x0F;
constexpr uint8_t f1 = 0x3B, f2 = 0x3C, f3 = 0x3D, f4 = 0x3E, f5 = 0x3F, f6 = 0x40, f7 = 0x41,
                  f8 = 0x42, f9 = 0x43, f10 = 0x44;
constexpr uint8_t home = 0x47, up = 0x48, pgUp = 0x49, left = 0x4B, right = 0x4D, end = 0x4F,
                  down = 0x50, pgDn = 0x51, ins = 0x52, del = 0x53;
constexpr uint8_t shiftF1 = 0x54, ctrlF1 = 0x5E, ctrlF9 = 0x66, altF1 = 0x68;
constexpr uint8_t ctrlLeft = 0x73, ctrlRight = 0x74, ctrlEnd = 0x75, ctrlPgDn = 0x76, ctrlHome = 0x77,
                  ctrlPgUp = 0x84;
constexpr uint8_t alt1 = 0x78, alt0 = 0x81;  // Alt-1 .. Alt-9 are 78h..80h, Alt-0 follows them
constexpr uint8_t altRightBracket = 0x1B;
constexpr uint8_t altW = 0x11, altE = 0x12, altP = 0x19, altS = 0x1F, altC = 0x2E;
// The first scan codes of the letter rows: Q..P, A..L, Z..M.
constexpr uint8_t altQ = 0x10, altA = 0x1E, altZ = 0x2C;
// Extended codes that no key gives: a mouse button held, and a pointer motion played
// back from a macro.
constexpr uint8_t mouseButton = 0x20, pointerMotion = '~';

}  // namespace kesto::key
