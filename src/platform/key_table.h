// Keys of the window: a pressed key (by name, with its modifiers) turned into the bytes
// the PC keyboard would have given, and typed text turned into code page 437. Pure
// functions, so the window layer stays thin and the tables can be tested on their own.
// (The code page itself is in platform/cp437.h.)
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/cp437.h"

namespace kesto {

// Keys that give their code on key-down. Printable characters come from typed text
// instead; `Letter` and `Digit` are here only for their Ctrl and Alt combinations.
enum class KeyName : uint8_t {
    Other,
    Letter,  // `symbol` holds 'a'..'z'
    Digit,   // `symbol` holds '0'..'9' (the main row, not the keypad)
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10,
    Home, Up, PgUp, Left, Right, End, Down, PgDn, Insert, Delete,
    Enter, Escape, Backspace, Tab,
};

constexpr unsigned keyShift = 1;
constexpr unsigned keyCtrl = 2;
constexpr unsigned keyAlt = 4;

struct KeyPress {
    KeyName name = KeyName::Other;
    char symbol = 0;
    unsigned mods = 0;  // keyShift | keyCtrl | keyAlt
};

// What one key gives: nothing, one plain byte, or 0 and a scan code.
struct PcKey {
    uint8_t count = 0;
    uint8_t bytes[2] = {};
};

PcKey pcKeyBytes(const KeyPress& key);

}  // namespace kesto
