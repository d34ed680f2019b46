#include "platform/browser_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kesto {
namespace {

struct BrowserKeyCase {
    const char* name;
    BrowserKey key;
    std::vector<uint8_t> bytes;  // empty: the key gives nothing
    friend void PrintTo(const BrowserKeyCase& c, std::ostream* os) { *os << c.name; }
};

constexpr unsigned shift = keyShift, ctrl = keyCtrl, alt = keyAlt;

const BrowserKeyCase browserKeyCases[] = {
    // Function and cursor keys, with their Shift, Ctrl and Alt codes.
    {"F1", {"F1", "F1", 0}, {0, 0x3B}},
    {"ShiftF2", {"F2", "F2", shift}, {0, 0x55}},
    {"CtrlF9", {"F9", "F9", ctrl}, {0, 0x66}},
    {"AltF10", {"F10", "F10", alt}, {0, 0x71}},
    {"F11LeftToBrowser", {"F11", "F11", 0}, {}},
    {"Left", {"ArrowLeft", "ArrowLeft", 0}, {0, 0x4B}},
    {"CtrlRight", {"ArrowRight", "ArrowRight", ctrl}, {0, 0x74}},
    {"CtrlPgUp", {"PageUp", "PageUp", ctrl}, {0, 0x84}},
    {"CtrlPgDn", {"PageDown", "PageDown", ctrl}, {0, 0x76}},
    {"Enter", {"Enter", "Enter", 0}, {0x0D}},
    {"Escape", {"Escape", "Escape", 0}, {0x1B}},
    {"Backspace", {"Backspace", "Backspace", 0}, {0x08}},
    {"Tab", {"Tab", "Tab", 0}, {0x09}},
    {"ShiftTab", {"Tab", "Tab", shift}, {0, 0x0F}},
    // The keypad: NumLock on gives digits and the point, off the cursor block.
    {"Keypad4NumLock", {"4", "Numpad4", 0}, {'4'}},
    {"Keypad4", {"ArrowLeft", "Numpad4", 0}, {0, 0x4B}},
    {"Keypad7", {"Home", "Numpad7", 0}, {0, 0x47}},
    {"Keypad3", {"PageDown", "Numpad3", 0}, {0, 0x51}},
    {"Keypad0", {"Insert", "Numpad0", 0}, {0, 0x52}},
    {"KeypadPointNumLock", {".", "NumpadDecimal", 0}, {'.'}},
    {"KeypadPoint", {"Delete", "NumpadDecimal", 0}, {0, 0x53}},
    {"Keypad5", {"Clear", "Numpad5", 0}, {}},
    {"CtrlKeypad6", {"ArrowRight", "Numpad6", ctrl}, {0, 0x74}},
    {"AltKeypad4NumLock", {"4", "Numpad4", alt}, {'4'}},
    {"KeypadEnter", {"Enter", "NumpadEnter", 0}, {0x0D}},
    {"KeypadPlus", {"+", "NumpadAdd", 0}, {'+'}},
    // Typed characters, in code page 437.
    {"Letter", {"b", "KeyB", 0}, {'b'}},
    {"ShiftLetter", {"B", "KeyB", shift}, {'B'}},
    {"Space", {" ", "Space", 0}, {' '}},
    {"Digit", {"5", "Digit5", 0}, {'5'}},
    {"Slash", {"/", "Slash", 0}, {'/'}},
    {"EAcute", {"\xC3\xA9", "Digit2", 0}, {0x82}},
    {"NotInCodePage", {"\xE2\x82\xAC", "KeyE", 0}, {}},  // the euro sign
    // Ctrl and Alt combinations, by the layout's letter or else by the key's position.
    {"CtrlA", {"a", "KeyA", ctrl}, {0x01}},
    {"CtrlShiftZ", {"Z", "KeyZ", ctrl | shift}, {0x1A}},
    {"AltW", {"w", "KeyW", alt}, {0, 0x11}},
    {"AltShiftE", {"E", "KeyE", alt | shift}, {0, 0x12}},
    {"AltAzertyA", {"a", "KeyQ", alt}, {0, 0x1E}},          // French: A sits at Q
    {"AltRussianW", {"\xD1\x86", "KeyW", alt}, {0, 0x11}},   // Russian: the key of W types ц
    {"CtrlRussianC", {"\xD1\x81", "KeyC", ctrl}, {0x03}},   // and that of C types с
    {"AltGreekP", {"\xCF\x80", "KeyP", alt}, {0, 0x19}},     // Greek: π at P
    {"AltDigit", {"1", "Digit1", alt}, {0, 0x78}},
    {"AltDigitZero", {"0", "Digit0", alt}, {0, 0x81}},
    {"AltAzertyDigit", {"&", "Digit1", alt}, {0, 0x78}},     // French: 1 needs Shift
    {"AltOtherKey", {"-", "Minus", alt}, {'-'}},
    {"CtrlDigit", {"2", "Digit2", ctrl}, {}},
    // AltGr types the layout's character, whether or not Ctrl and Alt come with it.
    {"AltGrGermanAt", {"@", "KeyQ", keyAltGraph}, {'@'}},
    {"AltGrAsCtrlAlt", {"@", "KeyQ", ctrl | alt | keyAltGraph}, {'@'}},
    {"AltGrPolishA", {"\xC4\x85", "KeyA", keyAltGraph}, {}},  // ą: not in the code page
    // Dead keys give nothing; the character they make comes with the next key.
    {"DeadKey", {"Dead", "BracketLeft", 0}, {}},
    {"DeadKeyResult", {"\xC3\xAA", "KeyE", 0}, {0x88}},       // ê
    {"DeadKeyThenSpace", {"^", "Space", 0}, {'^'}},
    // Ctrl-Break, however the system names it; Pause alone is no key of the PC's codes.
    {"CtrlBreak", {"Cancel", "Pause", ctrl}, {0, 0}},
    {"CtrlPause", {"Pause", "Pause", ctrl}, {0, 0}},
    {"Pause", {"Pause", "Pause", 0}, {}},
    // Modifiers alone, unnamed keys and the Meta key's combinations.
    {"ShiftAlone", {"Shift", "ShiftLeft", shift}, {}},
    {"Unidentified", {"Unidentified", "", 0}, {}},
    {"Process", {"Process", "KeyA", 0}, {}},
    {"MetaLetter", {"c", "KeyC", keyMeta}, {}},
    {"MetaF1", {"F1", "F1", keyMeta}, {}},
};

class BrowserKeys : public ::testing::TestWithParam<BrowserKeyCase> {};

TEST_P(BrowserKeys, GiveThePcKeyboardBytes) {
    const BrowserKeyCase& c = GetParam();
    const PcKey pc = browserKeyBytes(c.key);
    EXPECT_EQ(std::vector<uint8_t>(pc.bytes, pc.bytes + pc.count), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(Table, BrowserKeys, ::testing::ValuesIn(browserKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kesto
