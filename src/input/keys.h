// Keys: the key handed out last, the one key source of the program, and key codes.
#pragma once
#include <cstdint>

#include "platform/pc_keys.h"

namespace kesto {

struct KeyEvent {
    uint8_t code = 0;
    bool extended = false;
};

struct KeyState {
    KeyEvent currentKey;  // the key handed out last
    // Macro playback and recording hook into the key source.
    bool macroPlaying = false, macroRecording = false;
    // The command loop reads its command now. Closing the window anywhere else is read
    // there as Esc, and the F10 it stands for waits for the command loop (closePending):
    // so the close is never lost in a menu or prompt that takes no F10, and never runs a
    // command of F10 inside another (the font editor's Copy Chr).
    bool atCommandLevel = false;
    bool closePending = false;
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
