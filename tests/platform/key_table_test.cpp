/*
 * Checks the two ways typing becomes bytes: pcKeyBytes turns a key press and its modifiers into PC
 * key codes, and utf8ToCp437 turns typed text into code page 437 bytes. Tables pair inputs with
 * expected bytes, and a parameterised test runs once per row; two further tests sweep the function
 * keys and a range of Unicode instead. The paths must not overlap: an unmodified letter or digit
 * gives no bytes as a key press, since its text supplies them.
 */
#include "platform/key_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kesto {
namespace {

struct KeyCase {
    const char* name;
    KeyPress key;
    std::vector<uint8_t> bytes;  // empty: the key-down gives nothing (the typed text will)
    // googletest finds this friend through the argument's type, so a failing row is reported by
    // its name instead of a raw dump of the struct.
    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
};

constexpr unsigned none = 0;

KeyPress k(KeyName name, unsigned mods = none) { return KeyPress{name, 0, mods}; }
// The letter is passed in lower case even when Shift is held; Shift travels only in mods.
KeyPress letter(char c, unsigned mods) { return KeyPress{KeyName::Letter, c, mods}; }
KeyPress digit(char c, unsigned mods) { return KeyPress{KeyName::Digit, c, mods}; }

// Rows that expect two bytes start with 0, which marks the second as a key code and not a
// character. Ctrl with a letter gives its place in the alphabet, so z, the 26th, gives 0x1A, and
// Ctrl+M equals Enter (0x0D). Alt codes follow the keyboard's rows, not the alphabet: q, w, e are
// 0x10, 0x11, 0x12. Ctrl+PgUp (0x84) lies outside the 0x73 to 0x77 run of the other Ctrl cursor
// keys.
const KeyCase keyCases[] = {
    {"F1", k(KeyName::F1), {0, 0x3B}},
    {"F5", k(KeyName::F5), {0, 0x3F}},
    {"F10", k(KeyName::F10), {0, 0x44}},
    {"ShiftF1", k(KeyName::F1, keyShift), {0, 0x54}},
    {"ShiftF10", k(KeyName::F10, keyShift), {0, 0x5D}},
    {"CtrlF1", k(KeyName::F1, keyCtrl), {0, 0x5E}},
    {"CtrlF9", k(KeyName::F9, keyCtrl), {0, 0x66}},
    {"CtrlF10", k(KeyName::F10, keyCtrl), {0, 0x67}},
    {"AltF1", k(KeyName::F1, keyAlt), {0, 0x68}},
    {"AltF10", k(KeyName::F10, keyAlt), {0, 0x71}},
    {"Home", k(KeyName::Home), {0, 0x47}},
    {"Up", k(KeyName::Up), {0, 0x48}},
    {"PgUp", k(KeyName::PgUp), {0, 0x49}},
    {"Left", k(KeyName::Left), {0, 0x4B}},
    {"Right", k(KeyName::Right), {0, 0x4D}},
    {"End", k(KeyName::End), {0, 0x4F}},
    {"Down", k(KeyName::Down), {0, 0x50}},
    {"PgDn", k(KeyName::PgDn), {0, 0x51}},
    {"Ins", k(KeyName::Insert), {0, 0x52}},
    {"Del", k(KeyName::Delete), {0, 0x53}},
    {"ShiftRight", k(KeyName::Right, keyShift), {0, 0x4D}},
    {"CtrlLeft", k(KeyName::Left, keyCtrl), {0, 0x73}},
    {"CtrlRight", k(KeyName::Right, keyCtrl), {0, 0x74}},
    {"CtrlEnd", k(KeyName::End, keyCtrl), {0, 0x75}},
    {"CtrlPgDn", k(KeyName::PgDn, keyCtrl), {0, 0x76}},
    {"CtrlHome", k(KeyName::Home, keyCtrl), {0, 0x77}},
    {"CtrlPgUp", k(KeyName::PgUp, keyCtrl), {0, 0x84}},
    {"AltQ", letter('q', keyAlt), {0, 0x10}},
    {"AltW", letter('w', keyAlt), {0, 0x11}},
    {"AltE", letter('e', keyAlt), {0, 0x12}},
    {"AltP", letter('p', keyAlt), {0, 0x19}},
    {"AltA", letter('a', keyAlt), {0, 0x1E}},
    {"AltL", letter('l', keyAlt), {0, 0x26}},
    {"AltZ", letter('z', keyAlt), {0, 0x2C}},
    {"AltC", letter('c', keyAlt), {0, 0x2E}},
    {"AltM", letter('m', keyAlt), {0, 0x32}},
    {"AltShiftW", letter('w', keyAlt | keyShift), {0, 0x11}},
    {"Alt1", digit('1', keyAlt), {0, 0x78}},
    {"Alt9", digit('9', keyAlt), {0, 0x80}},
    {"Alt0", digit('0', keyAlt), {0, 0x81}},
    {"Enter", k(KeyName::Enter), {0x0D}},
    {"Escape", k(KeyName::Escape), {0x1B}},
    {"Backspace", k(KeyName::Backspace), {0x08}},
    {"Tab", k(KeyName::Tab), {0x09}},
    {"ShiftTab", k(KeyName::Tab, keyShift), {0, 0x0F}},
    {"CtrlA", letter('a', keyCtrl), {0x01}},
    {"CtrlM", letter('m', keyCtrl), {0x0D}},
    {"CtrlZ", letter('z', keyCtrl), {0x1A}},
    {"CtrlShiftC", letter('c', keyCtrl | keyShift), {0x03}},
    {"PlainLetterFromText", letter('b', none), {}},
    {"ShiftLetterFromText", letter('b', keyShift), {}},
    {"PlainDigitFromText", digit('7', none), {}},
    {"OtherKey", k(KeyName::Other), {}},
};

class PcKeyBytes : public ::testing::TestWithParam<KeyCase> {};

TEST_P(PcKeyBytes, GivesThePcCode) {
    const KeyCase& c = GetParam();
    const PcKey got = pcKeyBytes(c.key);
    // Only the first count bytes are compared, so a count of 0 matches the rows whose expected
    // list is empty.
    EXPECT_EQ(std::vector<uint8_t>(got.bytes, got.bytes + got.count), c.bytes);
}

// Row names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Keys, PcKeyBytes, ::testing::ValuesIn(keyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every F-key with every modifier gives its own code: the four blocks of ten do not overlap.
TEST(PcKeyBytesFunctionKeys, FourBlocksOfTen) {
    const unsigned mods[] = {none, keyShift, keyCtrl, keyAlt};
    // Pairs with mods by index. Alt+F10, for example, is 0x68 + 9 = 0x71.
    const uint8_t first[] = {0x3B, 0x54, 0x5E, 0x68};
    for (int m = 0; m < 4; ++m)
        for (int n = 0; n < 10; ++n) {
            // Relies on F1 to F10 being consecutive in KeyName.
            const PcKey got = pcKeyBytes(k(KeyName(int(KeyName::F1) + n), mods[m]));
            ASSERT_EQ(got.count, 2);
            EXPECT_EQ(got.bytes[0], 0);
            EXPECT_EQ(got.bytes[1], first[m] + n) << "F" << n + 1 << " mods " << mods[m];
        }
}

struct TextCase {
    const char* name;
    std::string utf8;
    std::vector<uint8_t> cp437;
    friend void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }
};

