/*
 * Checks pixel plotting, lines, boxes and the clip rectangle against sets of expected pixels or a
 * copy of display memory. The drawing calls take their mode and limits from bitmap.plotMode and
 * bitmap.clipRect, so a test sets these first and they stay in force for the calls after it. Mode
 * 0 sets pixels and mode 128 inverts them, which lets a second identical draw undo the first. Clip
 * limits are inclusive on all four sides.
 */
#include "screen/bitmap.h"

#include "test_support.h"

namespace kesto::test {
namespace {

using BitmapTest = ProgramTest;

// Even rows start at 0 and odd rows at 2000h, 80 bytes apart within a bank: row 199 is odd and has
// 99 odd rows before it.
TEST_F(BitmapTest, RowOffsetInterleavesTheBanks) {
    EXPECT_EQ(rowOffset(0), 0);
    EXPECT_EQ(rowOffset(1), 0x2000);
    EXPECT_EQ(rowOffset(2), 80);
    EXPECT_EQ(rowOffset(199), 0x2000 + 99 * 80);
}

TEST_F(BitmapTest, PlotPixelSetsOrTogglesAndClips) {
    plotPixel(9, 3);
    // Pixel 9 is in byte 1, one place from the left, so its mask is 80h >> 1 = 40h.
    EXPECT_EQ(screen.display[rowOffset(3) + 1], 0x40);
    plotPixel(9, 3);  // setting twice keeps it set
    EXPECT_TRUE(pixel(9, 3));
    bitmap.plotMode = 128;
    plotPixel(9, 3);
    EXPECT_FALSE(pixel(9, 3));
    bitmap.clipRect = {10, 10, 20, 20};
    // The four points lie one pixel beyond the left, right, top and bottom edges. They are all
    // different, so in toggle mode a leaked pixel can't be cancelled by another.
    plotPixel(9, 15);
    plotPixel(21, 15);
    plotPixel(15, 9);
    plotPixel(15, 21);
    EXPECT_EQ(setPixelCount(), 0);
}

struct LineCase {
    const char* name;
    int x1, y1, x2, y2;
    PixelSet expected;
};

// A sloped line leaves out its end point, and a half step rounds in the direction of travel: at x
// = 5 the exact height is 1.5, which gives 2 going forward and 1 going backward. Swapping the ends
// therefore changes the pixels.
TEST_F(BitmapTest, SlopedLinesFollowTheirDirection) {
    const LineCase cases[] = {
        {"shallow forward", 0, 0, 10, 3,
         {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 2}, {7, 2}, {8, 2}, {9, 3}}},
        {"shallow backward", 10, 3, 0, 0,
         {{10, 3}, {9, 3}, {8, 2}, {7, 2}, {6, 2}, {5, 1}, {4, 1}, {3, 1}, {2, 1}, {1, 0}}},
        {"steep", 0, 0, 1, 10,
         {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 5}, {1, 6}, {1, 7}, {1, 8}, {1, 9}}},
        {"diagonal", 0, 0, 10, 10,
         {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}}},
        {"zero length", 5, 5, 5, 5, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a blank screen here, because lit() is compared with that case's pixels
        // alone.
        screen.setVideoMode(VideoMode::Graphics);
        drawLine(int16_t(c.x1), int16_t(c.y1), int16_t(c.x2), int16_t(c.y2));
        EXPECT_EQ(lit(), c.expected);
    }
}

