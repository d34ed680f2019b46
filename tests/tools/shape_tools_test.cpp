// The two-point drawing commands, driven by key scripts through the command key reader.
#include "tools/shape_tools.h"

#include <set>

#include "drawing/saved_flags.h"
#include "input/command_key.h"
#include "screen/patterns.h"
#include "tools/hand_tool_test.h"
#include "screen/circle.h"

namespace kesto::test {
namespace {

// Starts each two-point command at a set cursor place, feeds it a script of keys and compares the
// pixels, cursor and drawing state it leaves. In a script a caret with a letter, such as ^M, is a
// cursor move and \r is Enter. A number before a move sets the step and stays in force until the
// next number, so "80^M\r^P\r" goes 80 right, then 80 down. The arc tests get their expected
// pixels by drawing the circle with circleAlone and cutting it with inside.
class ShapeToolsTest : public HandToolTest {
protected:
    // The circle drawn on its own on a clean screen, for the arc that clips it.
    PixelSet circleAlone(int16_t cx, int16_t cy, int16_t px, int16_t py) {
        // Screen and clip rectangle are put aside and restored, so a test can call this while the
        // picture under test is still on the screen. The draw mode is not touched: callers need
        // plotMode at 0, since in Transparent a pixel plotted twice would cancel out.
        std::vector<uint8_t> keep(screen.display, screen.display + sizeof screen.display);
        ClipRect clip = bitmap.clipRect;
        bitmap.clipRect = ClipRect{};
        fillScreen(0);
        drawCircle(cx, cy, px, py);
        PixelSet s = lit();
        std::memcpy(screen.display, keep.data(), keep.size());
        bitmap.clipRect = clip;
        return s;
    }
    // Both ends of each range belong to the window, so xMin = xMax still keeps one column. The
    // bounds must be ascending, whichever way a test picks its corners.
    static PixelSet inside(const PixelSet& s, int xMin, int yMin, int xMax, int yMax) {
        PixelSet r;
        for (auto [x, y] : s)
            if (x >= xMin && x <= xMax && y >= yMin && y <= yMax) r.insert({x, y});
        return r;
    }
};

// The edge left out is the one with the larger coordinate, not the one picked last. Starting at
// (20,20) and going 10 up and left still fills 10..19, so the start pixel itself stays clear.
TEST_F(ShapeToolsTest, RectangleFillsUpToButNotIncludingTheFarCorner) {
    struct Case {
        const char* name;
        int16_t x, y;
        const char* keys;
    } cases[] = {
        {"top left to bottom right", 10, 10, "10^Q\r"},
        {"bottom right to top left", 20, 20, "10^G\r"},
        {"top right to bottom left", 20, 10, "10^O\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fillScreen(0);
        at(c.x, c.y);
        run(rectangleTool, c.keys);
        EXPECT_EQ(lit(), area(10, 10, 19, 19));
    }
}

// The screen is not cleared between the cases, because each one must leave it empty.
TEST_F(ShapeToolsTest, RectangleOfZeroWidthOrHeightFillsNothing) {
    for (const char* keys : {"10^M\r", "10^P\r", "\r"}) {
        SCOPED_TRACE(keys);
        at(10, 10);
        run(rectangleTool, keys);
        EXPECT_EQ(setPixelCount(), 0);
    }
}

// plotMode 128 is Transparent; Replace and Overlay both use plotMode 0 and differ in overlayOn.
// Columns 13..32 begin and end in the middle of a byte, so the check of the whole screen also
// catches a fill that spills over to the byte boundary.
TEST_F(ShapeToolsTest, RectangleCombinesItsPatternByTheDrawMode) {
    struct Case {
        const char* name;
        int patternNumber;
        uint16_t mode;
        bool overlay;
        bool insideAfter;  // every pixel of the area, on a fully set screen
    } cases[] = {
        {"empty pattern in Replace clears", 2, 0, false, false},
        {"empty pattern in Overlay leaves it", 2, 0, true, true},
        {"solid pattern in Transparent inverts", 1, 128, false, false},
        {"solid pattern in Replace sets", 1, 0, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fillScreen(0xFF);
        patterns.currentPattern = int16_t(c.patternNumber);
        bitmap.plotMode = c.mode;
        bitmap.overlayOn = c.overlay;
        at(13, 10);
        run(rectangleTool, "20^Q\r");
        EXPECT_EQ(bitmap.plotMode, c.mode);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 640; ++x) {
                bool in = x >= 13 && x < 33 && y >= 10 && y < 30;
                ASSERT_EQ(pixel(x, y), in ? c.insideAfter : true) << x << "," << y;
            }
    }
}

TEST_F(ShapeToolsTest, RectanglePatternIsAlignedToTheScreen) {
    // Pattern 3 has AAh in every row: set at even columns wherever the rectangle starts.
    patterns.currentPattern = 3;
    // The odd start column tells the two alignments apart: counted from the screen, columns 14 and
    // 16 are set; counted from the rectangle's own edge, 13 and 15 would be.
    at(13, 10);
    run(rectangleTool, "4^Q\r");
    PixelSet expected;
    for (int y = 10; y < 14; ++y)
        for (int x = 13; x < 17; ++x)
            if (x % 2 == 0) expected.insert({x, y});
    EXPECT_EQ(lit(), expected);
}

TEST_F(ShapeToolsTest, CircleToolDrawsAroundTheFirstPointAndGoesBackToIt) {
    // Two steps of 8 to the right: X = 8, R = 8.
    at(320, 100);
    run(circleTool, "^M^M\r");
    EXPECT_EQ(circleEngine.lastCircleRadius, 8);
    // Moving 16 columns gives R = 8 because the radius is counted in rows, each worth two columns.
    // The outline spans rows 100 - 8 to 100 + 8 and columns 320 - 16 to 320 + 16 + 1, the extra
    // column coming from horizontal pixel pairs.
    EXPECT_EQ(extents(), (Extents{304, 337, 92, 108}));
    for (auto [x, y] : {std::pair{336, 101}, {337, 99}, {304, 101}, {320, 92}, {321, 108}})
        EXPECT_TRUE(pixel(x, y)) << x << "," << y;
    EXPECT_FALSE(pixel(320, 100));  // the centre is not part of the outline
    EXPECT_EQ(reader.cursorX, 320);
    EXPECT_EQ(reader.cursorY, 100);
}

// The box sides are 101 and 21 long, so the centre falls on a half: (100 + 201) / 2 = 150.5. It
// goes towards the first point, to 150 when drawn rightwards and 151 when drawn leftwards, while
// the half-axes 50.5 and 10.5 round up to 51 and 11. The outline thus reaches one pixel past the
// box on the first point's side: 150 - 51 = 99.
TEST_F(ShapeToolsTest, EllipseToolInscribesTheEllipseInThePickedBox) {
    struct Case {
        const char* name;
        int16_t x, y;
        const char* keys;
        int centreX, centreY, xMin, xMax, yMin, yMax;
    } cases[] = {
        {"down and to the right", 100, 50, "101^M21^P\r", 150, 60, 99, 201, 49, 71},
        {"up and to the left", 201, 71, "101^K21^H\r", 151, 61, 100, 202, 50, 72},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fillScreen(0);
        at(c.x, c.y);
        run(ellipseTool, c.keys);
        EXPECT_EQ(extents(), (Extents{c.xMin, c.xMax, c.yMin, c.yMax}));
        // Half-axes 51 and 11: the ends of both axes lie on the outline.
        for (auto [x, y] : {std::pair{c.centreX - 51, c.centreY}, {c.centreX + 51, c.centreY},
                            {c.centreX, c.centreY - 11}, {c.centreX, c.centreY + 11}})
            EXPECT_TRUE(pixel(x, y)) << x << "," << y;
        EXPECT_EQ(reader.cursorX, c.x);
        EXPECT_EQ(reader.cursorY, c.y);
    }
}

// Each script moves one step of 8 right and one down, so a tool that leaves the cursor alone ends
// at (328,108).
TEST_F(ShapeToolsTest, WhereEachToolLeavesTheCursor) {
    struct Case {
        const char* name;
        void (*tool)();
        const char* keys;
        bool backToFirstPoint;
    } cases[] = {
        {"circle", circleTool, "^M^P\r", true},
        {"circle cancelled", circleTool, "^M^P\x1b", true},
        {"ellipse", ellipseTool, "^M^P\r", true},
        {"ellipse cancelled", ellipseTool, "^M^P\x1b", true},
        {"box", boxTool, "^M^P\r", false},
        {"box cancelled", boxTool, "^M^P\x1b", false},
        {"rectangle", rectangleTool, "^M^P\r", false},
        {"rectangle cancelled", rectangleTool, "^M^P\x1b", false},
        {"line", lineTool, "^M^P\r", false},
        {"line cancelled", lineTool, "^M^P\x1b", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        at(320, 100);
        run(c.tool, c.keys);
        EXPECT_EQ(reader.cursorX, c.backToFirstPoint ? 320 : 328);
        EXPECT_EQ(reader.cursorY, c.backToFirstPoint ? 100 : 108);
    }
}

// The multiple line gets its Esc without a move, because after a move Esc draws the last segment.
// The arc is cancelled at the circle and at the second window corner; at the first corner Esc
// would fix the corner instead.
TEST_F(ShapeToolsTest, EscLeavesThePictureAsItWasButUnsaved) {
    struct Case {
        const char* name;
        void (*tool)();
        const char* keys;
    } cases[] = {
        {"box", boxTool, "^M^P\x1b"},
        {"rectangle", rectangleTool, "^M^P\x1b"},
        {"circle", circleTool, "^M^P\x1b"},
        {"ellipse", ellipseTool, "^M^P\x1b"},
        {"line", lineTool, "^M^P\x1b"},
        {"multiple line without moving", multiLineTool, "\x1b"},
        {"arc at its circle", arcTool, "^M^P\x1b"},
        {"arc at its window", arcTool, "^M\r^M\r^P\x1b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // 13 is odd, so i * 13 runs through all 256 byte values before repeating, and a pixel
        // wrongly left set or clear shows up. The 16384 bytes also include the 384 that the 640 x
        // 200 pixels do not use.
        for (int i = 0; i < 16384; ++i) screen.display[i] = uint8_t(i * 13);
        std::vector<uint8_t> before(screen.display, screen.display + 16384);
        saved.pictureSaved = true;
        at(320, 100);
        run(c.tool, c.keys);
        EXPECT_FALSE(saved.pictureSaved);
        EXPECT_EQ(std::vector<uint8_t>(screen.display, screen.display + 16384), before);
        EXPECT_EQ(bitmap.plotMode, 0);
        EXPECT_EQ(reader.figure, nullptr);
    }
}

TEST_F(ShapeToolsTest, MultipleLineDrawsEverySegmentOfThePath) {
    // A = (100,50), B = (180,50), C = (180,130); D = (160,150) on the diagonal from C.
    PixelSet ab, bc, cd;
    for (int x = 100; x <= 180; ++x) ab.insert({x, 50});
    for (int y = 50; y <= 130; ++y) bc.insert({180, y});
    for (int i = 0; i < 20; ++i) cd.insert({180 - i, 130 + i});  // (160,150) is not plotted
    auto join = [](std::initializer_list<PixelSet> parts) {
        PixelSet r;
        for (const auto& p : parts) r.insert(p.begin(), p.end());
        return r;
    };
    struct Case {
        const char* name;
        const char* keys;
        PixelSet expected;
        int endX, endY;
    } cases[] = {
        {"L path, Enter at C, Esc without moving", "80^M\r^P\r\x1b", join({ab, bc}), 180, 130},
        {"Esc after moving on adds the last segment", "80^M\r^P\r20^O\x1b", join({ab, bc, cd}),
         160, 150},
        {"F3 confirms a vertex and the chain goes on", "80^M^=^P\r\x1b", join({ab, bc}), 180, 130},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fillScreen(0);
        at(100, 50);
        run(multiLineTool, c.keys);
        EXPECT_EQ(lit(), c.expected);
        EXPECT_EQ(reader.cursorX, c.endX);
        EXPECT_EQ(reader.cursorY, c.endY);
    }
}

TEST_F(ShapeToolsTest, MultipleLineVertexOfStraightSegmentsCancelsInTransparentMode) {
    bitmap.plotMode = 128;
    at(100, 50);
    run(multiLineTool, "80^M\r^P\r\x1b");
    EXPECT_FALSE(pixel(180, 50));  // drawn by both A->B and B->C
    EXPECT_TRUE(pixel(179, 50));
    EXPECT_TRUE(pixel(180, 51));
    // Both segments have 81 pixels and lose the shared (180,50), which leaves 160. Esc without
    // moving must add nothing: one more plot at (180,130) would toggle it off and give 159.
    EXPECT_EQ(setPixelCount(), 81 + 81 - 2);
}

// Centre (320,100) and point (340,100): R = 10, the circle spans 300..341 x 90..110.
// Its right axis end is the pair (340,100) (341,100); column 340 holds rows 97 to 103.
TEST_F(ShapeToolsTest, ArcDrawsTheCirclePartInsideTheWindow) {
    const PixelSet circle = circleAlone(320, 100, 340, 100);
    // The scripts go on from (340,100) with a step of 20 until a number changes it: "^H\r40^P\r"
    // picks (340,80) and (340,120), so the window is column 340. The Esc script is split into two
    // literals because a hex escape takes in all hex digits that follow, and \x1b would swallow
    // the 30.
    struct Case {
        const char* name;
        const char* windowKeys;  // from the point on the circle: corner, Enter, corner, Enter
        PixelSet expected;
    } cases[] = {
        {"right part, edges included", "10^K^H\r30^M40^P\r", inside(circle, 330, 80, 360, 120)},
        {"Esc only fixes the first corner", "10^K^H\x1b" "30^M40^P\r",
         inside(circle, 330, 80, 360, 120)},
        {"lower left quarter, corners picked the other way", "40^O\r^G\r",
         inside(circle, 260, 100, 300, 140)},
        {"zero-width window", "^H\r40^P\r",
         {{340, 97}, {340, 98}, {340, 99}, {340, 100}, {340, 101}, {340, 102}, {340, 103}}},
        {"zero-height window", "50^K\r60^M\r", {{300, 100}, {301, 100}, {340, 100}, {341, 100}}},
        {"one-pixel window", "\r\r", {{340, 100}}},
        {"window that misses the circle", "60^M\r^Q\r", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fillScreen(0);
        at(320, 100);
        run(arcTool, std::string("20^M\r") + c.windowKeys);
        EXPECT_EQ(lit(), c.expected);
        EXPECT_FALSE(bitmap.userClipOn);
        EXPECT_EQ(bitmap.clipRect.xMin, 0);
        EXPECT_EQ(bitmap.clipRect.yMin, 0);
        EXPECT_EQ(bitmap.clipRect.xMax, 639);
        EXPECT_EQ(bitmap.clipRect.yMax, 199);
        EXPECT_EQ(bitmap.plotMode, 0);
        EXPECT_EQ(reader.cursorX, 320);
        EXPECT_EQ(reader.cursorY, 100);
    }
    // The first case must really have cut the circle.
    EXPECT_LT(inside(circle, 330, 80, 360, 120).size(), circle.size());
    EXPECT_GT(inside(circle, 330, 80, 360, 120).size(), 0u);
}

TEST_F(ShapeToolsTest, ArcInTransparentModeTogglesOnlyTheArc) {
    fillScreen(0xFF);
    bitmap.plotMode = 128;
    at(320, 100);
    run(arcTool, "20^M\r^H\r40^P\r");
    PixelSet cleared;
    // The screen began fully set, so a clear pixel is one toggled an odd number of times. Anything
    // drawn temporarily on the way must have cancelled out.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 640; ++x)
            if (!pixel(x, y)) cleared.insert({x, y});
    // The axis end (340,100) is plotted twice by the walk and so cancels.
    EXPECT_EQ(cleared,
              (PixelSet{{340, 97}, {340, 98}, {340, 99}, {340, 101}, {340, 102}, {340, 103}}));
    EXPECT_EQ(bitmap.plotMode, 128);
}

TEST_F(ShapeToolsTest, ArcSwitchesAnAltWWindowOffFirst) {
    // An Alt-W window round the top left; the arc's circle reaches far beyond it.
    bitmap.userClipOn = true;
    setClipRect(0, 0, 100, 50);
    at(50, 25);
    // Centre (50,25), point (250,25): R = 100. Window (150..250, 25..125).
    run(arcTool, "200^M\r\r100^O\r");
    EXPECT_FALSE(bitmap.userClipOn);
    EXPECT_EQ(bitmap.clipRect.xMax, 639);
    EXPECT_EQ(bitmap.clipRect.yMax, 199);
    EXPECT_TRUE(pixel(250, 25));   // the right axis end, on the window's edge
    EXPECT_FALSE(pixel(251, 25));  // its pair lies just outside
    // circleAlone puts the arc's screen back before it returns, so lit() below still reads what
    // the tool drew.
    PixelSet circle = circleAlone(50, 25, 250, 25);
    EXPECT_EQ(lit(), inside(circle, 150, 25, 250, 125));
    EXPECT_EQ(reader.cursorX, 50);
    EXPECT_EQ(reader.cursorY, 25);
}

TEST_F(ShapeToolsTest, ShapesFromTheDrawingAreaEdgeStayInsideIt) {
    // The drawing area left by the menu bar and the status panel.
    struct Case {
        const char* name;
        void (*tool)();
        int16_t x, y;
        const char* keys;
    } cases[] = {
        {"circle from the top left corner to the far corner", circleTool, 0, 11, "600^Q\r"},
        {"circle from the bottom right corner", circleTool, 559, 199, "600^G\r"},
        {"ellipse over the whole area", ellipseTool, 0, 11, "600^Q\r"},
        {"ellipse from the bottom right", ellipseTool, 559, 199, "600^G\r"},
        {"rectangle over the whole area", rectangleTool, 0, 11, "600^Q\r"},
        {"arc window over the whole area", arcTool, 0, 11, "600^Q\r600^G\r600^Q\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 16384; ++i) screen.display[i] = uint8_t(0xA5 ^ i);
        std::vector<uint8_t> before(screen.display, screen.display + 16384);
        // The area is 560 columns by 189 rows, so a step of 600 from its corners asks for a point
        // beyond it.
        bitmap.clipRect = {0, 11, 559, 199};
        at(c.x, c.y);
        run(c.tool, c.keys);
        int changedOutside = 0, changedInside = 0;
        // The conditional yields one of the two counters itself, and the increment goes to that
        // one. The inside count must not stay at 0, or a tool that drew nothing would pass.
        for (auto [x, y] : changedPixels(before.data(), screen.display))
            ++(x <= 559 && y >= 11 ? changedInside : changedOutside);
        EXPECT_EQ(changedOutside, 0);
        EXPECT_GT(changedInside, 0);
    }
}

}  // namespace
}  // namespace kesto::test
