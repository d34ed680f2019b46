// Erase: the eraser block clears where the cursor takes it, its outline leaves nothing.
#include "tools/eraser.h"

#include "drawing/saved_flags.h"
#include "input/command_key.h"
#include "drawing/overlays.h"
#include "drawing/undo.h"
#include "tools/hand_tool_test.h"

namespace kesto::test {
namespace {

class EraserTest : public HandToolTest {
protected:
    // On a full screen: the pixels the eraser cleared.
    PixelSet erase(int16_t x, int16_t y, const std::string& keys, int16_t step = 8) {
        fillScreen(0xFF);
        at(x, y);
        reader.gridStep = step;
        run(eraseTool, keys);
        return cleared();
    }
};

TEST_F(EraserTest, ClearsGridStepColumnsAndHalfAsManyRowsAtEachNewPosition) {
    struct Case {
        const char* name;
        const char* keys;
        PixelSet expected;
    } cases[] = {
        {"nothing at the start", "\x1b", {}},
        {"one move right", "^M\x1b", area(108, 100, 115, 103)},
        {"two moves", "^M^P\r", area(108, 100, 115, 103) + area(108, 108, 115, 111)},
        // The width stays the step the tool began with; the height follows the step.
        {"+ + between two moves", "^M++^M\x1b", area(108, 100, 115, 103) + area(118, 100, 125, 104)},
        {"16 Right", "16^M\x1b", area(116, 100, 123, 107)},
        {"a move, then 16 Right", "^M16^M\x1b", area(108, 100, 115, 103) + area(124, 100, 131, 107)},
        {"- then a move", "-^P\x1b", area(100, 107, 107, 109)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(erase(100, 100, c.keys), c.expected);
    }
}

TEST_F(EraserTest, EachDrawModeAndItsRestore) {
    struct Case {
        const char* name;
        uint16_t mode;
        bool overlay;
        PixelSet expected;
    } cases[] = {
        {"Replace clears", 0, false, area(108, 100, 115, 103)},
        {"Transparent clears too", 128, false, area(108, 100, 115, 103)},
        {"Overlay changes nothing", 0, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bitmap.plotMode = c.mode;
        bitmap.overlayOn = c.overlay;
        EXPECT_EQ(erase(100, 100, "^M\r"), c.expected);
        EXPECT_EQ(bitmap.plotMode, c.mode);
        EXPECT_EQ(reader.figure, nullptr);
    }
}

TEST_F(EraserTest, BlockAndCursorStayInsideTheDrawingArea) {
    struct Case {
        const char* name;
        int16_t x, y, step;
        const char* keys;
        PixelSet expected;
        int cursorX, cursorY;
    } cases[] = {
        {"pulled back from the right edge", 550, 100, 8, "^M\r", area(551, 100, 558, 103), 551, 100},
        {"pulled back from the bottom", 100, 197, 8, "^P\r", area(100, 195, 107, 198), 100, 195},
        // Pulled back by the whole step the cursor would land in the menu bar.
        {"step 400", 100, 100, 400, "^M\r", area(159, 11, 558, 198), 159, 11},
        {"400 typed: 8 wide, 200 high", 100, 100, 8, "400^K\r", area(0, 11, 7, 198), 0, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bitmap.clipRect = {0, 11, 559, 199};  // below the menu bar, left of the status panel
        EXPECT_EQ(erase(c.x, c.y, c.keys, c.step), c.expected);
        EXPECT_EQ(reader.cursorX, c.cursorX);
        EXPECT_EQ(reader.cursorY, c.cursorY);
    }
}

TEST_F(EraserTest, OutlineAtTheStartStaysOutOfTheStatusPanel) {
    // A step wider than the area, next to the panel's read-out: the outline must not run
    // under the read-out, which is rewritten while the outline is up.
    togglePanel();
    auto atTheStart = [&](void (*command)()) {
        takeUndoCopy();  // the same free memory on the panel in both runs
        at(500, 20);
        reader.gridStep = 200;
        run(command, "\x1b");
        return shot();
    };
    std::vector<uint8_t> readerAlone = atTheStart(readCommandKey);
    EXPECT_EQ(atTheStart(eraseTool), readerAlone);
    EXPECT_FALSE(saved.pictureSaved);
}

}  // namespace
}  // namespace kesto::test
