/*
 * Drives the command key reader with scripted keys and checks what it leaves behind. A script is
 * queued with type(), the reader consumes it until a key comes that it does not take itself, and
 * the tests then look at the shared state: cursor and step in reader, the returned key in keys,
 * and the pixels on the display. The expected numbers start from the cursor at (320, 100) and a
 * step of 8. That state lives on between reads of one test, so a second read goes on from where
 * the first one ended.
 */
#include "input/command_key.h"

#include "drawing/overlays.h"
#include "drawing/tiles.h"
#include "test_support.h"

namespace kesto::test {
namespace {

class CommandKeyTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // The corners are inclusive, and the clamped results below (0, 11, 559, 199) come straight
        // from them.
        bitmap.clipRect = {0, 11, 559, 199};
    }
    // The script must end in a key that the reader hands back, such as x or Enter. Otherwise the
    // reader waits for more and ScriptEnded is thrown.
    void readWith(const std::string& keys) {
        type(keys);
        readCommandKey();
    }
};

// The second Right has no count and still moves by 20, from 340 to 360, so a count replaces the
// step for good.
TEST_F(CommandKeyTest, TypedCountBecomesTheStep) {
    readWith("20^Mx");
    EXPECT_EQ(reader.cursorX, 340);
    EXPECT_EQ(reader.gridStep, 20);
    EXPECT_TRUE(isPlainKey('x'));
    readWith("^Mx");
    EXPECT_EQ(reader.cursorX, 360);
}

TEST_F(CommandKeyTest, ACountThatWrapsToZeroOrBelowIsNoCount) {
    struct Case {
        const char* count;
        int step, x;
    } cases[] = {
        {"40000", 8, 328},    // wraps to -25536
        {"32768", 8, 328},    // wraps to -32768
        {"65536", 8, 328},    // wraps to 0
        {"65545", 9, 329},    // wraps to 9
        {"32767", 32767, 559},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        // The cases share one reader, so the step taken over by one case would otherwise carry
        // into the next.
        reader.cursorX = 320, reader.gridStep = 8;
        readWith(std::string(c.count) + "^Mx");
        EXPECT_EQ(reader.gridStep, c.step);
        EXPECT_EQ(reader.cursorX, c.x);
    }
}

