/*
 * Turns a font record into the flat bytes of a font file and back, and sizes and checks such
 * files. Both conversions share one set of offsets, so they must change together. Reading a file
 * lays its bytes over an image of the current font and decodes that, so a short file keeps the
 * rest.
 */
#include "files/font_format.h"

#include <algorithm>
#include <cstring>

#include "platform/le_words.h"

namespace kesto {

namespace {
constexpr size_t spacingAt = 6, glyphsAt = spacingAt + 96;
}

FontImage encodeFontRecord(const FontRecord& f) {
    FontImage out{};
    putWord(out.data(), uint16_t(f.glyphHeight));
    putWord(out.data() + 2, uint16_t(f.glyphWidth));
    out[4] = f.firstChar, out[5] = f.lastChar;
    std::memcpy(out.data() + spacingAt, f.spacing.data(), f.spacing.size());
    std::memcpy(out.data() + glyphsAt, f.glyphs.data(), f.glyphs.size());
    return out;
}

FontRecord decodeFontRecord(const FontImage& in) {
    FontRecord f;
    f.glyphHeight = int16_t(wordAt(in.data()));
    f.glyphWidth = int16_t(wordAt(in.data() + 2));
    f.firstChar = in[4], f.lastChar = in[5];
    std::memcpy(f.spacing.data(), in.data() + spacingAt, f.spacing.size());
    std::memcpy(f.glyphs.data(), in.data() + glyphsAt, f.glyphs.size());
    return f;
}

size_t fontFileRecords(const FontRecord& f) {
    // The + 2 makes up for the rounding down and for the 102 bytes before the glyphs: 768 glyph
    // bytes give 6 + 2 = 8 records. A negative height counts as 0 instead of becoming a huge
    // unsigned number.
    size_t n = size_t(fontRowBytes(f)) * size_t(f.glyphHeight < 0 ? 0 : f.glyphHeight) *
                   size_t(fontCharCount(f)) / fontFileRecordBytes + 2;
    return std::min(n, maxFontFileRecords);
}

bool isUsableFont(const FontRecord& f) {
    // The range's two ends are not compared with each other, so a first character beyond the last
    // one passes.
    return f.glyphHeight >= 1 && f.glyphHeight <= maxGlyphHeight && f.glyphWidth >= 1 &&
           f.glyphWidth <= maxGlyphWidth && f.firstChar >= lowestFontChar &&
           f.firstChar <= highestFontChar && f.lastChar >= lowestFontChar &&
           f.lastChar <= highestFontChar;
}

FontReadResult decodeFontFile(const uint8_t* bytes, size_t n, FontRecord& font) {
    if (n > maxFontFileBytes) return FontReadResult::tooLong;
    // Read into a scratch record: a file that does not hold a font leaves the font alone.
    FontImage image = encodeFontRecord(font);
    if (n > 0) std::memcpy(image.data(), bytes, n);
    FontRecord scratch = decodeFontRecord(image);
    if (!isUsableFont(scratch)) return FontReadResult::unusable;
    font = scratch;
    return FontReadResult::loaded;
}

}  // namespace kesto
