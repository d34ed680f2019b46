#include "platform/browser_keys.h"

#include <vector>

namespace kesto {

namespace {

constexpr struct {
    std::string_view key;
    KeyName name;
} namedKeys[] = {
    {"F1", KeyName::F1},         {"F2", KeyName::F2},
    {"F3", KeyName::F3},         {"F4", KeyName::F4},
    {"F5", KeyName::F5},         {"F6", KeyName::F6},
    {"F7", KeyName::F7},         {"F8", KeyName::F8},
    {"F9", KeyName::F9},         {"F10", KeyName::F10},
    {"Home", KeyName::Home},     {"ArrowUp", KeyName::Up},
    {"PageUp", KeyName::PgUp},   {"ArrowLeft", KeyName::Left},
    {"ArrowRight", KeyName::Right}, {"End", KeyName::End},
    {"ArrowDown", KeyName::Down}, {"PageDown", KeyName::PgDn},
    {"Insert", KeyName::Insert}, {"Delete", KeyName::Delete},
    {"Enter", KeyName::Enter},   {"Escape", KeyName::Escape},
    {"Backspace", KeyName::Backspace}, {"Tab", KeyName::Tab},
};

bool latinLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// The letter or digit of a combination: the layout's when it has one there, else the
// key's position ("KeyQ", "Digit1").
char letterOf(const BrowserKey& k) {
    if (k.key.size() == 1 && latinLetter(k.key[0])) return lower(k.key[0]);
    if (k.code.size() == 4 && k.code.substr(0, 3) == "Key" && latinLetter(k.code[3])) return lower(k.code[3]);
    return 0;
}

char digitOf(const BrowserKey& k) {
    if (k.key.size() == 1 && k.key[0] >= '0' && k.key[0] <= '9' && k.code.substr(0, 6) != "Numpad")
        return k.key[0];
    if (k.code.size() == 6 && k.code.substr(0, 5) == "Digit") return k.code[5];
    return 0;
}

// Whether `key` is one character (the browser names every other key with a word).
bool oneCharacter(std::string_view key) {
    if (key.empty()) return false;
    const unsigned char first = uint8_t(key[0]);
    const size_t length = first < 0x80 ? 1 : first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 0;
    return length == key.size();
}

}  // namespace

PcKey browserKeyBytes(const BrowserKey& k) {
    if (k.mods & keyMeta) return {};
    const unsigned mods = k.mods & (keyShift | keyCtrl | keyAlt);
    // Ctrl-Break leaves 0 0 in the keyboard buffer, as the PC's did (some systems name
    // Ctrl with Pause "Cancel").
    if (k.key == "Cancel" || (k.key == "Pause" && (mods & keyCtrl))) return PcKey{2, {0, 0}};
    for (const auto& named : namedKeys)
        if (named.key == k.key) return pcKeyBytes(KeyPress{named.name, 0, mods});
    if (!oneCharacter(k.key)) return {};  // "Dead", "Shift", "Unidentified", "F11"...

    // AltGr (reported by some systems as Ctrl and Alt as well) types its character.
    const bool typed = (k.mods & keyAltGraph) || !(mods & (keyCtrl | keyAlt));
    if (!typed) {
        if (const char letter = letterOf(k))
            return pcKeyBytes(KeyPress{KeyName::Letter, letter, mods});
        if (mods & keyAlt)
            if (const char digit = digitOf(k)) return pcKeyBytes(KeyPress{KeyName::Digit, digit, mods});
        if (mods & keyCtrl) return {};
        // Alt with any other key types it, as the window does.
    }
    const std::vector<uint8_t> bytes = utf8ToCp437(k.key);
    if (bytes.size() != 1) return {};
    return PcKey{1, {bytes[0], 0}};
}

}  // namespace kesto
