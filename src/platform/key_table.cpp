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

// Code page 437 from 80h to FFh.
constexpr char16_t cp437High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Look-alikes that keyboards type more often than the code page's own character.
constexpr struct { char32_t unicode; uint8_t code; } cp437Aliases[] = {
    {0x03B2, 0xE1},  // Greek beta for the sharp s
    {0x03BC, 0xE6},  // Greek mu for the micro sign
    {0x2126, 0xEA},  // ohm sign
    {0x2211, 0xE4},  // n-ary summation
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

int unicodeToCp437(char32_t c) {
    if (c >= 0x20 && c < 0x7F) return int(c);
    for (int i = 0; i < 128; ++i)
        if (cp437High[i] == c) return 0x80 + i;
    for (const auto& a : cp437Aliases)
        if (a.unicode == c) return a.code;
    return -1;
}

std::vector<uint8_t> utf8ToCp437(std::string_view text) {
    std::vector<uint8_t> out;
    size_t i = 0;
    while (i < text.size()) {
        const uint8_t lead = uint8_t(text[i]);
        int length = 0;
        char32_t c = 0;
        if (lead < 0x80) { length = 1; c = lead; }
        else if ((lead & 0xE0) == 0xC0) { length = 2; c = lead & 0x1F; }
        else if ((lead & 0xF0) == 0xE0) { length = 3; c = lead & 0x0F; }
        else if ((lead & 0xF8) == 0xF0) { length = 4; c = lead & 0x07; }
        else { ++i; continue; }  // a stray continuation byte or an invalid lead
        if (i + length > text.size()) break;
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const uint8_t b = uint8_t(text[i + k]);
            if ((b & 0xC0) != 0x80) { valid = false; break; }
            c = (c << 6) | (b & 0x3F);
        }
        static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (!valid || c < smallest[length]) { ++i; continue; }  // broken or overlong
        i += length;
        const int code = unicodeToCp437(c);
        if (code >= 0) out.push_back(uint8_t(code));
    }
    return out;
}

}  // namespace kesto