// The malformed row is split into several literals because b and c are hex digits and would
// otherwise extend the \x escapes. There the lone lead byte C3 is dropped but the b after it
// survives. C0 A0 is a two-byte spelling of a space, refused as overlong.
const TextCase textCases[] = {
    {"Ascii", "Az 9~", {'A', 'z', ' ', '9', '~'}},
    {"LatinLetters", "\u00C7\u00FC\u00E9\u00FF\u00D1", {0x80, 0x81, 0x82, 0x98, 0xA5}},
    {"Signs", "\u00A2\u00A3\u00A5\u20A7\u0192\u00BD\u00BC", {0x9B, 0x9C, 0x9D, 0x9E, 0x9F, 0xAB, 0xAC}},
    {"BoxDrawing", "\u2591\u2502\u250C\u2500\u2510\u2588\u2580", {0xB0, 0xB3, 0xDA, 0xC4, 0xBF, 0xDB, 0xDF}},
    {"GreekAndMaths", "\u03B1\u00DF\u03C0\u221E\u2261\u00B1\u00F7\u00B0\u221A\u00B2\u25A0",
     {0xE0, 0xE1, 0xE3, 0xEC, 0xF0, 0xF1, 0xF6, 0xF8, 0xFB, 0xFD, 0xFE}},
    {"NoBreakSpace", "\u00A0", {0xFF}},
    {"UnknownDropped", "a\u20ACb\U0001F600c", {'a', 'b', 'c'}},
    {"ControlsDropped", "\r\t\x7f", {}},
    {"MalformedDropped", "a\xC3" "b\xA9" "c", {'a', 'b', 'c'}},
    {"OverlongDropped", "\xC0\xA0x", {'x'}},
    {"TruncatedAtEnd", "x\xE2\x94", {'x'}},
    {"Empty", "", {}},
};

class Utf8ToCp437 : public ::testing::TestWithParam<TextCase> {};

TEST_P(Utf8ToCp437, GivesCodePageBytes) {
    EXPECT_EQ(utf8ToCp437(GetParam().utf8), GetParam().cp437);
}

INSTANTIATE_TEST_SUITE_P(Text, Utf8ToCp437, ::testing::ValuesIn(textCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The code page's upper half has 128 distinct characters: each one converts to its own byte.
TEST(UnicodeToCp437, UpperHalfIsOneToOne) {
    std::vector<bool> seen(256, false);
    int found = 0;
    for (char32_t c = 0xA0; c < 0x2600; ++c) {
        const int code = unicodeToCp437(c);
        // Anything below 0x80 is not an upper-half byte, so it does not count.
        if (code < 0x80) continue;
        // These would claim a byte that another character already holds, such as beta beside the
        // sharp s at 0xE1.
        if (c == 0x03B2 || c == 0x03BC || c == 0x2126 || c == 0x2211) continue;  // look-alikes
        EXPECT_FALSE(seen[code]) << std::hex << "byte " << code << " twice, at U+" << unsigned(c);
        seen[code] = true;
        ++found;
    }
    // With no byte seen twice, 128 hits mean that 0x80 to 0xFF are all reached.
    EXPECT_EQ(found, 128);
}

}  // namespace
}  // namespace kesto
