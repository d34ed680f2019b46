#include "tools/paint.h"

#include <cmath>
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
    // A ring of dots, for pictures with curved edges.
    static void drawCircleLike(int cx, int cy, int r) {
        for (int a = 0; a < 360; a += 2) {
            double t = a * 3.14159265 / 180;
            plotPixel(int16_t(cx + 2 * r * std::cos(t)), int16_t(cy + r * std::sin(t)));
        }
    }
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
        EXPECT_EQ(paint.rowScans, 100u);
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

TEST_F(PaintTest, EmptyPatternWalksAnIrregularAreaAndStops) {
    patterns.currentPattern = 2;
    drawBox(300, 100, 340, 120);
    for (int x = 0; x < 640; x += 4) drawLine(int16_t(x), 0, int16_t(x), int16_t(x % 8 ? 150 : 199));
    auto before = setPixels();
    paintAt(10, 10);
    EXPECT_GE(paint.rowScans, 199u);  // it walked every row, and came back
    EXPECT_EQ(setPixels(), before);
}

// The clear pixels 4-connected to the seed, inside the clip: what a solid fill must set.
PixelSet connectedClearPixels(const uint8_t* display, const ClipRect& clip, int x0, int y0) {
    PixelSet area;
    std::vector<std::pair<int, int>> todo{{x0, y0}};
    while (!todo.empty()) {
        auto [x, y] = todo.back();
        todo.pop_back();
        if (x < clip.xMin || x > clip.xMax || y < clip.yMin || y > clip.yMax) continue;
        if (displayPixel(display, x, y) || !area.insert({x, y}).second) continue;
        todo.insert(todo.end(), {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}});
    }
    return area;
}

// Combs: vertical lines on the even columns 2..638, open along one edge row, so every odd
// column is its own span, one connected area. Once counted in a budget of 1000 row scans,
// which left most of it clear; now the whole area is filled.
TEST_F(PaintTest, FineCombIsFilledToTheLastTooth) {
    struct Case {
        const char* name;
        int teethTop, teethBottom, step;
        ClipRect clip;
    } cases[] = {
        {"open along the bottom", 0, 198, 2, {0, 0, 639, 199}},
        {"open along the top", 1, 199, 2, {0, 0, 639, 199}},
        {"teeth three apart in the drawing area", 11, 198, 3, {0, 11, 559, 199}},
        {"in a clip window off byte edges", 23, 160, 2, {13, 23, 301, 161}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::memset(screen.display, 0, displayBytes);
        bitmap.clipRect = {0, 0, 639, 199};
        for (int x = 2; x <= 638; x += c.step)
            drawLine(int16_t(x), int16_t(c.teethTop), int16_t(x), int16_t(c.teethBottom));
        bitmap.clipRect = c.clip;
        int seedX = c.clip.xMin | 1;  // an odd column: between two teeth
        PixelSet fill = connectedClearPixels(screen.display, c.clip, seedX, 100);
        PixelSet expected = lit();
        expected.insert(fill.begin(), fill.end());
        paintAt(seedX, 100);
        EXPECT_EQ(lit(), expected);
    }
}

// The recursive scan-line fill with its budget of 1000 row scans, as Paint was: wherever it
// finished within the budget, Paint must leave exactly the same screen.
struct BudgetedFill {
    int scans = 0;
    void line(int xFrom, int xTo, int y, int parentLeft, int parentRight, int dir) {
        if (++scans > 1000) return;
        const ClipRect& c = bitmap.clipRect;
        if (y < c.yMin || y > c.yMax) return;
        auto blocked = [y](int x) { return fillBlocked(int16_t(x), int16_t(y)); };
        auto byteAt = [y](int x) { return screenBytes()[rowOffset(y) + x / 8]; };
        int x = xFrom;
        for (;;) {
            int left, start;
            if (!blocked(x)) {
                start = x;
                if (byteAt(x) == 0)
                    while (byteAt(x - 8) == 0 && x > c.xMin + 8) x -= 8;
                if (!blocked(x))
                    while (!blocked(x - 1)) --x;
                left = x;
            } else {
                ++x;
                while (blocked(x) && x <= xTo) ++x;
                left = start = x;
            }
            if (left > xTo) return;
            int right = start;
            if (byteAt(right) == 0)
                while (byteAt(right + 8) == 0 && right < c.xMax - 8) right += 8;
            if (!blocked(right))
                while (!blocked(right + 1)) ++right;
            fillSpan(int16_t(left), int16_t(right), int16_t(y));
            line(left, right, y - dir, left, right, dir);
            if (left <= parentLeft - 2) line(left, parentLeft - 2, y + dir, left, right, -dir);
            if (right >= parentRight + 2) line(parentRight + 2, right, y + dir, left, right, -dir);
            x = right + 2;
            if (x > xTo) return;
        }
    }
    // True when the fill ended within the budget.
    bool paint(int cx, int cy) {
        int left = cx, right = cx;
        while (!fillBlocked(int16_t(left - 1), int16_t(cy))) --left;
        while (!fillBlocked(int16_t(right + 1), int16_t(cy))) ++right;
        fillSpan(int16_t(left), int16_t(right), int16_t(cy));
        line(left, right, cy - 1, left, right, +1);
        line(left, right, cy + 1, left, right, -1);
        return scans <= 1000;
    }
};

TEST_F(PaintTest, WithinTheOldBudgetTheFillIsTheSameAsBefore) {
    uint32_t seed = 12345;
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 8) % uint32_t(n));
    };
    int compared = 0;
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        resetProgramState();
        std::memset(screen.display, 0, displayBytes);
        bitmap.clipRect = round % 3 ? ClipRect{0, 11, 559, 199}
                                    : ClipRect{int16_t(next(100)), int16_t(next(80)),
                                               int16_t(300 + next(300)), int16_t(120 + next(80))};
        for (int k = next(40); k > 0; --k) {
            int x = next(640), y = next(200);
            switch (next(3)) {
                case 0: drawBox(int16_t(x), int16_t(y), int16_t(x + next(200)), int16_t(y + next(80))); break;
                case 1: drawLine(int16_t(x), int16_t(y), int16_t(next(640)), int16_t(next(200))); break;
                default: drawCircleLike(x, y, next(60)); break;
            }
        }
        patterns.currentPattern = int16_t(1 + next(10));
        const ClipRect& c = bitmap.clipRect;
        int cx = c.xMin + next(c.xMax - c.xMin + 1), cy = c.yMin + next(c.yMax - c.yMin + 1);
        auto start = shot();
        bool within = BudgetedFill().paint(cx, cy);
        auto before = shot();
        std::memcpy(screen.display, start.data(), displayBytes);
        paintAt(cx, cy);
        if (!within) continue;
        ++compared;
        ASSERT_EQ(shot(), before) << "seed (" << cx << ", " << cy << "), pattern " << patterns.currentPattern;
    }
    EXPECT_GT(compared, 100);
}

}  // namespace
}  // namespace kesto::test
