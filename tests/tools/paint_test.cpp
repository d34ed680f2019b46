#include "tools/paint.h"

#include <functional>

#include "drawing/saved_flags.h"
#include "input/command_key.h"
#include "screen/patterns.h"
#include "test_support.h"

namespace kesto::test {
namespace {

using PixelRule = std::function<bool(int x, int y)>;

class PaintTest : public ProgramTest {
protected:
    // The current pattern's bit for screen pixel (x, y): anchored to the screen.
    static bool patternBit(int x, int y) {
        return pattern(patterns.currentPattern)[y % 8] & (0x80 >> (x % 8));
    }
    void setByte(int column, int y, uint8_t v) { screen.display[rowOffset(int16_t(y)) + column] = v; }
    void paintAt(int x, int y) {
        reader.cursorX = int16_t(x);
        reader.cursorY = int16_t(y);
        paintTool();
    }
    // Compares every pixel of the screen with the rule; reports the first few misses.
    void expectScreen(const PixelRule& expected) const {
        int misses = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 640; ++x)
                if (pixel(x, y) != expected(x, y) && misses++ < 8)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") should be "
                                  << (expected(x, y) ? "set" : "clear");
        EXPECT_EQ(misses, 0);
    }
};

TEST_F(PaintTest, FillBlockedTellsClipSetPixelsAndBytesThatReadAsThePattern) {
    bitmap.clipRect = {20, 10, 300, 100};
    patterns.currentPattern = 3;                   // AAh on every row
    setByte(5, 50, 0xAA);                 // columns 40..47 read as the pattern row
    setByte(6, 50, 0x20);                 // column 50 set
    patterns.patternTable[patterns.currentPattern - 1][3] = 0;  // row 51 (51 mod 8 = 3) has an empty pattern row
    setByte(5, 51, 0x00);                 // a clear byte equals that empty row
    struct Case {
        const char* name;
        int x, y;
        bool blocked;
    } cases[] = {
        {"left of the clip", 19, 50, true},        {"on the left edge", 20, 50, false},
        {"right of the clip", 301, 50, true},      {"on the right edge", 300, 50, false},
        {"above the clip", 100, 9, true},          {"on the top edge", 100, 10, false},
        {"below the clip", 100, 101, true},        {"on the bottom edge", 100, 100, false},
        {"clear pixel in a pattern byte", 41, 50, true},
        {"set pixel", 50, 50, true},               {"clear pixel beside it", 51, 50, false},
        {"clear byte and an empty pattern row", 41, 51, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fillBlocked(int16_t(c.x), int16_t(c.y)), c.blocked) << c.name;
}

TEST_F(PaintTest, FillSpanPutsThePatternIntoTheSpanAndOrsWholeBytes) {
    patterns.currentPattern = 3;  // AAh: even columns set
    struct Case {
        const char* name;
        int x1, x2;
        int presetColumn;  // a pixel set before the fill, or -1
        PixelRule expected;
    } cases[] = {
        {"inside one byte", 2, 5, -1,
         [](int x, int) { return x >= 2 && x <= 5 && x % 2 == 0; }},
        {"unaligned ends around whole bytes", 3, 20, -1,
         [](int x, int) { return x >= 3 && x <= 20 && x % 2 == 0; }},
        {"one aligned byte", 8, 15, -1,
         [](int x, int) { return x >= 8 && x <= 15 && x % 2 == 0; }},
        {"aligned start, short", 16, 18, -1,
         [](int x, int) { return x >= 16 && x <= 18 && x % 2 == 0; }},
        {"set pixel in a whole byte stays set", 3, 20, 9,
         [](int x, int) { return x == 9 || (x >= 3 && x <= 20 && x % 2 == 0); }},
        {"set pixel in a partial byte takes the pattern bit", 3, 20, 5,
         [](int x, int) { return x >= 3 && x <= 20 && x % 2 == 0; }},
        {"set pixel beyond the span is kept", 3, 20, 21,
         [](int x, int) { return x == 21 || (x >= 3 && x <= 20 && x % 2 == 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::memset(screen.display, 0, displayBytes);
        if (c.presetColumn >= 0) plotPixel(int16_t(c.presetColumn), 40);
        fillSpan(int16_t(c.x1), int16_t(c.x2), 40);
        expectScreen([&](int x, int y) { return y == 40 && c.expected(x, y); });
    }
}

TEST_F(PaintTest, FillSpanLeavesARowWithAnEmptyPatternByteAlone) {
    patterns.patternTable[patterns.currentPattern - 1][40 % 8] = 0;
    plotPixel(5, 40);
    plotPixel(12, 40);
    fillSpan(0, 100, 40);
    expectScreen([](int x, int y) { return y == 40 && (x == 5 || x == 12); });
}

// Inside drawBox(100, 50, 300, 150) from (200, 100): the interior takes the pattern, the
// outline and the outside stay; every row is one span, so the scan makes 100 row scans
// (rows 99..50 upward, 101..150 downward).
TEST_F(PaintTest, ClosedBoxTakesThePatternInsideOnly) {
    struct Case {
        const char* name;
        uint8_t rows[8];
        uint16_t mode;
        bool overlay;
    } cases[] = {
        {"solid", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0, false},
        {"empty", {0, 0, 0, 0, 0, 0, 0, 0}, 0, false},
        {"thick diagonal", {0x03, 0x06, 0x0C, 0x18, 0x30, 0x60, 0xC0, 0x81}, 0, false},
        {"empty rows between full ones", {0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0}, 0, false},
        {"solid in the Transparent mode", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 128,
         false},
        {"box pattern in the Overlay mode", {0xFF, 0x81, 0x81, 0x81, 0x81, 0x81, 0x18, 0xFF}, 0,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetProgramState();
        std::memset(screen.display, 0, displayBytes);
        std::memcpy(patterns.patternTable[patterns.currentPattern - 1], c.rows, 8);
        drawBox(100, 50, 300, 150);
        bitmap.plotMode = c.mode;
        bitmap.overlayOn = c.overlay;
        paintAt(200, 100);
        expectScreen([](int x, int y) {
            bool outline = (x == 100 || x == 300) && y >= 50 && y <= 150;
            outline = outline || ((y == 50 || y == 150) && x >= 100 && x <= 300);
            bool inside = x > 100 && x < 300 && y > 50 && y < 150;
            return outline || (inside && patternBit(x, y));
        });
        EXPECT_EQ(paint.fillBudget, 100);
        EXPECT_FALSE(saved.pictureSaved);
    }
}

TEST_F(PaintTest, FillStopsAtTheClipRectangle) {
    struct Case {
        const char* name;
        ClipRect clip;
        int pattern;
    } cases[] = {
        {"whole screen", {0, 0, 639, 199}, 1},
        {"menu bar and status panel shown", {0, 11, 559, 199}, 1},
        {"user clip with edges inside bytes", {13, 20, 301, 90}, 10},
        {"user clip two pixels wide", {7, 30, 8, 40}, 1},
        {"user clip within one byte", {17, 5, 22, 9}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::memset(screen.display, 0, displayBytes);
        bitmap.clipRect = c.clip;
        patterns.currentPattern = int16_t(c.pattern);
        paintAt((c.clip.xMin + c.clip.xMax) / 2, (c.clip.yMin + c.clip.yMax) / 2);
        expectScreen([&](int x, int y) {
            return x >= c.clip.xMin && x <= c.clip.xMax && y >= c.clip.yMin &&
                   y <= c.clip.yMax && patternBit(x, y);
        });
    }
}

// Columns 160..319 already hold the pattern (AAh): their clear pixels are not filled
// into, so the clear columns 0..159 beyond them are never reached.
TEST_F(PaintTest, AreaThatReadsAsThePatternIsABoundary) {
    patterns.currentPattern = 3;
    for (int y = 0; y < 200; ++y)
        for (int column = 20; column < 40; ++column) setByte(column, y, 0xAA);
    paintAt(400, 100);
    expectScreen([](int x, int) { return x >= 160 && x % 2 == 0; });
}

// The cursor on a horizontal line: the seed is that one pixel, written with its pattern
// bit, and the fill goes on above and below through that column.
TEST_F(PaintTest, SeedOnASetPixelBetweenSetNeighbours) {
    struct Case {
        const char* name;
        int pattern;  // bit of column 200 on row 100: AAh has it set, 11h clear
    } cases[] = {{"pattern bit set", 3}, {"pattern bit clear", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::memset(screen.display, 0, displayBytes);
        patterns.currentPattern = int16_t(c.pattern);
        drawLine(0, 100, 639, 100);
        paintAt(200, 100);
        expectScreen([](int x, int y) {
            if (y == 100) return x != 200 || patternBit(x, y);
            return patternBit(x, y);
        });
    }
}

// The cursor on a vertical line: the seed row spans the whole screen, and the line's
// pixel in a whole byte of it stays set where the pattern is clear.
TEST_F(PaintTest, SeedSpanKeepsItsSetPixelInAWholeByte) {
    patterns.currentPattern = 3;  // column 203 is clear in AAh
    drawLine(203, 0, 203, 199);
    paintAt(203, 100);
    expectScreen([](int x, int y) { return x == 203 || patternBit(x, y); });
}

// Inside drawBox(40, 90, 200, 110), pixel (48, 100) is walled in on row 100 by (47, 100)
// and (49, 100) and from below by the run 41..48 of row 101; the seed span on row 100
// ends at column 50, and the row above reaches back to column 48 only (47, 99 is set).
// Only the look-back from that row's span fills the pocket. Mirrored left-right and
// top-bottom, the pocket sits past the parent's right end or is reached going down.
TEST_F(PaintTest, LookBackFillsAPocketTwoColumnsPastTheParentSpan) {
    struct Case {
        const char* name;
        bool mirrorX, mirrorY;
    } cases[] = {{"left, upward", false, false},
                 {"right, upward", true, false},
                 {"left, downward", false, true},
                 {"right, downward", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::memset(screen.display, 0, displayBytes);
        auto put = [&](int x, int y) {
            plotPixel(int16_t(c.mirrorX ? 240 - x : x), int16_t(c.mirrorY ? 200 - y : y));
        };
        drawBox(40, 90, 200, 110);
        put(47, 99);
        put(47, 100);
        put(49, 100);
        for (int x = 41; x <= 48; ++x) put(x, 101);
        paintAt(120, 100);
        expectScreen([](int x, int y) { return x >= 40 && x <= 200 && y >= 90 && y <= 110; });
    }
}

TEST_F(PaintTest, EmptyPatternWalksAnIrregularAreaUntilTheBudgetIsSpent) {
    patterns.currentPattern = 2;
    drawBox(300, 100, 340, 120);
    auto before = setPixels();
    paintAt(10, 10);
    EXPECT_GT(paint.fillBudget, fillBudgetLimit);
    EXPECT_EQ(setPixels(), before);
}

// A comb: vertical lines on the even columns 2..638, open along one edge row, so every
// odd column is its own span. Seed (1, 100) is in columns 0..1. The budget runs out
// while the fill climbs the columns one by one; expected pixels follow the row scans:
//  - open along the bottom (teeth on rows 0..198): upward 101 scans (rows 99..0 and -1),
//    downward rows 101..199 and 200 (scan 201); from row 199 the look-back scans row 198
//    (202), which fills every odd column of row 198 and climbs columns 3, 5, 7, 9
//    (199 scans each, to 998) and column 11 by rows 197 and 196 (999, 1000).
//  - open along the top (teeth on rows 1..199): upward rows 99..0 and -1 (101), the
//    look-back scans row 1 (102), which fills every odd column of row 1 and descends
//    columns 3..9 (to 898) and column 11 by rows 2..103 (to 1000); nothing is left for
//    the downward half, so columns 0..1 below the seed stay clear.
TEST_F(PaintTest, BudgetStopsAFineCombPartlyFilledUpwardFirst) {
    struct Case {
        const char* name;
        int teethTop, teethBottom;
        PixelRule filled;
    } cases[] = {
        {"open along the bottom", 0, 198,
         [](int x, int y) {
             if (y == 199) return true;
             if (x <= 1 || (x % 2 == 1 && x <= 9)) return true;
             if (x == 11) return y >= 196;
             return y == 198 && x % 2 == 1;
         }},
        {"open along the top", 1, 199,
         [](int x, int y) {
             if (y == 0) return true;
             if (x <= 1) return y <= 100;
             if (x % 2 == 1 && x <= 9) return true;
             if (x == 11) return y <= 103;
             return y == 1 && x % 2 == 1;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::memset(screen.display, 0, displayBytes);
        for (int x = 2; x <= 638; x += 2)
            drawLine(int16_t(x), int16_t(c.teethTop), int16_t(x), int16_t(c.teethBottom));
        paintAt(1, 100);
        expectScreen([&](int x, int y) {
            bool tooth = x >= 2 && x % 2 == 0 && y >= c.teethTop && y <= c.teethBottom;
            return tooth || c.filled(x, y);
        });
        EXPECT_GT(paint.fillBudget, fillBudgetLimit);
    }
}

}  // namespace
}  // namespace kesto::test
