/*
 * Maps a key press to no byte, one byte or two. pcKeyBytes tries the function keys first, then the
 * cursor table, then a switch over the rest, and the first match decides. An empty PcKey means the
 * press itself gives nothing. No state is kept between calls.
 */
#include "platform/key_table.h"

#include "platform/pc_keys.h"

namespace kesto {

namespace {

PcKey plain(uint8_t code) { return PcKey{1, {code, 0}}; }
PcKey extended(uint8_t scan) { return PcKey{2, {0, scan}}; }

// Scan code of a letter key, from the first of its row of the PC keyboard.
uint8_t letterScanCode(char letter) {
    // Scan codes run on along a row, so the place in the string is the offset: 's' has index 1,
    // and altA 1Eh + 1 = 1Fh, which is altS.
    static constexpr struct { const char* keys; uint8_t first; } rows[] = {
        {"qwertyuiop", key::altQ}, {"asdfghjkl", key::altA}, {"zxcvbnm", key::altZ}};
    for (const auto& row : rows)
        for (int i = 0; row.keys[i]; ++i)
            if (row.keys[i] == letter) return uint8_t(row.first + i);
    return 0;
}

struct CursorKey {
    KeyName name;
    uint8_t scan;
    uint8_t ctrlScan;  // 0: Ctrl gives the plain code
};

constexpr CursorKey cursorKeys[] = {
    {KeyName::Home, key::home, key::ctrlHome},    {KeyName::Up, key::up, 0},
    {KeyName::PgUp, key::pgUp, key::ctrlPgUp},    {KeyName::Left, key::left, key::ctrlLeft},
    {KeyName::Right, key::right, key::ctrlRight}, {KeyName::End, key::end, key::ctrlEnd},
    {KeyName::Down, key::down, 0},                {KeyName::PgDn, key::pgDn, key::ctrlPgDn},
    {KeyName::Insert, key::ins, 0},               {KeyName::Delete, key::del, 0},
};

}  // namespace

PcKey pcKeyBytes(const KeyPress& key) {
    const bool alt = key.mods & keyAlt;
    const bool ctrl = key.mods & keyCtrl;
    const bool shift = key.mods & keyShift;

    if (key.name >= KeyName::F1 && key.name <= KeyName::F10) {
        // F1 to F10 must stay consecutive in KeyName. Ctrl-F9 has n = 8 and gives 5Eh + 8 = 66h.
        // Alt wins over Ctrl, and Ctrl over Shift.
        const int n = int(key.name) - int(KeyName::F1);
        if (alt) return extended(uint8_t(key::altF1 + n));
        if (ctrl) return extended(uint8_t(key::ctrlF1 + n));
        if (shift) return extended(uint8_t(key::shiftF1 + n));
        return extended(uint8_t(key::f1 + n));
    }
    // Shift and Alt make no difference to these keys.
    for (const auto& c : cursorKeys)
        if (c.name == key.name) return extended(ctrl && c.ctrlScan ? c.ctrlScan : c.scan);

    switch (key.name) {
    case KeyName::Letter: {
        if (key.symbol < 'a' || key.symbol > 'z') return {};
        if (alt) return extended(letterScanCode(key.symbol));
        if (ctrl) return plain(uint8_t(key.symbol - 'a' + 1));
        return {};  // the typed text gives the character
    }
    case KeyName::Digit:
        if (key.symbol < '0' || key.symbol > '9' || !alt) return {};
        // Alt-3 gives 78h + 2 = 7Ah. Zero is taken apart because '0' - '1' is -1, which would give
        // 77h, the code of Ctrl-Home.
        return extended(uint8_t(key.symbol == '0' ? key::alt0 : key::alt1 + (key.symbol - '1')));
    case KeyName::Enter: return plain(key::enter);
    case KeyName::Escape: return plain(key::esc);
    case KeyName::Backspace: return plain(key::backspace);
    case KeyName::Tab: return shift ? extended(key::shiftTab) : plain(key::tab);
    default: return {};
    }
}

}  // namespace kesto
