#include "input/macro_text.h"

#include <cstdio>

#include "input/keys.h"

namespace kesto {

namespace {

constexpr uint8_t cr = 13, lf = 10, ctrlZ = 26;

}  // namespace

bool MacroInput::physicalEnd() {
    if (pos < length) return false;
    if (ended || !fill) return true;
    length = fill(context, buffer, sizeof buffer);
    pos = 0;
    if (length == 0) ended = true;
    return length == 0;
}

bool MacroInput::atEnd() { return physicalEnd() || peek() == ctrlZ; }

uint8_t MacroInput::peek() { return buffer[pos]; }

uint8_t MacroInput::take() { return buffer[pos++]; }

int16_t readMotionNumber(MacroInput& in) {
    char text[5];
    size_t n = 0;
    bool started = false;
    // The whole line is read, however long; only its first few characters count.
    while (!in.physicalEnd()) {
        uint8_t c = in.take();
        if (c == lf) break;
        if (c == cr) {
            if (!in.physicalEnd() && in.peek() == lf) in.take();
            break;
        }
        if (!started && c == ' ') continue;
        started = true;
        if (n < sizeof text) text[n++] = char(c);
    }
    while (n > 0 && text[n - 1] == ' ') --n;  // spaces after the number
    size_t i = 0;
    bool negative = false;
    if (n > 0 && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        i = 1;
    }
    if (i == n) return 0;
    long v = 0;
    for (; i < n; ++i) {
        if (text[i] < '0' || text[i] > '9') return 0;
        v = v * 10 + (text[i] - '0');
    }
    if (negative) v = -v;
    if (v < -32768 || v > 32767) return 0;
    return int16_t(v);
}

bool readMacroKey(MacroInput& in, PlayedKey& key) {
    key = PlayedKey{};
    for (;;) {
        // The end is looked for before reading, so the last key of a file without a
        // final line end is played too.
        if (in.atEnd()) return false;
        uint8_t c = in.take();
        if (c == lf) continue;  // a line feed is skipped
        if (c == cr) {
            key.code = cr;
            return true;
        }
        if (c == '%' || c == 0) return false;
        if (c != '^') {
            key.code = c;
            return true;
        }
        // After "^" the next byte is taken as it stands.
        if (in.physicalEnd()) return false;
        c = in.take();
        key.extended = true;
        key.code = c;
        if (c == cr) key.button = PlayedKey::Button::left;
        if (c == key::pointerMotion) {
            key.motion = true;
            key.dx = readMotionNumber(in);
            key.dy = readMotionNumber(in);
        } else if (c == '[' || c == 'x') {
            key.code = c == '[' ? key::esc : key::enter;
            key.extended = false;
            key.button = c == '[' ? PlayedKey::Button::both : PlayedKey::Button::right;
            // The line end written after a button is not a further Enter.
            if (!in.physicalEnd() && in.peek() == cr) in.take();
            if (!in.physicalEnd() && in.peek() == lf) in.take();
        }
        return true;
    }
}

std::string macroTextForKey(uint8_t code, bool extended) {
    std::string s;
    if (extended) s += '^';
    s += char(code);
    return s;
}

std::string macroTextForMotion(int dx, int dy) {
    char text[32];
    std::snprintf(text, sizeof text, "^~%5d\r\n%5d\r\n", dx, dy);
    return text;
}

std::string macroTextForRightButton() { return "^x\r\n"; }
std::string macroTextForLeftButton() { return "^\r\n"; }
std::string macroTextForBothButtons() { return "^[\r\n"; }

}  // namespace kesto
