// The line editor behind every typed entry, the numeric field and the file-name prompt
// with its browsing through the files of a folder.
#pragma once
#include <bitset>
#include <cstdint>
#include <string>

#include "input/keys.h"

namespace kesto {

using CharSet = std::bitset<256>;

CharSet charRange(int from, int to);
CharSet charSet(std::initializer_list<uint8_t> codes);

struct LineEditorState {
    CharSet printableChars = charRange(32, 254);
    // Extended codes that end an edit besides Enter and Esc.
    CharSet editExitKeys = charSet({key::altRightBracket, key::f8, key::home});
    bool promptEscaped = false;
};
inline LineEditorState lineEditor;

void editLine(std::string& text, int width, int column, int row, const CharSet& allowed,
              bool browse, const std::string& pattern, bool showInitial, bool multiLine);
void editNumber(int16_t& value, int width, int column, int row);
void promptFileName(std::string& name, const std::string& prompt, const std::string& pattern);

constexpr size_t fileNameLength = 33;

}  // namespace kesto
