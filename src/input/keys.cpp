#include "input/keys.h"

#include "input/macros.h"
#include "input/mouse.h"
#include "platform/platform.h"

namespace kesto {

KeyEvent readKeyboardKey() {
    KeyEvent k;
    k.code = platform->readKeyByte();
    if (k.code == 0) {
        // Both bytes of an extended key are taken, so the scan code can't come back
        // later as a character.
        platform->readKeyByte();
        k.extended = true;
    }
    // What the mouse did while only the keyboard was read is not done later.
    dropButtonChanges();
    return k;
}

void readKey() {
    bool fromMouse = false;
    for (;;) {
        if (keys.macroPlaying && playbackKey()) break;
        fromMouse = false;
        readLiveKey(fromMouse);
        if (!keys.macroRecording) break;
        recordKey(fromMouse);
        // A recorded "%" ends the recording and is no key for the program.
        if (keys.macroRecording || keys.currentKey.extended || keys.currentKey.code != '%') break;
    }
}

void readLiveKey(bool& fromMouse) {
    if (keys.closePending && keys.atCommandLevel) {
        keys.closePending = false;
        keys.currentKey = {key::f10, true};
        platform->keyClosedWindow = true;
        return;
    }
    keys.currentKey.code = key::grave;
    do {
        keys.currentKey.extended = false;
        if (pollMouse()) {
            fromMouse = true;
            continue;
        }
        if (platform->keyWaiting()) {
            uint8_t b = platform->readKeyByte();
            if (b == 0) {
                keys.currentKey.extended = true;
                b = platform->readKeyByte();
            }
            keys.currentKey.code = b;
            if (platform->keyClosedWindow && !keys.atCommandLevel) {
                keys.closePending = true;
                keys.currentKey = {key::esc, false};
            }
        } else {
            platform->idleWait();
        }
    } while (keys.currentKey.code == key::grave);
}

}  // namespace kesto
