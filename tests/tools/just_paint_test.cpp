// Just paint: the pattern stamped in a block at every cursor position.
#include "tools/just_paint.h"

#include "drawing/saved_flags.h"
#include "input/command_key.h"
#include "screen/patterns.h"
#include "tools/hand_tool_test.h"

namespace kesto::test {
namespace {

class JustPaintTest : public HandToolTest {};

// With step 8 a block is 8 columns by 4 rows with its top left corner at the cursor: ^M from (100,
// 100) stamps 108..115 by 100..103, and a second ^M adds 116..123. The starting block stays
// untouched unless a key leaves the cursor there. The extra stamp on Esc hits the same pixels, so
// it shows only in the Transparent case.
TEST_F(JustPaintTest, StampsAfterEachKeyInTheDrawMode) {
    struct Case {
        const char* name;
        int patternNumber;
        uint16_t mode;
        bool overlay;
        // A full screen reveals what a stamp clears, an empty one what it sets.
        uint8_t fill;
        const char* keys;
        PixelSet expected;  // pixels that differ from the fill afterwards
    } cases[] = {
        {"empty pattern in Replace erases", 2, 0, false, 0xFF, "^M^M\x1b", area(108, 100, 123, 103)},
        {"solid pattern in Replace paints", 1, 0, false, 0x00, "^M^P\x1b",
         area(108, 100, 115, 103) + area(108, 108, 115, 111)},
        {"empty pattern in Overlay changes nothing", 2, 0, true, 0xFF, "^M^M\x1b", {}},
        // Esc stamps the last block once more, which inverts it back.
        {"Transparent: the last block goes again", 1, 128, false, 0x00, "^M^M\x1b",
         area(108, 100, 115, 103)},
        {"a key without a move stamps where the cursor is", 1, 0, false, 0x00, "x\x1b",
         area(100, 100, 107, 103)},
        {"pattern aligned to the screen", 3, 0, false, 0x00, "^K\x1b",
         {{92, 100}, {94, 100}, {96, 100}, {98, 100}, {92, 101}, {94, 101}, {96, 101}, {98, 101},
          {92, 102}, {94, 102}, {96, 102}, {98, 102}, {92, 103}, {94, 103}, {96, 103}, {98, 103}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fillScreen(c.fill);
        patterns.currentPattern = int16_t(c.patternNumber);
        bitmap.plotMode = c.mode;
        bitmap.overlayOn = c.overlay;
        reader.gridStep = 8;
        at(100, 100);
        run(justPaintTool, c.keys);
        EXPECT_EQ(c.fill ? cleared() : lit(), c.expected);
        // The tool must leave the draw mode as it found it.
        EXPECT_EQ(bitmap.plotMode, c.mode);
        EXPECT_FALSE(reader.everyKey);
    }
    EXPECT_FALSE(saved.pictureSaved);
}

// The block ends one pixel short of the clip's right and bottom edges: 559 - 8 = 551 and 199 - 4 =
// 195. Step 400 makes it 400 by 200, so x becomes 559 - 400 = 159, while 199 - 200 = -1 is held at
// the top edge, 11.
TEST_F(JustPaintTest, BlockAndCursorStayInsideTheDrawingArea) {
    struct Case {
        const char* name;
        int16_t x, y;
        int16_t step;
        const char* keys;
        PixelSet expected;
        int cursorX, cursorY;
    } cases[] = {
        {"pulled back from the right edge", 550, 100, 8, "^M\x1b", area(551, 100, 558, 103), 551, 100},
        {"pulled back from the bottom", 100, 197, 8, "^P\x1b", area(100, 195, 107, 198), 100, 195},
        // Pulled back by 400 the cursor would leave the area and clear the menu bar.
        {"step 400", 100, 100, 400, "^M\x1b", area(159, 11, 558, 198), 159, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bitmap.clipRect = {0, 11, 559, 199};
        fillScreen(0xFF);
        // The empty pattern in Replace turns each stamp into clear pixels on the full screen.
        patterns.currentPattern = 2;
        reader.gridStep = c.step;
        at(c.x, c.y);
        run(justPaintTool, c.keys);
        // The whole screen is compared, so a stamp spilling outside the clip rectangle fails too.
        EXPECT_EQ(cleared(), c.expected);
        EXPECT_EQ(reader.cursorX, c.cursorX);
        EXPECT_EQ(reader.cursorY, c.cursorY);
    }
}

}  // namespace
}  // namespace kesto::test
