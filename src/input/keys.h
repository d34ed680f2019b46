// Keys: the key handed out last, the one key source of the program, and key codes.
#pragma once
#include <cstdint>

namespace kesto {

struct KeyEvent {
    uint8_t code = 0;
    bool extended = false;
};

namespace key {
constexpr uint8_t enter = 13, esc = 27, backspace = 8, space = 32, grave = 0x60;
// Extended scan codes.
constexpr uint8_t f1 = 0x3B, f2 = 0x3C, f3 = 0x3D, f4 = 0x3E, f5 = 0x3F, f6 = 0x40, f7 = 0x41,
                  f8 = 0x42, f9 = 0x43, f10 = 0x44;
constexpr uint8_t home = 0x47, up = 0x48, pgUp = 0x49, left = 0x4B, right = 0x4D, end = 0x4F,
                  down = 0x50, pgDn = 0x51, ins = 0x52, del = 0x53;
constexpr uint8_t shiftF1 = 0x54, ctrlF1 = 0x5E, ctrlF9 = 0x66, altF1 = 0x68;
constexpr uint8_t ctrlLeft = 0x73, ctrlRight = 0x74, ctrlPgDn = 0x76, ctrlPgUp = 0x84;
constexpr uint8_t altRightBracket = 0x1B;
constexpr uint8_t altW = 0x11, altE = 0x12, altP = 0x19, altS = 0x1F, altC = 0x2E;
// Extended codes that no key gives: a mouse button held, and a pointer motion played
// back from a macro.
constexpr uint8_t mouseButton = 0x20, pointerMotion = '~';
}  // namespace key

struct KeyState {
    KeyEvent currentKey;  // the key handed out last
    // Macro playback and recording hook into the key source.
    bool macroPlaying = false, macroRecording = false;
};
inline KeyState keys;

inline bool isExtendedKey(uint8_t code) { return keys.currentKey.extended && keys.currentKey.code == code; }
inline bool isPlainKey(uint8_t code) { return !keys.currentKey.extended && keys.currentKey.code == code; }
// The keys that end an editor or a field: a plain Enter or Esc.
inline bool isEnterOrEsc() { return isPlainKey(key::enter) || isPlainKey(key::esc); }

// The next key: from a playing macro, else from the mouse or the keyboard; a macro being
// recorded gets it written.
void readKey();
// The next key from the mouse or the keyboard; fromMouse tells which gave it.
void readLiveKey(bool& fromMouse);
// One key straight from the keyboard, for the answers of message boxes (no macro, no
// mouse). An extended key gives code 0 with extended set.
KeyEvent readKeyboardKey();

}  // namespace kesto
