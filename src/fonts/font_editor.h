// The font editor (F6): one glyph of the user font at a time in the fat-bit editor, with
// the keys that change the font's size and range, copy a glyph and switch to another.
#pragma once

namespace kesto {

void fontEditor();

}  // namespace kesto
