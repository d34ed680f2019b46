/*
 * Switches the menu bar, panel, grid, snap and user clip on and off and checks the screen, the
 * clip rectangle and the draw mode after each step. The bar takes rows 0 to 10 and the panel
 * columns 560 to 639, and each keeps what it covers so that hiding it brings back the same pixels.
 * The grid needs no such copy, since it is drawn inverted and drawing it again removes it. They
 * share the bitmap's clip rectangle and plot mode, so the order in which they are switched
 * matters, and several tests mix it on purpose.
 */
#include "drawing/overlays.h"

#include "input/command_key.h"
#include "screen/text.h"
#include "platform/heap.h"
#include "drawing/tiles.h"
#include "drawing/undo.h"
#include "drawing/user_clip.h"
#include "test_support.h"

namespace kesto::test {
namespace {

class OverlaysTest : public ProgramTest {
protected:
    // Full-width lines in every third row run beneath both the bar and the panel, so a wrongly
    // restored background shows.
    void scribble() {
        for (int y = 0; y < 200; y += 3) drawLine(0, int16_t(y), 639, int16_t(y));
    }
};

TEST_F(OverlaysTest, MenuBarAndPanelToggleBackToTheSameScreen) {
    scribble();
    auto before = shot();
    // The covered pixels are kept in heap blocks, so a block that is not given back would make
    // this figure smaller at the end.
    size_t freeBefore = largestFreeBlock();
    toggleMenuBar();
    EXPECT_EQ(bitmap.clipRect.yMin, 11);
    EXPECT_EQ(textAt(2, 1, 18), "[F2]Draw [F3]File ");
    togglePanel();
    EXPECT_EQ(bitmap.clipRect.xMax, 559);
    EXPECT_EQ(textAt(72, 3, 3), "X =");
    EXPECT_EQ(textAt(72, 7, 7), "Replace");
    EXPECT_EQ(textAt(74, 21, 2), " 1");
    EXPECT_EQ(textAt(75, 22, 1), "K");
    // The bar goes first although the panel was shown after it: neither may depend on being taken
    // off in reverse order.
    toggleMenuBar();
    EXPECT_EQ(bitmap.clipRect.yMin, 0);
    togglePanel();
    EXPECT_EQ(bitmap.clipRect.xMax, 639);
    EXPECT_EQ(shot(), before);
    EXPECT_EQ(largestFreeBlock(), freeBefore);
}

TEST_F(OverlaysTest, PanelSeparatorsLeaveTheLastByteColumn) {
    togglePanel();
    // The panel starts at byte column 70. Its separators fill nine bytes, x 560 to 631, and byte
    // column 79, x 632 to 639, stays blank.
    for (int y : {72, 105, 157}) {
        for (int x = 560; x <= 631; ++x) EXPECT_TRUE(pixel(x, y)) << x << "," << y;
        for (int x = 632; x <= 639; ++x) EXPECT_FALSE(pixel(x, y)) << x << "," << y;
    }
    // The preview of the solid pattern, and the window marker of window 1.
    EXPECT_TRUE(pixel(561, 73) && pixel(630, 104));
    EXPECT_TRUE(pixel(631, 80));  // the frame
    EXPECT_FALSE(pixel(632, 80));
    // The marker is an outline: its corners and right edge are set, while a point in its middle is
    // clear.
    EXPECT_TRUE(pixel(560, 106) && pixel(599, 116) && pixel(599, 110));
    EXPECT_FALSE(pixel(580, 110));
}

TEST_F(OverlaysTest, UserClipKeepsItsEdgesButShowingThePanelSetsXMax) {
    toggleMenuBar();
    togglePanel();
    reader.cursorX = 100, reader.cursorY = 50;
    // The window starts at the cursor, and the two ^M carry its right edge from 100 to 116.
    type("^M^M^P\r");
    toggleUserClip();
    EXPECT_EQ(bitmap.clipRect.xMax, 116);
    // Hiding the panel would otherwise give xMax back as 639; with a user clip on, the window's
    // own edge has to survive.
    togglePanel();
    EXPECT_EQ(bitmap.clipRect.xMax, 116);
    toggleMenuBar();
    EXPECT_EQ(bitmap.clipRect.yMin, 50);
    togglePanel();
    EXPECT_EQ(bitmap.clipRect.xMax, 116) << "a window left of the panel keeps its edge";
    // A window made with the panel off and reaching under it ends at the panel's edge,
    // and the cursor left there comes onto the drawing area.
    togglePanel();
    // This switches the first window off, so that the next toggle makes a new one.
    toggleUserClip();
    reader.cursorX = 500, reader.cursorY = 60;
    // The number sets how far the move goes: 500 + 100 = 600, which can be reached because the
    // panel is off.
    type("100^M\r");
    toggleUserClip();
    EXPECT_EQ(bitmap.clipRect.xMax, 600);
    EXPECT_EQ(reader.cursorX, 600);
    togglePanel();
    EXPECT_EQ(bitmap.clipRect.xMax, 559);
    EXPECT_EQ(reader.cursorX, 559);
}

TEST_F(OverlaysTest, GridDotsAtDrawingMultiplesAndRemovedExactly) {
    // Dots stand at multiples of the step in drawing coordinates, not screen coordinates, so the
    // first one on the screen depends on where the window starts. A multiple that falls on screen
    // column or row 0 gets no dot.
    struct Case {
        int window, step, firstX, firstY;
    } cases[] = {
        {1, 8, 8, 8},
        {2, 8, 8, 8},    // 8 - (320 mod 8)
        {2, 12, 4, 12},  // 12 - (320 mod 12)
        {5, 12, 12, 8},  // window 5 starts at y 100: 12 - (100 mod 12)
        {1, 5, 8, 8},    // a step below 8 draws at 8
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window * 100 + c.step);
        screen.setVideoMode(VideoMode::Graphics);
        view.windowNumber = int16_t(c.window);
        reader.gridStep = int16_t(c.step);
        toggleGrid();
        // 128 is the inverting mode, which stays in force for as long as the dots are shown.
        EXPECT_EQ(bitmap.plotMode, 128);
        int g = c.step < 8 ? 8 : c.step;
        EXPECT_TRUE(pixel(c.firstX, c.firstY));
        EXPECT_TRUE(pixel(c.firstX + g, c.firstY + g));
        EXPECT_FALSE(pixel(c.firstX - 1, c.firstY));
        EXPECT_FALSE(pixel(0, 0));
        reader.gridStep = 20;  // hiding uses the spacing it was drawn with
        toggleGrid();
        EXPECT_EQ(setPixelCount(), 0);
        EXPECT_EQ(bitmap.plotMode, 0) << "hiding the grid puts back the mode in force";
    }
}

// While the dots are shown the drawing inverts, so that hiding them leaves exactly the
// drawing; once they are hidden the mode chosen before is back.
TEST_F(OverlaysTest, GridHiddenPutsBackTheDrawModeInForce) {
    struct Case {
        const char* name;
        uint16_t mode;
        bool overlay;
    } cases[] = {{"Replace", 0, false}, {"Overlay", 0, true}, {"Transparent", 128, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetProgramState();
        screen.setVideoMode(VideoMode::Graphics);
        bitmap.plotMode = c.mode;
        bitmap.overlayOn = c.overlay;
        toggleGrid();
        EXPECT_EQ(bitmap.plotMode, 128);
        // Follow the dot at (8, 16): showing the grid sets it, the line inverts it to clear, and
        // hiding the grid inverts it to set again. A line pixel between the dots is set once and
        // left alone. Both end up as part of a solid line.
        drawLine(0, 16, 639, 16);  // over a row of dots (spacing 8)
        toggleGrid();
        EXPECT_EQ(bitmap.plotMode, c.mode);
        EXPECT_EQ(bitmap.overlayOn, c.overlay);
        PixelSet line;
        for (int x = 0; x < 640; ++x) line.insert({x, 16});
        // Comparing the whole set of lit pixels also proves that no dot is left in another row.
        EXPECT_EQ(lit(), line);
    }
}

TEST_F(OverlaysTest, GridWithTheOverlaysOnLeavesThemIntact) {
    toggleMenuBar();
    togglePanel();
    auto before = shot();
    toggleGrid();
    // Row 8 is under the menu bar, so the first row of dots to be seen is 16.
    EXPECT_TRUE(pixel(8, 16));
    EXPECT_FALSE(pixel(568, 16 + 8 * 5));  // no dots under the panel
    EXPECT_EQ(textAt(72, 7, 7), "Transp.");
    toggleGrid();
    // The mode word on the panel is part of the picture, so it must read as it did at the start
    // before the two shots can be equal.
    bitmap.plotMode = 0;
    showModeWord();
    EXPECT_EQ(shot(), before);
}

TEST_F(OverlaysTest, SnapMovesTheCursorOntoTheGrid) {
    togglePanel();
    reader.cursorX = 100, reader.cursorY = 100;
    toggleSnap();
    // 100 lies midway between 96 and 104 at the spacing of 8, and a half goes up.
    EXPECT_EQ(reader.cursorX, 104);
    EXPECT_EQ(reader.cursorY, 104);
    EXPECT_EQ(textAt(72, 9, 4), "sNap");
    EXPECT_EQ(keys.currentKey.code, ' ');
    toggleSnap();
    EXPECT_EQ(textAt(72, 9, 4), "    ");
}

TEST_F(OverlaysTest, EveryToggleDropsTheUndoCopy) {
    void (*toggles[])() = {toggleMenuBar, togglePanel, toggleGrid};
    for (auto toggle : toggles) {
        // The copy stands in the tile slots of the window on show, which for window 1 begin at
        // slot 1. It was taken with the overlays as they were, so it must not outlive a change to
        // them.
        takeUndoCopy();
        ASSERT_NE(drawing.tiles[1], nullptr);
        toggle();
        EXPECT_EQ(drawing.tiles[1], nullptr);
    }
}

TEST_F(OverlaysTest, RemoveAndRestoreTakeOffAndPutBackWhatWasShown) {
    scribble();
    toggleMenuBar();
    // The panel is left off, so that the restore has to remember which overlays were on instead of
    // showing all three.
    toggleGrid();
    auto before = shot();
    removeOverlays();
    EXPECT_FALSE(view.menuBarOn || view.gridOn || view.panelOn);
    restoreOverlays();
    EXPECT_TRUE(view.menuBarOn && view.gridOn && !view.panelOn);
    EXPECT_EQ(shot(), before);
}

TEST_F(OverlaysTest, PanelFollowsTheFreeMemory) {
    togglePanel();
    // Taking a large block changes the largest free one, and the read-out follows when
    // showFreeMemory is called. The number is right-aligned in three places, so 95 would read as a
    // blank, 95 and K.
    uint8_t* block = heapAlloc(100 * 1024);
    showFreeMemory();
    EXPECT_EQ(textAt(72, 22, 4), rightAligned(int(largestFreeBlock() / 1024), 3) + "K");
    heapRelease(block, 100 * 1024);
    showFreeMemory();
    EXPECT_EQ(textAt(72, 22, 4), rightAligned(int(largestFreeBlock() / 1024), 3) + "K");
}

}  // namespace
}  // namespace kesto::test
