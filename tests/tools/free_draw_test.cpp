// Free draw: a trail of lines between the cursor positions, or of single pixels.
#include "tools/free_draw.h"

#include "drawing/saved_flags.h"
#include "input/command_key.h"
#include "drawing/tiles.h"
#include "drawing/undo.h"
#include "tools/hand_tool_test.h"

namespace kesto::test {
namespace {

class FreeDrawTest : public HandToolTest {};

TEST_F(FreeDrawTest, TrailFollowsTheCursor) {
    struct Case {
        const char* name;
        bool suspendFirst;
        const char* keys;
        PixelSet expected;
    } cases[] = {
        {"step 8: three lines on row 50", false, "^M^M^M\x1b", area(100, 50, 124, 50)},
        {"Suspend on: only the pixels reached", true, "^M^M^M\x1b", area(101, 50, 103, 50)},
        {"Suspend typed in the tool plots where it stands", false, "s^M^M\x1b",
         area(100, 50, 102, 50)},
        {"step typed as 1", false, "1^M^M\x1b", area(101, 50, 102, 50)},
        // A sloped line leaves out its end point.
        {"diagonal step", false, "^Q\x1b",
         {{100, 50}, {101, 51}, {102, 52}, {103, 53}, {104, 54}, {105, 55}, {106, 56}, {107, 57}}},
        {"other keys draw nothing", false, "b\rx\x1b", {}},
        {"Esc straight away", false, "\x1b", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fillScreen(0);
        at(100, 50);
        reader.gridStep = 8;
        reader.suspendOn = c.suspendFirst;
        run(freeDrawTool, c.keys);
        EXPECT_EQ(lit(), c.expected);
        EXPECT_FALSE(reader.everyKey);
    }
}

TEST_F(FreeDrawTest, InTransparentModeEachPixelPassedIsToggledOnce) {
    // From (100, 50), step 8. Where the trail passes a pixel once it is set, as in Replace;
    // where it passes twice (going back) it is clear again.
    struct Case {
        const char* name;
        const char* keys;
        PixelSet expected;
    } cases[] = {
        {"level, then upright: no holes at the joints or the corner", "^M^M^M^P^P\x1b",
         area(100, 50, 124, 50) + area(124, 50, 124, 66)},
        {"sloped, then level", "^Q^M\x1b",
         PixelSet{{100, 50}, {101, 51}, {102, 52}, {103, 53}, {104, 54}, {105, 55}, {106, 56}, {107, 57}} +
             area(108, 58, 116, 58)},
        {"there and back: only the turning point is passed once", "^M^K\x1b", {{108, 50}}},
        {"one-pixel steps, then a line from the last", "s^M^Ms^M\x1b", area(100, 50, 110, 50)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fillScreen(0);
        at(100, 50);
        reader.gridStep = 8;
        reader.suspendOn = false;
        bitmap.plotMode = plotToggle;
        run(freeDrawTool, c.keys);
        EXPECT_EQ(lit(), c.expected);
    }
}

TEST_F(FreeDrawTest, TakesTheUndoCopyAndMarksThePictureChanged) {
    at(100, 50);
    run(freeDrawTool, "^M\x1b");
    EXPECT_FALSE(saved.pictureSaved);
    ASSERT_NE(drawing.tiles[view.windowNumber], nullptr);
    undo();
    EXPECT_EQ(setPixelCount(), 0);
}

TEST_F(FreeDrawTest, MenuKeyDoesNotEndTheTrail) {
    // F3 counts as a key that draws nothing; the trail goes on after it.
    at(100, 50);
    run(freeDrawTool, "^M^=^M\x1b");
    EXPECT_EQ(lit(), area(100, 50, 116, 50));
}

}  // namespace
}  // namespace kesto::test
