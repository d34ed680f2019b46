// The circle and ellipse routines: extents, exclusive-or cancellations, clipping.
#include "screen/circle.h"

#include <set>

#include "test_support.h"

namespace kesto::test {
namespace {

class CircleTest : public ProgramTest {};

TEST_F(CircleTest, CircleExtentsAndRadius) {
    struct Case {
        const char* name;
        int16_t cx, cy, px, py;
        int radius, xMin, xMax, yMin, yMax;
    } cases[] = {
        {"point to the right", 320, 100, 330, 100, 5, 310, 331, 95, 105},
        {"point below", 320, 100, 320, 105, 5, 310, 331, 95, 105},
        {"point to the left", 320, 100, 310, 100, 5, 310, 331, 95, 105},
        {"point above", 320, 100, 320, 95, 5, 310, 331, 95, 105},
        // X = 10, Y = 10, the root of 200 is 14.14.
        {"diagonal point", 320, 100, 340, 110, 14, 292, 349, 86, 114},
        // An odd horizontal distance counts half, rounded down: X = 5.
        {"odd horizontal distance", 320, 100, 331, 100, 5, 310, 331, 95, 105},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fillScreen(0);
        circleEngine.lastCircleRadius = -1;
        drawCircle(c.cx, c.cy, c.px, c.py);
        EXPECT_EQ(circleEngine.lastCircleRadius, c.radius);
        EXPECT_EQ(extents(), (Extents{c.xMin, c.xMax, c.yMin, c.yMax}));
    }
}

TEST_F(CircleTest, PickedColumnOrRowLiesOnTheOutline) {
    drawCircle(320, 100, 330, 100);
    EXPECT_TRUE(pixel(330, 100));
    fillScreen(0);
    drawCircle(320, 100, 320, 105);
    EXPECT_TRUE(pixel(320, 105));
}

TEST_F(CircleTest, RadiusZeroIsOnePixelPair) {
    drawCircle(320, 100, 321, 100);
    EXPECT_EQ(circleEngine.lastCircleRadius, 0);
    EXPECT_EQ(lit(), (PixelSet{{320, 100}, {321, 100}}));
    fillScreen(0);
    bitmap.plotMode = 128;
    drawCircle(320, 100, 321, 100);
    EXPECT_EQ(setPixelCount(), 0);
}

// The walk for R = 5 visits y = 0 (x = 5), y = 1 (x = 5), y = 2 (x = 5), y = 3 (x = 4).
// The y = 0 points fall on each other; the others are all different.
TEST_F(CircleTest, RadiusFiveOutlineAndItsExclusiveOrCancellations) {
    const std::pair<int, int> walk[] = {
        // y = 1, x = 5
        {330, 101}, {310, 101}, {310, 99}, {330, 99}, {322, 105}, {318, 105}, {318, 95}, {322, 95},
        // y = 2, x = 5
        {330, 102}, {310, 102}, {310, 98}, {330, 98}, {324, 105}, {316, 105}, {316, 95}, {324, 95},
        // y = 3, x = 4
        {328, 103}, {312, 103}, {312, 97}, {328, 97}, {326, 104}, {314, 104}, {314, 96}, {326, 96},
    };
    const std::pair<int, int> axisEnds[] = {{310, 100}, {330, 100}, {320, 95}, {320, 105}};
    PixelSet once;
    for (auto [x, y] : walk) once.insert({x, y}), once.insert({x + 1, y});
    PixelSet ends;
    for (auto [x, y] : axisEnds) ends.insert({x, y}), ends.insert({x + 1, y});

    bitmap.plotMode = 128;
    drawCircle(320, 100, 330, 100);
    EXPECT_EQ(lit(), once);

    fillScreen(0);
    bitmap.plotMode = 0;
    drawCircle(320, 100, 330, 100);
    PixelSet all = once;
    all.insert(ends.begin(), ends.end());
    EXPECT_EQ(lit(), all);
}

TEST_F(CircleTest, RadiusFourteenCancelsWhereTheWalkEndsOnTheDiagonal) {
    const std::pair<int, int> cancelled[] = {
        {300, 90}, {300, 110}, {340, 90}, {340, 110},   // the walk's last step, x = y = 10
        {292, 100}, {348, 100}, {320, 86}, {320, 114},  // the axis ends
    };
    bitmap.plotMode = 128;
    drawCircle(320, 100, 340, 110);
    for (auto [x, y] : cancelled) {
        EXPECT_FALSE(pixel(x, y)) << x << "," << y;
        EXPECT_FALSE(pixel(x + 1, y)) << x + 1 << "," << y;
    }
    EXPECT_TRUE(pixel(348, 101) && pixel(349, 101));  // y = 1, x = 14: plotted once
    fillScreen(0);
    bitmap.plotMode = 0;
    drawCircle(320, 100, 340, 110);
    for (auto [x, y] : cancelled) {
        EXPECT_TRUE(pixel(x, y)) << x << "," << y;
        EXPECT_TRUE(pixel(x + 1, y)) << x + 1 << "," << y;
    }
}

TEST_F(CircleTest, DrawnTwiceInExclusiveOrRestoresTheScreen) {
    for (int i = 0; i < 16384; ++i) screen.display[i] = uint8_t(i * 37);
    std::vector<uint8_t> before(screen.display, screen.display + 16384);
    bitmap.plotMode = 128;
    drawCircle(200, 80, 260, 120);
    drawCircle(200, 80, 260, 120);
    drawEllipse(400, 120, 470, 150);
    drawEllipse(400, 120, 470, 150);
    EXPECT_EQ(std::vector<uint8_t>(screen.display, screen.display + 16384), before);
}

TEST_F(CircleTest, EllipseExtentsAndAxisEnds) {
    drawEllipse(320, 100, 330, 104);
    EXPECT_EQ(extents(), (Extents{310, 330, 96, 104}));
    const std::pair<int, int> axisEnds[] = {{310, 100}, {330, 100}, {320, 96}, {320, 104}};
    for (auto [x, y] : axisEnds) EXPECT_TRUE(pixel(x, y)) << x << "," << y;

    // Two chords start at each axis end, so exclusive-or takes them out.
    fillScreen(0);
    bitmap.plotMode = 128;
    drawEllipse(320, 100, 330, 104);
    for (auto [x, y] : axisEnds) EXPECT_FALSE(pixel(x, y)) << x << "," << y;
    EXPECT_TRUE(pixel(330, 101));  // chord (330,101)->(330,100) keeps its other end
}

TEST_F(CircleTest, TallEllipseExtents) {
    // a = 4, b = 30: the walk steps along x. The top and bottom axis ends are only the
    // far ends of the sloped chords (101,129)->(100,130) and the like, so they stay clear.
    drawEllipse(100, 100, 104, 130);
    EXPECT_EQ(extents(), (Extents{96, 104, 71, 129}));
    EXPECT_FALSE(pixel(100, 130));
    EXPECT_TRUE(pixel(101, 129));
}

TEST_F(CircleTest, EllipseOnItsCentreIsTheUnitEllipse) {
    // a = b = 1: the chords (321,100)->(320,101) and the like plot only their start points.
    drawEllipse(320, 100, 320, 100);
    EXPECT_EQ(lit(), (PixelSet{{319, 100}, {321, 100}}));
    fillScreen(0);
    drawEllipse(320, 100, 321, 101);
    EXPECT_EQ(lit(), (PixelSet{{319, 100}, {321, 100}}));
    fillScreen(0);
    drawEllipse(320, 100, 320, 101);  // a alone comes up to 1
    EXPECT_EQ(lit(), (PixelSet{{319, 100}, {321, 100}}));
}

// Shapes far beyond the screen edges touch nothing outside the clip rectangle, and
// nothing outside display memory (the sanitizer build would report it).
TEST_F(CircleTest, HugeShapesStayInsideTheClipRectangle) {
    struct Case {
        const char* name;
        bool ellipse;
        int16_t cx, cy, px, py;
    } cases[] = {
        {"circle at top left, radius 300", false, 5, 5, 5, 305},
        {"circle at bottom right through the origin", false, 635, 195, 0, 0},
        {"circle round the screen", false, 320, 100, 320, 400},
        {"circle centred off the screen", false, -200, 300, 700, -100},
        {"circle of the largest radius", false, -32768, -32768, 32767, 32767},
        {"ellipse at top left", false, 5, 5, 605, 305},
        {"ellipse at top left", true, 5, 5, 605, 305},
        {"ellipse at bottom right", true, 635, 195, 0, 0},
        {"flat ellipse through the menu bar", true, 300, 5, 900, 8},
        {"ellipse with its side ends in the menu bar", true, 300, 5, 400, 25},
        {"ellipse centred off the screen", true, -200, 300, 700, -100},
        {"ellipse of the largest axes", true, -32768, -32768, 32767, 32767},
    };
    const ClipRect clips[] = {{0, 11, 559, 199}, {0, 0, 639, 199}, {100, 50, 300, 150}};
    for (const ClipRect& clip : clips) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " in clip " + std::to_string(clip.xMin) + "," +
                         std::to_string(clip.yMin) + "," + std::to_string(clip.xMax) + "," +
                         std::to_string(clip.yMax));
            for (int i = 0; i < 16384; ++i) screen.display[i] = uint8_t(0x5A ^ i);
            std::vector<uint8_t> before(screen.display, screen.display + 16384);
            bitmap.clipRect = clip;
            for (uint16_t mode : {0, 128}) {
                bitmap.plotMode = mode;
                if (c.ellipse)
                    drawEllipse(c.cx, c.cy, c.px, c.py);
                else
                    drawCircle(c.cx, c.cy, c.px, c.py);
            }
            int outside = 0;
            for (auto [x, y] : changedPixels(before.data(), screen.display))
                outside += x < clip.xMin || x > clip.xMax || y < clip.yMin || y > clip.yMax;
            EXPECT_EQ(outside, 0);
            // The bytes of each bank that are never shown are left alone as well.
            for (int i : {8000, 8191, 8192 + 8000, 16383})
                EXPECT_EQ(screen.display[i], before[i]) << i;
        }
    }
}

}  // namespace
}  // namespace kesto::test
