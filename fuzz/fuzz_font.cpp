// Any file read as a font either leaves the font alone or gives a usable one made of the
// file's bytes and the font's own behind them, whose glyphs all lie inside the record.
#include <cstdlib>
#include <cstring>

#include "files/font_format.h"

using namespace kesto;

static void check(bool ok) {
    if (!ok) std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FontRecord font;
    FontImage before = encodeFontRecord(font);
    FontReadResult r = decodeFontFile(data, size, font);
    FontImage after = encodeFontRecord(font);
    check((r == FontReadResult::tooLong) == (size > maxFontFileBytes));
    if (r != FontReadResult::loaded) {
        check(after == before);
        return 0;
    }
    check(isUsableFont(font));
    for (size_t i = 0; i < fontRecordBytes; ++i) check(after[i] == (i < size ? data[i] : before[i]));
    check(fontFileRecords(font) * fontFileRecordBytes <= fontRecordBytes);
    for (int c = font.firstChar; c <= font.lastChar; ++c)
        check(glyphOf(font, uint8_t(c)) + glyphBytes(font) <= font.glyphs.data() + font.glyphs.size());
    return 0;
}
