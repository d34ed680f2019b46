// Code page 437, the character set of the screen font, keys and file names, against
// Unicode: typed text arrives as UTF-8 and host file names are kept in UTF-8.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kesto {

// The code page 437 byte of a Unicode character, or -1 when the code page lacks it.
// Control characters and DEL give -1: they are never typed text.
int unicodeToCp437(char32_t c);

// Typed text (UTF-8) as code page 437 bytes; characters the code page lacks and
// malformed sequences are dropped.
std::vector<uint8_t> utf8ToCp437(std::string_view text);

// A name in code page 437 as UTF-8 (bytes below 80h stay as they are).
std::string cp437ToUtf8(std::string_view text);
// A UTF-8 name back in code page 437; false when it is malformed or holds a character
// that the code page lacks (such a name can be neither shown nor typed).
bool utf8NameToCp437(std::string_view text, std::string& out);

}  // namespace kesto
