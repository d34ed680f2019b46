/*
 * Checks how a font record becomes the bytes of a file, and how file bytes are laid over a font
 * already in memory. The start-up font is encoded, checked at known offsets and decoded again,
 * then the record count is checked for several sizes. The parameterised test feeds whole files to
 * the decoder and compares the font's encoded image from before and after.
 */
#include "files/font_format.h"

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

namespace kesto {
namespace {

TEST(FontFormatTest, StartUpFontIsATwentyEightRecordFile) {
    FontRecord f;
    EXPECT_EQ(fontFileRecords(f), 28u);  // (4 x 32 x 26) div 128 + 2
    glyphOf(f, 'C')[0] = 0x81;
    f.spacing['C' - 32] = 17;
    FontImage image = encodeFontRecord(f);
    const uint8_t header[] = {32, 0, 32, 0, 'A', 'Z'};
    EXPECT_EQ(std::memcmp(image.data(), header, 6), 0);
    EXPECT_EQ(image[6], 32);              // the space's advance
    EXPECT_EQ(image[6 + 'C' - 32], 17);
    EXPECT_EQ(image[101], 32);            // the advance after character 127
    EXPECT_EQ(image[102 + 2 * 4 * 32], 0x81);  // C is the third glyph of 128 bytes
    FontRecord back = decodeFontRecord(image);
    EXPECT_EQ(encodeFontRecord(back), image);
}

// The count is the glyph bytes div 128, plus 2. The two extra records have room for the 102 bytes
// before the glyphs and for the remainder the division drops: 21280 glyph bytes give 166 + 2
// records, or 21504 bytes, where 102 + 21280 = 21382 are needed.
TEST(FontFormatTest, RecordsCoverTheHeaderAndEveryGlyph) {
    struct Case {
        const char* name;
        int16_t height, width;
        uint8_t first, last;
        size_t records;
    } cases[] = {
        {"width 9 has rows of 2 bytes", 32, 9, 'A', 'Z', 15},   // 2 x 32 x 26 = 1664
        {"the largest font", 32, 56, ' ', '~', 168},            // 7 x 32 x 95 = 21280
        {"one pixel, one character", 1, 1, 'A', 'A', 2},
        {"width 8 has rows of 1 byte", 8, 8, 'A', 'P', 3},      // 128 bytes
        {"an empty range saves only the header records", 32, 32, 'M', 'L', 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FontRecord f;
        f.glyphHeight = c.height, f.glyphWidth = c.width, f.firstChar = c.first, f.lastChar = c.last;
        EXPECT_EQ(fontFileRecords(f), c.records);
    }
}

struct ReadCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::vector<uint8_t> file;
    FontReadResult result;
};

class FontFileReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(FontFileReadTest, TakesOnlyUsableFonts) {
    const ReadCase& c = GetParam();
    FontRecord font;
    // One glyph byte and one advance are changed first, so a decoder that put back a fresh font
    // instead of leaving this one alone would be noticed.
    glyphOf(font, 'A')[5] = 0x77;
    font.spacing[3] = 9;
    FontImage before = encodeFontRecord(font);
    EXPECT_EQ(decodeFontFile(c.file.data(), c.file.size(), font), c.result);
    FontImage after = encodeFontRecord(font);
    if (c.result != FontReadResult::loaded) {
        EXPECT_EQ(after, before);
        return;
    }
    // The file's bytes from the first, the font's own after them.
    for (size_t i = 0; i < fontRecordBytes; ++i)
        ASSERT_EQ(after[i], i < c.file.size() ? c.file[i] : before[i]) << i;
}

// Height and width go in low byte first: -1 becomes FF FF, and 0x0110 becomes 10 01, whose low
// byte alone would pass as height 16. The default size is 28 records of 128 bytes.
std::vector<uint8_t> header(int height, int width, int first, int last, size_t size = 3584) {
    std::vector<uint8_t> f(size, 0x42);
    uint8_t h[] = {uint8_t(height), uint8_t(height >> 8), uint8_t(width), uint8_t(width >> 8),
                   uint8_t(first), uint8_t(last)};
    std::memcpy(f.data(), h, f.size() < 6 ? f.size() : 6);
    return f;
}

// Fields are judged as they stand once the file's bytes are laid over the font. The file 8, 0, 0
// replaces only the low byte of width 32, whose high byte is already 0, so the width comes out as
// 0 and the file is refused. Length has its own limit: 168 x 128 = 21504 bytes load, 21505 do not.
INSTANTIATE_TEST_SUITE_P(
    Cases, FontFileReadTest,
    ::testing::Values(
        ReadCase{"font_of_28_records", header(16, 24, 'a', 'z'), FontReadResult::loaded},
        ReadCase{"limits", header(32, 56, ' ', '~', 21504), FontReadResult::loaded},
        ReadCase{"smallest", header(1, 1, ' ', ' ', 128), FontReadResult::loaded},
        ReadCase{"range_upside_down_is_an_empty_font", header(8, 8, 'Z', 'A'), FontReadResult::loaded},
        // A short file replaces only the bytes it has: here the height's low byte.
        ReadCase{"one_byte", {20}, FontReadResult::loaded},
        ReadCase{"four_bytes", {8, 0, 12, 0}, FontReadResult::loaded},
        ReadCase{"empty_file", {}, FontReadResult::loaded},
        ReadCase{"height_0", header(0, 8, 'A', 'Z'), FontReadResult::unusable},
        ReadCase{"height_33", header(33, 8, 'A', 'Z'), FontReadResult::unusable},
        ReadCase{"height_negative", header(-1, 8, 'A', 'Z'), FontReadResult::unusable},
        ReadCase{"height_in_the_high_byte", header(0x0110, 8, 'A', 'Z'), FontReadResult::unusable},
        ReadCase{"width_0", header(8, 0, 'A', 'Z'), FontReadResult::unusable},
        ReadCase{"width_57", header(8, 57, 'A', 'Z'), FontReadResult::unusable},
        ReadCase{"first_below_space", header(8, 8, 31, 'Z'), FontReadResult::unusable},
        ReadCase{"first_past_tilde", header(8, 8, 127, 127), FontReadResult::unusable},
        ReadCase{"last_past_tilde", header(8, 8, 'A', 200), FontReadResult::unusable},
        ReadCase{"short_file_with_width_0", {8, 0, 0}, FontReadResult::unusable},
        ReadCase{"169_records", header(32, 32, 'A', 'Z', 21632), FontReadResult::tooLong},
        ReadCase{"one_byte_past_168_records", header(32, 32, 'A', 'Z', 21505), FontReadResult::tooLong}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kesto
