// The user font: glyphs of up to 56 x 32 pixels for a range of printable characters,
// each with its own advance. One record for the whole run, kept in .FON files.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace kesto {

constexpr size_t fontGlyphAreaBytes = 21505;
constexpr size_t fontRecordBytes = 2 + 2 + 1 + 1 + 96 + fontGlyphAreaBytes;  // 21607
constexpr int16_t maxGlyphHeight = 32, maxGlyphWidth = 56;
constexpr uint8_t lowestFontChar = 32, highestFontChar = 126;

constexpr std::array<uint8_t, 96> evenSpacing(uint8_t advance) {
    std::array<uint8_t, 96> a{};
    for (auto& s : a) s = advance;
    return a;
}

struct FontRecord {
    int16_t glyphHeight = 32;
    int16_t glyphWidth = 32;
    uint8_t firstChar = 'A';
    uint8_t lastChar = 'Z';
    std::array<uint8_t, 96> spacing = evenSpacing(32);  // entry c - 32: advance after c
    std::array<uint8_t, fontGlyphAreaBytes> glyphs{};
};

inline FontRecord userFont;

// Bytes per glyph row: the width rounded up to whole bytes.
inline int fontRowBytes(const FontRecord& f) { return f.glyphWidth <= 8 ? 1 : (f.glyphWidth + 7) / 8; }
inline int glyphBytes(const FontRecord& f) { return fontRowBytes(f) * f.glyphHeight; }
// A range with the last character below the first is an empty font.
inline int fontCharCount(const FontRecord& f) {
    return f.lastChar < f.firstChar ? 0 : f.lastChar - f.firstChar + 1;
}
inline bool fontHasChar(const FontRecord& f, uint8_t c) { return f.firstChar <= c && c <= f.lastChar; }
// The glyph of a character of the font (fontHasChar).
inline uint8_t* glyphOf(FontRecord& f, uint8_t c) {
    return f.glyphs.data() + size_t(c - f.firstChar) * size_t(glyphBytes(f));
}
inline uint8_t& spacingOf(FontRecord& f, uint8_t c) { return f.spacing[size_t(c - 32) % 96]; }

}  // namespace kesto
