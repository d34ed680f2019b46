#include "platform/key_table.h"

namespace kesto {

namespace {

PcKey plain(uint8_t code) { return PcKey{1, {code, 0}}; }
PcKey extended(uint8_t scan) { return PcKey{2, {0, scan}}; }

// Scan code of a letter key: the letter rows of the PC keyboard start at 10h, 1Eh, 2Ch.
uint8_t letterScanCode(char letter) {
    static constexpr struct { const char* keys; uint8_t first; } rows[] = {
        {"qwertyuiop", 0x10}, {"asdfghjkl", 0x1E}, {"zxcvbnm", 0x2C}};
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
    {KeyName::Home, 0x47, 0x77},  {KeyName::Up, 0x48, 0},        {KeyName::PgUp, 0x49, 0x84},
    {KeyName::Left, 0x4B, 0x73},  {KeyName::Right, 0x4D, 0x74},  {KeyName::End, 0x4F, 0x75},
    {KeyName::Down, 0x50, 0},     {KeyName::PgDn, 0x51, 0x76},   {KeyName::Insert, 0x52, 0},
    {KeyName::Delete, 0x53, 0},
};

}  // namespace

PcKey pcKeyBytes(const KeyPress& key) {
    const bool alt = key.mods & keyAlt;
    const bool ctrl = key.mods & keyCtrl;
    const bool shift = key.mods & keyShift;

    if (key.name >= KeyName::F1 && key.name <= KeyName::F10) {
        const int n = int(key.name) - int(KeyName::F1);
        if (alt) return extended(uint8_t(0x68 + n));
        if (ctrl) return extended(uint8_t(0x5E + n));
        if (shift) return extended(uint8_t(0x54 + n));
        return extended(uint8_t(0x3B + n));
    }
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
        // Alt-1 .. Alt-9 are 78h..80h, Alt-0 follows them as 81h.
        return extended(uint8_t(key.symbol == '0' ? 0x81 : 0x78 + (key.symbol - '1')));
    case KeyName::Enter: return plain(0x0D);
    case KeyName::Escape: return plain(0x1B);
    case KeyName::Backspace: return plain(0x08);
    case KeyName::Tab: return shift ? extended(0x0F) : plain(0x09);
    default: return {};
    }
}

}  // namespace kesto
