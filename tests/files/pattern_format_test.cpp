/*
 * Checks the 80-byte file form of a table of ten 8-byte patterns, both ways, and how much of the
 * table a shorter or longer file replaces.
 */
#include "files/pattern_format.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace kesto {
namespace {

using Bytes = std::vector<uint8_t>;

TEST(PatternFormat, TableIsTenPatternsTopRowFirst) {
    uint8_t table[patternCount][8];
    // Each byte holds its pattern in the high digit and its row in the low one, so all 80 differ
    // and a swapped row or pattern cannot go unnoticed.
    for (int p = 0; p < patternCount; ++p)
        for (int row = 0; row < 8; ++row) table[p][row] = uint8_t(p * 16 + row);
    auto file = encodePatterns(table);
    ASSERT_EQ(file.size(), 80u);
    EXPECT_EQ(file[0], 0x00);   // pattern 1, top row
    EXPECT_EQ(file[7], 0x07);   // pattern 1, bottom row
    EXPECT_EQ(file[8], 0x10);   // pattern 2, top row
    EXPECT_EQ(file[79], 0x97);  // pattern 10, bottom row

    uint8_t back[patternCount][8] = {};
    EXPECT_EQ(decodePatterns(file.data(), file.size(), back), 80u);
    EXPECT_EQ(std::memcmp(back, table, 80), 0);
}

TEST(PatternFormat, ShortAndLongFilesTakeAtMostTheirFirst80Bytes) {
    struct Case {
        const char* name;
        size_t length;
        size_t taken;
    } cases[] = {{"empty", 0, 0}, {"one pattern and a half", 12, 12}, {"exact", 80, 80},
                 {"longer", 200, 80}};
    for (const Case& c : cases) {
        Bytes file(c.length);
        for (size_t i = 0; i < file.size(); ++i) file[i] = uint8_t(0xA0 + i);
        uint8_t table[patternCount][8];
        // The filler 0x5A shows which bytes were left alone, since the file's first 80 run from
        // 0xA0 to 0xEF. With 12 bytes, pattern 2 keeps its last four rows.
        std::memset(table, 0x5A, sizeof table);
        EXPECT_EQ(decodePatterns(file.data(), file.size(), table), c.taken) << c.name;
        const uint8_t* flat = &table[0][0];
        for (size_t i = 0; i < 80; ++i)
            EXPECT_EQ(flat[i], i < c.taken ? uint8_t(0xA0 + i) : 0x5A) << c.name << " byte " << i;
    }
}

}  // namespace
}  // namespace kesto
