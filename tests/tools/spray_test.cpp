// The spray can: the generator, the dots of a burst and what each draw mode makes of them.
#include "tools/spray.h"

#include "drawing/saved_flags.h"
#include "input/command_key.h"
#include "screen/patterns.h"
#include "tools/hand_tool_test.h"

namespace kesto::test {
namespace {

class SprayTest : public HandToolTest {};

// The first step makes the seed 1, and 1 div 65536 is 0. The second makes it 134775814, whose
// upper half is 2056, and 2056 mod 1000 is 56.
TEST_F(SprayTest, GeneratorStartsFromSeedZero) {
    // seed := seed * 134775813 + 1 mod 2^32; the result is (seed div 65536) mod n.
    for (uint16_t expected : {0, 56, 429, 276, 886, 17}) EXPECT_EQ(randomBelow(1000), expected);
    // Back to seed 0, so the 56 below is the second draw of the sequence again. A bound of 0 must
    // give 0 and not divide by it.
    spray = {};
    EXPECT_EQ(randomBelow(0), 0);  // still advances
    EXPECT_EQ(randomBelow(1000), 56);
}

TEST_F(SprayTest, FirstSprayAfterStartUpGivesTheSameDots) {
    at(100, 100);
    run(sprayTool, "x");
    EXPECT_EQ(lit(), (PixelSet{{96, 96}, {101, 96}, {102, 97}, {101, 99}, {99, 96}, {102, 96},
                               {96, 98}, {98, 97}, {99, 99}}));
    EXPECT_TRUE(isPlainKey('x'));  // the key that ended it is left for the command loop
    EXPECT_FALSE(saved.pictureSaved);
}

// The band is one step wide, starting half a step left of the cursor, and covers the half step of
// rows above it, halves rounded down. Step 9 at (300,150) gives columns 296..304 and rows
// 146..149. Step 1 halves to 0 and leaves just the cursor's own pixel.
TEST_F(SprayTest, DotsFallInABandAroundTheCursorColumnAboveItsRow) {
    struct Case {
        int16_t step, x, y;
        int xMin, xMax, yMin, yMax;
    } cases[] = {
        {8, 100, 100, 96, 103, 96, 99},
        {20, 300, 150, 290, 309, 140, 149},
        {9, 300, 150, 296, 304, 146, 149},
        {1, 50, 60, 50, 50, 60, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.step);
        fillScreen(0);
        reader.gridStep = c.step;
        at(c.x, c.y);
        run(sprayTool, "jjjjjjjjjjjjjjjjjjjjx");
        Extents e = extents();
        // Random dots need not reach the edges of the band, so the extents are only bounded.
        EXPECT_GE(e.xMin, c.xMin);
        EXPECT_LE(e.xMax, c.xMax);
        EXPECT_GE(e.yMin, c.yMin);
        EXPECT_LE(e.yMax, c.yMax);
        EXPECT_GT(setPixelCount(), 0);
    }
}

// The fill is chosen so that the expected change can be seen: setting needs a clear screen,
// clearing a set one. Inverting has neither flag, as it can go both ways.
TEST_F(SprayTest, PatternAndDrawModeDecideWhatADotDoes) {
    struct Case {
        const char* name;
        int patternNumber;
        uint16_t mode;
        bool overlay;
        uint8_t fill;
        bool anyChange, onlySets, onlyClears;
    } cases[] = {
        {"solid in Replace only sets", 1, 0, false, 0x00, true, true, false},
        {"empty in Replace clears: an eraser spray", 2, 0, false, 0xFF, true, false, true},
        {"empty in Overlay changes nothing", 2, 0, true, 0xFF, false, false, false},
        {"empty in Transparent changes nothing", 2, 128, false, 0xFF, false, false, false},
        {"solid in Transparent inverts", 1, 128, false, 0xFF, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fillScreen(c.fill);
        patterns.currentPattern = int16_t(c.patternNumber);
        bitmap.plotMode = c.mode;
        bitmap.overlayOn = c.overlay;
        reader.gridStep = 16;
        at(200, 100);
        std::vector<uint8_t> before = shot();
        run(sprayTool, "jjjx");
        PixelSet diff = changedPixels(before.data(), screen.display);
        EXPECT_EQ(!diff.empty(), c.anyChange);
        for (auto [x, y] : diff) {
            ASSERT_TRUE(x >= 192 && x <= 207 && y >= 92 && y <= 99) << x << "," << y;
            if (c.onlySets) {
                ASSERT_TRUE(pixel(x, y));
            }
            if (c.onlyClears) {
                ASSERT_FALSE(pixel(x, y));
            }
        }
    }
}

// The empty pattern in Replace turns each dot on the set screen into a clear pixel. At (2,12) with
// step 40 the band covers columns -18..21 and rows -8..11, so just row 11 from column 0 on lies in
// the drawing area.
TEST_F(SprayTest, DotsOutsideTheDrawingAreaDoNothing) {
    struct Case {
        const char* name;
        int16_t step, x, y;
    } cases[] = {
        {"at the top left corner", 40, 2, 12},
        {"at the right edge", 40, 558, 100},
        {"a step beyond 16 bits of offset", 30000, 320, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bitmap.clipRect = {0, 11, 559, 199};
        fillScreen(0xFF);
        patterns.currentPattern = 2;
        reader.gridStep = c.step;
        at(c.x, c.y);
        run(sprayTool, "jx");
        for (auto [x, y] : cleared()) ASSERT_TRUE(x <= 559 && y >= 11) << x << "," << y;
    }
}

}  // namespace
}  // namespace kesto::test
