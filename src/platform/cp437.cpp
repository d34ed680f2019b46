/*
 * Converts between UTF-8 and code page 437 through one table for bytes 80h to FFh, searched by
 * value one way and indexed the other. Both UTF-8 readers step through their text with decodeUtf8
 * but differ on trouble: typed text loses what cannot be converted, while a file name is refused
 * whole. Look-alikes are accepted in typed text alone, so a name that converts comes back through
 * cp437ToUtf8 as the same UTF-8.
 */
#include "platform/cp437.h"

namespace kesto {

namespace {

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

// One UTF-8 character at text[i]: its length; 0 when the bytes there are malformed (a
// stray continuation byte, an invalid lead, an overlong sequence); -1 when the text ends
// inside it.
int decodeUtf8(std::string_view text, size_t i, char32_t& c) {
    const uint8_t lead = uint8_t(text[i]);
    int length = 0;
    if (lead < 0x80) { length = 1; c = lead; }
    else if ((lead & 0xE0) == 0xC0) { length = 2; c = lead & 0x1F; }
    else if ((lead & 0xF0) == 0xE0) { length = 3; c = lead & 0x0F; }
    else if ((lead & 0xF8) == 0xF0) { length = 4; c = lead & 0x07; }
    else return 0;
    // Must come before the loop, which reads up to text[i + length - 1] without a check of its
    // own.
    if (i + length > text.size()) return -1;
    for (int k = 1; k < length; ++k) {
        const uint8_t b = uint8_t(text[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 96 88 goes 2h, 96h, 2588h, the full block.
        c = (c << 6) | (b & 0x3F);
    }
    // Indexed by length: the least value that needs so many bytes. C0 80 decodes to 0, below 80h,
    // and is refused as overlong.
    static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    return c < smallest[length] ? 0 : length;
}

// Three bytes are enough, since the table's entries are 16 bits wide.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

}  // namespace

int unicodeToCp437(char32_t c) {
    if (c >= 0x20 && c < 0x7F) return int(c);
    // The index gives the byte: U+00E9 is entry 2, so 82h.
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
        char32_t c = 0;
        const int length = decodeUtf8(text, i, c);
        if (length < 0) break;  // cut at the end
        // Moves on by a single byte, so a good character right after a stray one is still found.
        if (length == 0) { ++i; continue; }
        i += length;
        const int code = unicodeToCp437(c);
        if (code >= 0) out.push_back(uint8_t(code));
    }
    return out;
}

std::string cp437ToUtf8(std::string_view text) {
    std::string out;
    for (char ch : text) {
        // Where char is signed, 82h would be negative, pass the test below and miss the table.
        const uint8_t b = uint8_t(ch);
        appendUtf8(out, b < 0x80 ? char32_t(b) : char32_t(cp437High[b - 0x80]));
    }
    return out;
}

// On false, out may still hold the characters converted before the failing one.
bool utf8NameToCp437(std::string_view text, std::string& out) {
    out.clear();
    size_t i = 0;
    while (i < text.size()) {
        char32_t c = 0;
        const int length = decodeUtf8(text, i, c);
        if (length <= 0) return false;
        i += length;
        if (c < 0x80) {
            out += char(c);
            continue;
        }
        // The table alone is searched: through the aliases Greek mu would become E6h and come back
        // as the micro sign, another name.
        int code = -1;
        for (int k = 0; k < 128; ++k)
            if (cp437High[k] == c) code = 0x80 + k;
        if (code < 0) return false;
        out += char(code);
    }
    return true;
}

}  // namespace kesto
