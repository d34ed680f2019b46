// Font files (.FON): the font record byte for byte (heights and widths little-endian),
// as many whole 128-byte records as cover the header and every glyph.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "fonts/font_record.h"

namespace kesto {

constexpr size_t fontFileRecordBytes = 128;
constexpr size_t maxFontFileRecords = 168;
constexpr size_t maxFontFileBytes = maxFontFileRecords * fontFileRecordBytes;  // 21504

using FontImage = std::array<uint8_t, fontRecordBytes>;

FontImage encodeFontRecord(const FontRecord& font);
FontRecord decodeFontRecord(const FontImage& image);

// Records a save writes: the header, the spacing table and every glyph.
size_t fontFileRecords(const FontRecord& font);

// Whether a record holds a font the program can work with.
bool isUsableFont(const FontRecord& font);

enum class FontReadResult { loaded, tooLong, unusable };

// A file of at most 168 records is read over the font from its first byte (a shorter
// file replaces only the bytes it has); the font changes only when the result is usable.
FontReadResult decodeFontFile(const uint8_t* bytes, size_t n, FontRecord& font);

}  // namespace kesto
