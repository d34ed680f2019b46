// Quick view: the drawing reduced onto the screen, then the screen as it was.
#include "tools/quick_view.h"

#include <unistd.h>

#include "drawing/saved_flags.h"
#include "drawing/overlays.h"
#include "screen/screen_block.h"
#include "drawing/tiles.h"
#include "drawing/undo.h"
#include "shell/options.h"
#include "tools/hand_tool_test.h"

namespace kesto::test {
namespace {

class QuickViewTest : public HandToolTest {
protected:
    // The overview as it stands while the command waits for Enter (the key script ends there).
    void showOverview() { EXPECT_THROW(quickView(), ScriptEnded); }
    // A tile in slot s with the given pixels set (tile coordinates 0..319, 0..99).
    void putTile(int s, const PixelSet& pixels) {
        std::vector<uint8_t> keep = shot();
        fillScreen(0);
        for (auto [x, y] : pixels) screen.display[rowOffset(int16_t(y)) + x / 8] |= pixelMask[x % 8];
        drawing.tiles[s] = copyScreenBlock(0, 0, 39, 99);
        ASSERT_NE(drawing.tiles[s], nullptr);
        std::memcpy(screen.display, keep.data(), keep.size());
    }
};

TEST_F(QuickViewTest, WindowOneFillsTheTopLeftQuarter) {
    fillScreen(0xFF);
    showOverview();
    EXPECT_EQ(lit(), area(0, 11, 319, 60));
}

TEST_F(QuickViewTest, EachScreenPixelStandsForTwoByFourDrawingPixels) {
    // Window 1 shows drawing pixels (x, y) at screen (x, y).
    struct Case {
        int x, y, overviewX, overviewY;
    } cases[] = {
        {0, 0, 0, 11}, {1, 3, 0, 11}, {2, 4, 1, 12}, {5, 9, 2, 13}, {639, 199, 319, 60},
        {318, 101, 159, 36}, {321, 100, 160, 36},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        fillScreen(0);
        screen.display[rowOffset(int16_t(c.y)) + c.x / 8] |= pixelMask[c.x % 8];
        showOverview();
        EXPECT_EQ(lit(), (PixelSet{{c.overviewX, c.overviewY}}));
        releaseAllTiles();
    }
}

TEST_F(QuickViewTest, FullDrawingShowsEveryTileInItsPlace) {
    // One pixel in each tile, at a place of its own; window 1 is the screen.
    PixelSet expected;
    for (int s = 1; s <= tileCount; ++s) {
        int x = (s * 37) % 320, y = (s * 13) % 100;
        int tileX = ((s - 1) % 4) * 320, tileY = ((s - 1) / 4) * 100;
        expected.insert({(tileX + x) / 2, 11 + (tileY + y) / 4});
        if (s == 1 || s == 2 || s == 5 || s == 6) {
            screen.display[rowOffset(int16_t(tileY + y)) + (tileX + x) / 8] |= pixelMask[x % 8];
        } else {
            putTile(s, {{x, y}});
        }
    }
    showOverview();
    EXPECT_EQ(lit(), expected);
}

TEST_F(QuickViewTest, LowestTileRowInUseEndsTheOverview) {
    // Only the last slot: every row down to the bottom of the drawing is gone through.
    putTile(28, {{319, 99}});
    fillScreen(0);
    showOverview();
    EXPECT_EQ(lit(), (PixelSet{{639, 185}}));
}

TEST_F(QuickViewTest, AfterEnterTheScreenIsAsBefore) {
    putTile(8, {{1, 1}});
    toggleMenuBar();
    togglePanel();
    drawLine(10, 20, 500, 190);
    std::vector<uint8_t> before = shot();
    run(quickView, "x^M\r");  // only Enter or Esc ends it
    EXPECT_EQ(shot(), before);
    EXPECT_TRUE(view.menuBarOn && view.panelOn);
    EXPECT_TRUE(saved.pictureSaved);
}

TEST_F(QuickViewTest, APointerAwayFromTheCursorLetsTheKeysThrough) {
    screen.installMouse();
    mouse.mousePresent = detectMouse();
    toggleMenuBar();
    togglePanel();
    drawLine(10, 20, 500, 190);
    std::vector<uint8_t> before = shot();
    at(320, 100);
    setPointer(320, 100);
    screen.mouseTo(500, 150);  // the hand leaves the pointer there
    alarm(20);                 // a quick view deaf to the keyboard would never end
    run(quickView, "x\r");
    alarm(0);
    EXPECT_EQ(shot(), before);
    EXPECT_EQ(reader.cursorX, 320) << "the cursor is where it was";
    EXPECT_EQ(reader.cursorY, 100);
}

TEST_F(QuickViewTest, UserClipWindowDoesNotLimitTheOverview) {
    setClipRect(100, 50, 200, 120);
    bitmap.userClipOn = true;
    fillScreen(0xFF);
    showOverview();
    EXPECT_EQ(lit(), area(0, 11, 319, 60));
    fillScreen(0xFF);
    run(quickView, "\x1b");
    EXPECT_EQ(setPixelCount(), 640 * 200);
}

TEST_F(QuickViewTest, WithoutRoomForTheUndoCopyNothingIsDrawn) {
    options.heapKB = 24;
    resetProgramState();
    toggleMenuBar();
    togglePanel();
    drawBox(50, 50, 150, 150);
    std::vector<uint8_t> before = shot();
    run(quickView, "x");  // the key answers "Out of memory"
    EXPECT_EQ(screen.beeps, 1);
    EXPECT_EQ(shot(), before);
    EXPECT_TRUE(view.menuBarOn && view.panelOn);
}

}  // namespace
}  // namespace kesto::test
