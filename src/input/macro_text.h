// The text of a macro file: one entry per key, "^" before an extended key, short "^"
// forms for the mouse, "%" at the end. Reading works on a stream of bytes pulled
// through a small buffer, so a file of any size is never held whole.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace kesto {

// Where the reader's bytes come from: fill(buffer, room) gives up to room bytes, 0 at
// the end of the data.
struct MacroInput {
    size_t (*fill)(void* context, uint8_t* buffer, size_t room) = nullptr;
    void* context = nullptr;
    uint8_t buffer[512];
    size_t length = 0, pos = 0;
    bool ended = false;

    bool atEnd();                // no byte left (a Ctrl-Z counts as the end too)
    bool physicalEnd();          // no byte left at all
    uint8_t peek();              // only when !physicalEnd()
    uint8_t take();              // only when !physicalEnd()
};

// One key read back from the text.
struct PlayedKey {
    uint8_t code = 0;
    bool extended = false;
    bool motion = false;         // a pointer motion: move the cursor by (dx, dy)
    int16_t dx = 0, dy = 0;
    // A recorded button: the key above is its written meaning (right Enter, both Esc,
    // left the extended 0Dh); the player turns it back into the click.
    enum class Button { none, left, right, both } button = Button::none;
};

// The next key, or false when the macro ends (a plain "%", the end of the text, or a
// NUL byte, which no key gives: a file of them is no macro).
bool readMacroKey(MacroInput& in, PlayedKey& key);

// One number of a pointer motion: up to 5 characters after any leading spaces, and the
// rest of its line skipped (up to and including its line end). A text that is not a
// number inside 16 bits counts as 0.
int16_t readMotionNumber(MacroInput& in);

// What is written for each recorded event.
std::string macroTextForKey(uint8_t code, bool extended);
std::string macroTextForMotion(int dx, int dy);
std::string macroTextForRightButton();
std::string macroTextForLeftButton();
std::string macroTextForBothButtons();

}  // namespace kesto
