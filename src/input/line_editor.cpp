#include "input/line_editor.h"

#include <algorithm>
#include <charconv>

#include "input/boxes.h"
#include "input/command_key.h"
#include "input/keys.h"
#include "input/mouse.h"
#include "screen/text.h"
#include "platform/dosfile.h"
#include "screen/bitmap.h"
#include "screen/screen_block.h"

namespace kesto {

CharSet charRange(int from, int to) {
    CharSet s;
    for (int c = from; c <= to; ++c) s.set(c);
    return s;
}

CharSet charSet(std::initializer_list<uint8_t> codes) {
    CharSet s;
    for (uint8_t c : codes) s.set(c);
    return s;
}

namespace {

bool isDiagonalMotion() {
    if (!keys.currentKey.extended) return false;
    uint8_t c = keys.currentKey.code;
    return c == key::home || c == key::pgUp || c == key::end || c == key::pgDn;
}

struct Field {
    int column, row, width;
};

void clearField(const Field& f) {
    gotoCell(f.column, f.row);
    writeSpaces(f.width);
}

void toggleTextCursor(const Field& f, int pos) {
    int y = 8 * f.row, c = f.column + pos - 2;
    if (y < screenHeight && c >= 0 && c < bytesPerRow) screenBytes()[rowOffset(int16_t(y)) + c] ^= 0xFF;
}

// Moves the field to the next text row inside the clip rectangle, if one fits.
bool continueOnNextRow(Field& f, int& pos, std::string& buf) {
    if (bitmap.clipRect.yMax / 8 <= f.row) return false;
    // The first whole cell right of xMin: a clip window's edge may cut a cell.
    f.column = (bitmap.clipRect.xMin + 7) / 8 + 1;
    f.width = bitmap.clipRect.xMax / 8 - f.column + 1;
    f.row += 1;
    pos = 1;
    buf.clear();
    return true;
}

struct Browse {
    bool running = false;
    DirSearch search;
    std::string searchString;
};

// The field shows the name found and becomes it: what is typed afterwards edits the name
// shown, and Enter returns what the field shows.
void browseStep(Browse& b, std::string& buf, const std::string& pattern, const Field& f) {
    std::string folder = buf;
    size_t slash = folder.rfind('\\');
    if (slash != std::string::npos && slash >= 1) folder.erase(slash + 1);
    // The pattern's last character is a filler that the search leaves off.
    std::string searchString = folder + pattern.substr(0, pattern.empty() ? 0 : pattern.size() - 1);
    std::string match;
    if (!b.running) {
        if (dosFindFirst(b.search, searchString, match) != dosOk) {
            // Nothing found: the field and the name stay as they were, no wildcard.
            beep();
            return;
        }
        b.running = true;
    } else if (dosFindNext(b.search, match) != dosOk) {
        if (dosFindFirst(b.search, searchString, match) != dosOk) {
            b.running = false;
            beep();
            return;
        }
    }
    buf = folder + match.substr(0, 12);
    clearField(f);
    // Only the field is shown: a folder and name can be longer than the box is wide.
    writeAt(f.column, f.row, buf.substr(0, size_t(f.width)));
}

}  // namespace

void editLine(std::string& text, int width, int column, int row, const CharSet& allowed,
              bool browse, const std::string& pattern, bool showInitial, bool multiLine) {
    if (text.size() > 80) text.resize(80);
    std::string buf = text;
    int pos = 1;
    Browse b;
    Field f{column, row, width};
    if (!text.empty() && showInitial) {
        clearField(f);
        writeAt(f.column, f.row, text);
    }
    for (;;) {
        toggleTextCursor(f, pos);
        try {
            readKey();
        } catch (...) {
            toggleTextCursor(f, pos);
            throw;
        }
        if (mouse.mouseMoved) {
            reader.cursorX = mouse.mouseX;
            reader.cursorY = mouse.mouseY;
        }
        toggleTextCursor(f, pos);
        // A slanting pointer motion is no edit: as End it would cut the field, as Home
        // end it.
        if (mouse.mouseMoved && isDiagonalMotion()) continue;
        if (mouse.rightButton) keys.currentKey = {key::enter, false};
        uint8_t c = keys.currentKey.code;
        if (!keys.currentKey.extended) {
            if (c == key::backspace && pos > 1) {
                --pos;
                // The rest moves left on the screen too, so the field shows the text it holds.
                if (pos - 1 < int(buf.size())) buf.erase(pos - 1, 1);
                std::string rest = pos - 1 < int(buf.size()) ? buf.substr(pos - 1) : "";
                writeAt(f.column + pos - 1, f.row, rest.substr(0, size_t(std::max(0, f.width - pos))) + " ");
            } else if (c == key::esc && pos > 1 && showInitial) {
                clearField(f);
                buf = text;
                if (!text.empty()) writeAt(f.column, f.row, text);
                pos = 1;
                keys.currentKey.code = key::space;
            } else if (c == key::enter) {
                if (multiLine && continueOnNextRow(f, pos, buf)) keys.currentKey.code = key::space;
                text = buf;
            } else if (allowed.test(c)) {
                if (pos > f.width && multiLine) continueOnNextRow(f, pos, buf);
                if (pos > f.width) {
                    beep();
                } else {
                    if (int(buf.size()) < pos) buf.resize(pos, ' ');
                    buf[pos - 1] = char(c);
                    writeAt(f.column + pos - 1, f.row, std::string(1, char(c)));
                    ++pos;
                }
            } else if (c != key::esc) {
                beep();
            }
        } else {
            if ((c == key::up || c == key::down) && browse) {
                browseStep(b, buf, pattern, f);
            } else if (c == key::left) {
                if (pos > 1) --pos;
            } else if (c == key::right) {
                if (pos < f.width && int(buf.size()) >= pos) ++pos;
            } else if (c == key::del) {
                buf.clear();
                pos = 1;
                clearField(f);
            } else if (c == key::end) {
                if (pos > 1) {
                    --pos;
                    if (int(buf.size()) > pos) buf.resize(pos);
                } else {
                    buf.clear();
                }
                clearField(f);
                writeAt(f.column, f.row, buf);
            }
        }
        if (isEnterOrEsc()) break;
        if (keys.currentKey.extended && lineEditor.editExitKeys.test(keys.currentKey.code)) break;
    }
    if (!keys.currentKey.extended && keys.currentKey.code == key::esc) {
        lineEditor.promptEscaped = true;
    } else {
        text = buf;
        lineEditor.promptEscaped = false;
    }
}

void editNumber(int16_t& value, int width, int column, int row) {
    std::string text = std::to_string(value);
    CharSet digits = charRange('0', '9');
    digits.set(' ').set('-');
    editLine(text, width, column, row, digits, false, "", true, false);
    std::string compact;
    for (char ch : text)
        if (ch != ' ') compact += ch;
    int16_t v = 0;
    auto [end, err] = std::from_chars(compact.data(), compact.data() + compact.size(), v);
    if (compact.empty() || err != std::errc() || end != compact.data() + compact.size()) {
        beep();
        v = 0;
    }
    value = v;
    writeNumberAt(column, row, value, width);
}

void promptFileName(std::string& name, const std::string& prompt, const std::string& pattern) {
    PopupSlotScope keepSlot;
    waitButtonsUp();
    openBox(3, 48, 56, 72);
    if (!blocks.popupSlot) {
        // Without a box there is nowhere to type: the prompt counts as left with Esc.
        lineEditor.promptEscaped = true;
        keys.currentKey = {key::esc, false};
        return;
    }
    writeAt(5, 8, prompt);
    std::string edited = name;
    editLine(edited, int(fileNameLength), int(prompt.size()) + 6, 8, lineEditor.printableChars, true, pattern,
             true, false);
    if (!lineEditor.promptEscaped) name = edited.substr(0, fileNameLength);
    restoreBlock(blocks.popupSlot);
}

}  // namespace kesto
