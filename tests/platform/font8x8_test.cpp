#include "platform/font8x8.h"

#include <gtest/gtest.h>

#include <array>

namespace kesto {
namespace {

using Glyph = std::array<uint8_t, 8>;

Glyph glyphOf(int code) {
    Glyph g;
    for (int r = 0; r < 8; ++r) g[r] = font8x8[code][r];
    return g;
}

// Glyphs whose every row is known from the character's shape.
TEST(Font8x8, BlocksAndBlanksHaveTheirExactRows) {
    struct Case {
        const char* name;
        int code;
        Glyph rows;
    } cases[] = {
        {"blank 00h", 0x00, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"space", 0x20, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"no-break space FFh", 0xFF, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"full block DBh", 0xDB, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"lower half DCh", 0xDC, {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"left half DDh", 0xDD, {0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0}},
        {"right half DEh", 0xDE, {0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F}},
        {"upper half DFh", 0xDF, {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(glyphOf(c.code), c.rows);
    }
}

// The single box lines: one full row for the horizontal, the same columns in
// every row for the vertical, and the corners and tees built from exactly those.
TEST(Font8x8, SingleBoxLinesJoin) {
    int hRow = -1;
    for (int r = 0; r < 8; ++r) {
        if (font8x8[0xC4][r] == 0xFF) {
            EXPECT_EQ(hRow, -1) << "a second full row";
            hRow = r;
        } else {
            EXPECT_EQ(font8x8[0xC4][r], 0) << "row " << r;
        }
    }
    ASSERT_NE(hRow, -1);
    const uint8_t bar = font8x8[0xB3][0];
    ASSERT_NE(bar, 0);
    for (int r = 0; r < 8; ++r) EXPECT_EQ(font8x8[0xB3][r], bar) << "row " << r;
    // the bar is one run of set bits in the middle of the cell
    const uint8_t low = static_cast<uint8_t>(bar & -bar);
    EXPECT_EQ((bar + low) & bar, 0) << "bar bits are contiguous";
    EXPECT_TRUE((bar & 0x18) != 0);

    // each arm of the corner and tee characters: up, down, left, right
    struct Joint {
        const char* name;
        int code;
        bool up, down, left, right;
    } joints[] = {
        {"top-left DAh", 0xDA, false, true, false, true},
        {"top-right BFh", 0xBF, false, true, true, false},
        {"bottom-left C0h", 0xC0, true, false, false, true},
        {"bottom-right D9h", 0xD9, true, false, true, false},
        {"tee right C3h", 0xC3, true, true, false, true},
        {"tee left B4h", 0xB4, true, true, true, false},
        {"tee down C2h", 0xC2, false, true, true, true},
        {"tee up C1h", 0xC1, true, false, true, true},
        {"cross C5h", 0xC5, true, true, true, true},
    };
    for (const Joint& j : joints) {
        SCOPED_TRACE(j.name);
        for (int r = 0; r < 8; ++r) {
            bool vertical = r < hRow ? j.up : r > hRow ? j.down : (j.up || j.down);
            uint8_t want = vertical ? bar : 0;
            if (r == hRow) {
                // the horizontal arms run from the cell edge into the bar
                uint8_t leftArm = static_cast<uint8_t>(0xFF << __builtin_ctz(bar));
                uint8_t rightArm = static_cast<uint8_t>(0xFF >> (7 - (31 - __builtin_clz(bar))));
                want = static_cast<uint8_t>((j.left ? leftArm : 0) | (j.right ? rightArm : 0) | want);
            }
            EXPECT_EQ(font8x8[j.code][r], want) << "row " << r;
        }
    }
}

TEST(Font8x8, ShadesCoverAQuarterHalfAndThreeQuarters) {
    struct Case {
        const char* name;
        int code;
        int bits;
    } cases[] = {{"light B0h", 0xB0, 16}, {"medium B1h", 0xB1, 32}, {"dark B2h", 0xB2, 48}};
    for (const Case& c : cases) {
        int bits = 0;
        for (int r = 0; r < 8; ++r) bits += __builtin_popcount(font8x8[c.code][r]);
        EXPECT_EQ(bits, c.bits) << c.name;
    }
}

// The double lines stay apart from the single ones: CDh has two full rows,
// BAh two bars.
TEST(Font8x8, DoubleBoxLinesAreDouble) {
    int fullRows = 0;
    for (int r = 0; r < 8; ++r) {
        if (font8x8[0xCD][r] == 0xFF) ++fullRows;
        else EXPECT_EQ(font8x8[0xCD][r], 0);
    }
    EXPECT_EQ(fullRows, 2);
    const uint8_t bars = font8x8[0xBA][0];
    for (int r = 0; r < 8; ++r) EXPECT_EQ(font8x8[0xBA][r], bars);
    // two separate runs of set bits
    int runs = 0;
    for (int b = 7; b >= 0; --b)
        if ((bars >> b & 1) && !(b < 7 && (bars >> (b + 1) & 1))) ++runs;
    EXPECT_EQ(runs, 2);
}

// Every code but the blank ones (00h, 20h, FFh) shows something, the control
// codes included: they are the code page's graphic characters.
TEST(Font8x8, EveryGraphicCodeHasPixels) {
    for (int code = 1; code < 0xFF; ++code) {
        if (code == 0x20) continue;
        int bits = 0;
        for (int r = 0; r < 8; ++r) bits += __builtin_popcount(font8x8[code][r]);
        EXPECT_GT(bits, 0) << "code " << code;
    }
}

TEST(Font8x8, UnderscoreIsTheBottomRowAndHyphenAMiddleRow) {
    // '_' lies on the bottom row only
    for (int r = 0; r < 7; ++r) EXPECT_EQ(font8x8['_'][r], 0);
    EXPECT_EQ(font8x8['_'][7], 0xFF);
    // '-' is one row in the upper-middle of the cell
    int rows = 0;
    for (int r = 0; r < 8; ++r)
        if (font8x8['-'][r] != 0) ++rows;
    EXPECT_EQ(rows, 1);
}

}  // namespace
}  // namespace kesto