TEST_F(CommandKeyTest, StepKeysMoveInTheirDirections) {
    struct Case {
        const char* keys;
        int dx, dy;
    } cases[] = {
        {"^H", 0, -8}, {"^P", 0, 8}, {"^K", -8, 0}, {"^M", 8, 0},
        {"^G", -8, -8}, {"^I", 8, -8}, {"^O", -8, 8}, {"^Q", 8, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        reader.cursorX = 320, reader.cursorY = 100;
        readWith(std::string(c.keys) + "\r");
        EXPECT_EQ(reader.cursorX, 320 + c.dx);
        EXPECT_EQ(reader.cursorY, 100 + c.dy);
    }
}

// Suspend leaves the stored step alone: two Rights go from 320 to 322 while gridStep stays 8. The
// count 5 ends suspend and becomes the step, hence 327.
TEST_F(CommandKeyTest, SuspendStepsOnePixelUntilACountIsTyped) {
    readWith("s^M^M\r");
    EXPECT_TRUE(reader.suspendOn);
    EXPECT_EQ(reader.cursorX, 322);
    EXPECT_EQ(reader.gridStep, 8);
    readWith("5^M\r");
    EXPECT_FALSE(reader.suspendOn);
    EXPECT_EQ(reader.cursorX, 327);
    EXPECT_EQ(reader.gridStep, 5);
}

// Each key changes the step by one, 8 to 10 here. The second script holds more minus keys than the
// eight that lead from 10 to 2, so the extra ones must have no effect.
TEST_F(CommandKeyTest, PlusMinusAndTheirFloor) {
    readWith("++\r");
    EXPECT_EQ(reader.gridStep, 10);
    readWith("---------------\r");
    EXPECT_EQ(reader.gridStep, 2);
}

// A step that would cross the edge ends on it: 3 - 8 gives 0, and 555 + 8 gives 559.
TEST_F(CommandKeyTest, CursorStaysInsideTheClipRectangle) {
    reader.cursorX = 3, reader.cursorY = 14;
    readWith("^K^H^G\r");
    EXPECT_EQ(reader.cursorX, 0);
    EXPECT_EQ(reader.cursorY, 11);
    reader.cursorX = 555, reader.cursorY = 195;
    readWith("^Q^Q\r");
    EXPECT_EQ(reader.cursorX, 559);
    EXPECT_EQ(reader.cursorY, 199);
}

// The cursor moves between and after the style changes, so each shape must be erased as it was
// drawn. Erasing in the new style would leave pixels behind.
TEST_F(CommandKeyTest, CursorStyleKeyReturnsNothingAndTheCursorLeavesNoTrace) {
    readWith("k^Mk^Kx");
    EXPECT_EQ(reader.cursorStyle, smallCross);
    EXPECT_TRUE(isPlainKey('x'));
    EXPECT_EQ(setPixelCount(), 0);
}

// Macro playback does hand this key out, so it is the command key reader that has to drop it and
// read on.
TEST_F(CommandKeyTest, GraveAccentIsNeverReturned) {
    readWith("``x");
    EXPECT_TRUE(isPlainKey('x'));
}

TEST_F(CommandKeyTest, MenuKeysAreHandedStraightBack) {
    // The key is put in place instead of typed, because the reader must look at the current key
    // before it asks for another.
    keys.currentKey = {key::f3, true};
    type("x");
    readCommandKey();
    EXPECT_TRUE(isExtendedKey(key::f3));
    EXPECT_EQ(screen.scriptKeys.size(), 1u);  // nothing was read
}

// The box is redrawn as the cursor moves, so the last one has to be taken off before returning,
// with the figure and the plot mode reset as well.
TEST_F(CommandKeyTest, RubberBoxIsErasedOnReturn) {
    type("^M^M^M^M^M\r");
    EXPECT_TRUE(readSecondPoint(boxFromAnchor));
    EXPECT_EQ(reader.cursorX, 360);
    EXPECT_TRUE(isPlainKey(key::enter));
    EXPECT_EQ(reader.figure, nullptr);
    EXPECT_EQ(setPixelCount(), 0);
    EXPECT_EQ(bitmap.plotMode, 0);
}

// The cursor is the box's upper left corner, so its limits are the clip edges less the box size:
// 559 - 50 = 509 and 199 - 20 = 179.
TEST_F(CommandKeyTest, FixedBoxIsClampedAtTheEdges) {
    reader.cursorX = 500, reader.cursorY = 170;
    type("^Q^Q\r");
    readFixedBox(50, 20);
    EXPECT_EQ(reader.cursorX, 509);
    EXPECT_EQ(reader.cursorY, 179);
    EXPECT_EQ(setPixelCount(), 0);
}

TEST_F(CommandKeyTest, PanelReadoutShowsPositionStepAndSuspend) {
    view.panelOn = true;
    readWith("20^Ms\r");
    EXPECT_EQ(textAt(72, 6, 7), "Suspend");
    EXPECT_EQ(textAt(76, 3, 3), "340");
    EXPECT_EQ(textAt(76, 4, 3), "100");
    EXPECT_EQ(textAt(76, 5, 3), " 20");
}

TEST_F(CommandKeyTest, StepReadoutStaysInItsThreeCells) {
    view.panelOn = true;
    // Look while the reader waits after a step of 1000, then after a step of 8.
    type("1000^M");
    // The script runs out after the move, and the exception leaves the display as it was while the
    // reader waited. The fourth cell must stay blank, so 1000 shows as 100.
    EXPECT_THROW(readCommandKey(), ScriptEnded);
    EXPECT_EQ(textAt(76, 5, 4), "100 ");
    readWith("8^M\r");
    EXPECT_EQ(textAt(76, 5, 4), "  8 ");
}

TEST_F(CommandKeyTest, SnapIgnoresCountsAndKeepsTheGrid) {
    view.snapOn = true;
    reader.cursorX = 104, reader.cursorY = 104;
    readWith("20^M\r");
    EXPECT_EQ(reader.cursorX, 112);
    EXPECT_EQ(reader.gridStep, 8);
}

// In window 2 the grid is counted in drawing coordinates: 320 + 100 = 420 is 35 steps of 12, so x
// ends at 100. For the last case 560 and 200 would lie outside the clip rectangle.
TEST_F(CommandKeyTest, SnapToGridMovesToTheNextMultiple) {
    struct Case {
        int window, step, x, y, ex, ey;
    } cases[] = {
        {1, 8, 100, 100, 104, 104},
        {1, 8, 104, 104, 112, 112},   // already on the grid: one step on
        {2, 12, 100, 50, 100, 60},    // window 2 starts at 320 in the drawing: 320 mod 12 = 8
        {1, 8, 556, 196, 552, 192},   // beyond the clip edge: one step back
    };
    for (const auto& c : cases) {
        view.windowNumber = int16_t(c.window);
        reader.gridStep = int16_t(c.step);
        reader.cursorX = int16_t(c.x), reader.cursorY = int16_t(c.y);
        snapToGrid();
        EXPECT_EQ(reader.cursorX, c.ex) << c.window << " " << c.x;
        EXPECT_EQ(reader.cursorY, c.ey) << c.window << " " << c.y;
    }
}

TEST_F(CommandKeyTest, AStepLargerThanTheAreaNeverTakesTheCursorOffIt) {
    // Snap in window 5 with step 415 would put the cursor at y -100; a clip window picked
    // there would then let the cursor be drawn outside display memory.
    view.windowNumber = 5;
    readWith("415\r");
    toggleSnap();
    EXPECT_TRUE(insideClipX(reader.cursorX) && insideClipY(reader.cursorY)) << reader.cursorX << "," << reader.cursorY;
    readWith("^H^K^P\r");
    EXPECT_TRUE(insideClipX(reader.cursorX) && insideClipY(reader.cursorY)) << reader.cursorX << "," << reader.cursorY;
    // A rectangle larger than the display is cut to its 640 by 200 pixels.
    setClipRect(-300, -100, 900, 400);
    EXPECT_EQ(bitmap.clipRect.xMin, 0);
    EXPECT_EQ(bitmap.clipRect.yMin, 0);
    EXPECT_EQ(bitmap.clipRect.xMax, 639);
    EXPECT_EQ(bitmap.clipRect.yMax, 199);
}

// The x ends each count. The value is kept in 16 bits, so 65537 comes out as 1.
TEST_F(CommandKeyTest, ReadCountWrapsAndTakesExtendedDigits) {
    int16_t n;
    type("007x");
    readCount(n);
    EXPECT_EQ(n, 7);
    type("^5x");  // an extended key with code 35h counts as the digit 5
    readCount(n);
    EXPECT_EQ(n, 5);
    type("65537x");
    readCount(n);
    EXPECT_EQ(n, 1);
}

// Drawing inverts pixels, so the point where both lines meet is switched back off, and a second
// toggle removes the whole cross.
TEST_F(CommandKeyTest, FullCrossHairSpansTheClipRectangle) {
    reader.cursorStyle = fullCrossHair;
    toggleCursor();
    EXPECT_TRUE(pixel(0, 100));
    EXPECT_TRUE(pixel(559, 100));
    EXPECT_FALSE(pixel(560, 100));
    EXPECT_TRUE(pixel(320, 11));
    EXPECT_FALSE(pixel(320, 100));  // the crossing is drawn twice
    toggleCursor();
    EXPECT_EQ(setPixelCount(), 0);
}

}  // namespace
}  // namespace kesto::test
