// Keys of the web page: a browser key-down (its `key`, `code` and modifiers) turned into
// the bytes the PC keyboard would have given. The browser has already applied the layout,
// Shift, Caps Lock, NumLock and dead keys to `key`; `code` is the key's position, which
// still gives Ctrl and Alt combinations on a layout without Latin letters. Pure, so it is
// tested without a browser.
#pragma once
#include <string_view>

#include "platform/key_table.h"

namespace kesto {

// Modifier bits beside keyShift, keyCtrl and keyAlt.
constexpr unsigned keyMeta = 8;       // the Windows or Command key: the browser's and the desktop's
constexpr unsigned keyAltGraph = 16;  // AltGr: it types a character of the layout

struct BrowserKey {
    std::string_view key;   // KeyboardEvent.key: "a", "A", "é", "ArrowLeft", "F5", "Dead"
    std::string_view code;  // KeyboardEvent.code: "KeyA", "Digit1", "Numpad4", "F5"
    unsigned mods = 0;
};

// What the key gives; nothing for modifiers alone, dead keys, keys the program has no use
// for and keys left to the browser (the Meta combinations, F11, F12).
PcKey browserKeyBytes(const BrowserKey& key);

}  // namespace kesto