// Every pixel of a line lies inside the clip rectangle, whole bytes and vertical runs
// too: the model is the line's own pixels, each kept when inside.
TEST_F(BitmapTest, EveryRunIsCutToTheClipRectangle) {
    struct Case {
        const char* name;
        ClipRect clip;
        int x1, y1, x2, y2;
    } cases[] = {
        {"whole bytes right of the panel's edge", {0, 11, 559, 199}, 560, 72, 639, 72},
        {"whole bytes across both edges of a window", {13, 20, 301, 90}, 0, 50, 639, 50},
        {"a row above the window", {13, 20, 301, 90}, 0, 19, 639, 19},
        {"a row below it", {13, 20, 301, 90}, 0, 91, 639, 91},
        {"a vertical run through the menu bar", {0, 11, 559, 199}, 100, 0, 100, 20},
        {"a vertical run past both ends of a window", {13, 20, 301, 90}, 200, 0, 200, 199},
        {"a vertical run beside the window", {13, 20, 301, 90}, 302, 0, 302, 199},
        {"a run from far off the screen", {0, 0, 639, 199}, -30000, 150, 30000, 150},
        {"a vertical run from far off the screen", {0, 0, 639, 199}, 40, -30000, 40, 30000},
        {"a sloped line", {0, 11, 559, 199}, 0, 0, 20, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        screen.setVideoMode(VideoMode::Graphics);
        PixelSet expected;
        // The model fits the one sloped case, which goes down and right at 45 degrees, so x and y
        // both grow by i; another slope needs its own rule here. The spans are int because -30000
        // to 30000 is 60000 pixels, more than int16_t holds.
        int dx = std::abs(c.x2 - c.x1), dy = std::abs(c.y2 - c.y1);
        for (int i = 0; i <= std::max(dx, dy); ++i) {
            int x = dy == 0 ? std::min(c.x1, c.x2) + i : c.x1 + (dx == 0 ? 0 : i);
            int y = dx == 0 ? std::min(c.y1, c.y2) + i : c.y1 + (dy == 0 ? 0 : i);
            if (dx != 0 && dy != 0 && i == dx) break;  // a sloped line leaves its end out
            if (x >= c.clip.xMin && x <= c.clip.xMax && y >= c.clip.yMin && y <= c.clip.yMax)
                expected.insert({x, y});
        }
        bitmap.clipRect = c.clip;
        drawLine(int16_t(c.x1), int16_t(c.y1), int16_t(c.x2), int16_t(c.y2));
        EXPECT_EQ(lit(), expected);
        bitmap.plotMode = 128;  // inverted, the same pixels come off again
        drawLine(int16_t(c.x1), int16_t(c.y1), int16_t(c.x2), int16_t(c.y2));
        EXPECT_EQ(setPixelCount(), 0);
        bitmap.plotMode = 0;
    }
}

TEST_F(BitmapTest, ShortHorizontalRunStraddlingTheEdgeIsClipped) {
    // 559 is the last pixel of its byte (552..559), so the run's part in the next byte, 560 and
    // 561, must be dropped entirely.
    bitmap.clipRect.xMax = 559;
    drawLine(555, 50, 561, 50);
    PixelSet expected;
    for (int x = 555; x <= 559; ++x) expected.insert({x, 50});
    EXPECT_EQ(lit(), expected);
}

TEST_F(BitmapTest, HorizontalLineIncludesBothEnds) {
    // The ends are given right to left; unlike a sloped line, the run is the same in either order.
    drawLine(13, 40, 3, 40);
    PixelSet expected;
    for (int x = 3; x <= 13; ++x) expected.insert({x, 40});
    EXPECT_EQ(lit(), expected);
}

TEST_F(BitmapTest, ExclusiveOrBoxKeepsCornersAndCancelsWhenDrawnTwice) {
    for (int x = 0; x < 640; x += 3) plotPixel(int16_t(x), 30);  // something under the box
    std::vector<uint8_t> before(screen.display, screen.display + displayBytes);
    bitmap.plotMode = 128;
    // Two sides meet at a corner and both invert it, so it returns to what it was. Row 30's marks
    // at multiples of 3 miss the sides at x = 10 and 50, so (10, 30) starts clear.
    drawBox(10, 20, 50, 40);
    EXPECT_FALSE(pixel(10, 20));
    EXPECT_FALSE(pixel(50, 40));
    EXPECT_TRUE(pixel(30, 20));
    EXPECT_TRUE(pixel(10, 30));
    drawBox(10, 20, 50, 40);
    EXPECT_EQ(std::vector<uint8_t>(screen.display, screen.display + displayBytes), before);
    drawBox(10, 25, 50, 25);  // zero height cancels itself out
    EXPECT_EQ(std::vector<uint8_t>(screen.display, screen.display + displayBytes), before);
}

TEST_F(BitmapTest, SetClipRectOrdersTheCorners) {
    // x and y are sorted separately; left as given, xMin 300 and xMax 100 would shut out every
    // pixel.
    setClipRect(300, 150, 100, 20);
    EXPECT_EQ(bitmap.clipRect.xMin, 100);
    EXPECT_EQ(bitmap.clipRect.xMax, 300);
    EXPECT_EQ(bitmap.clipRect.yMin, 20);
    EXPECT_EQ(bitmap.clipRect.yMax, 150);
}

}  // namespace
}  // namespace kesto::test
