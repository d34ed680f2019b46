/*
 * Moves a window over a drawing larger than the screen and checks what is stored, shown, erased
 * and undone on the way. The drawing is four tiles wide and seven high, numbered row by row from
 * 1; a tile covers 320 x 100 pixels, and window n shows tiles n, n + 1, n + 4 and n + 5. Tiles on
 * show live on the screen and not in drawing.tiles, so a move stores those that leave and loads
 * those that arrive. The free slots of the window on show hold the undo copy, which a move
 * therefore drops.
 */
#include "drawing/tiles.h"

#include "input/command_key.h"
#include "platform/heap.h"
#include "drawing/overlays.h"
#include "drawing/undo.h"
#include "drawing/config.h"
#include "tools/quick_view.h"
#include "test_support.h"

namespace kesto::test {
namespace {

void quickViewCommand() { quickView(); }
// Combined moves such as this one are plain functions without arguments because the case tables
// hold pointers of that kind.
void windowRightAndBack() {
    windowRight();
    windowLeft();
}
void panelTwice() {
    togglePanel();
    togglePanel();
}

class TilesTest : public ProgramTest {
protected:
    // With both overlays up the drawing area is x 0 to 559 and y 11 to 199, the limits that the
    // pixel loops and clip checks below rely on.
    void SetUp() override {
        ProgramTest::SetUp();
        toggleMenuBar();
        togglePanel();
    }
    // Counts the filled slots from 1 to tileCount. An undo copy is counted too, as it uses the
    // same slots.
    int liveTiles() const {
        int n = 0;
        for (int t = 1; t <= tileCount; ++t) n += drawing.tiles[t] != nullptr;
        return n;
    }
};

// Windows are numbered like their top left tiles, so a step down adds 4. The last column is 3 and
// the last row starts at 21, because a window needs a second tile to its right and another below.
TEST_F(TilesTest, MovesStopAtTheEdgesWithABeep) {
    struct Case {
        int from;
        void (*move)();
        int to;  // 0: refused
    } cases[] = {
        {1, windowRight, 2}, {2, windowRight, 3}, {3, windowRight, 0},
        {1, windowLeft, 0},  {2, windowLeft, 1},  {1, windowUp, 0},
        {5, windowUp, 1},    {17, windowDown, 21}, {21, windowDown, 0},
        {19, windowDown, 23},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from * 100 + c.to);
        // Sets just the number, without loading that window's tiles; the number and the beep are
        // all that is checked here.
        view.windowNumber = int16_t(c.from);
        int beeps = screen.beeps;
        c.move();
        EXPECT_EQ(view.windowNumber, c.to ? c.to : c.from);
        EXPECT_EQ(screen.beeps - beeps, c.to ? 0 : 1);
        EXPECT_TRUE(view.menuBarOn && view.panelOn);
    }
}

TEST_F(TilesTest, ALineAcrossWindowOneSeenFromWindowTwo) {
    drawLine(100, 150, 500, 150);
    windowRight();
    EXPECT_EQ(view.windowNumber, 2);
    EXPECT_EQ(textAt(74, 21, 2), " 2");
    // Drawing x 320..500 now shows at screen x 0..180; x 100..319 lies in window 1's left tiles.
    for (int x = 0; x <= 180; ++x) EXPECT_TRUE(pixel(x, 150)) << x;
    EXPECT_FALSE(pixel(181, 150));
    // Tiles 1 and 5 are stored, the first although nothing was drawn in it. Tiles 2 and 6 belong
    // to both windows and are now on the screen.
    EXPECT_EQ(liveTiles(), 2);  // window 1's left quarters, not shown now
    windowLeft();
    for (int x = 100; x <= 500; ++x) EXPECT_TRUE(pixel(x, 150)) << x;
    EXPECT_FALSE(pixel(99, 150));
}

TEST_F(TilesTest, NeverStoredTilesShowBlank) {
    drawBox(20, 20, 540, 190);
    // Going there directly skips the storing of window 1, so loadWindow meets four empty slots and
    // has to clear the box off the screen.
    view.windowNumber = 6;
    loadWindow();
    for (int y = 11; y < 200; ++y)
        for (int x = 0; x < 560; ++x) ASSERT_FALSE(pixel(x, y)) << x << "," << y;
}

// A tile in the last column or row cannot be the top left of a window, so the window moves back to
// take it in: tile 4 gives window 3, tile 25 gives 21 and tile 28 gives 23. Zero, 29 and an empty
// answer are refused with a beep, and the window stays.
TEST_F(TilesTest, MoveToMapsTileNumbersToWindows) {
    struct Case {
        const char* keys;
        int window;
        bool beeps;
    } cases[] = {
        {"^S28\r", 23, false}, {"^S4\r", 3, false}, {"^S25\r", 21, false},
        {"^S0\r", 1, true},    {"^S29\r", 1, true}, {"^S\r", 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        view.windowNumber = 1;
        int beeps = screen.beeps;
        type(c.keys);
        moveToWindow();
        EXPECT_EQ(view.windowNumber, c.window);
        EXPECT_EQ(screen.beeps > beeps, c.beeps);
        // The popup has to be closed and its block released after a refusal as well as after a
        // move.
        EXPECT_EQ(blocks.popupSlot, nullptr);
    }
}

TEST_F(TilesTest, EscAtMoveToKeepsTheWindowAndItsUndoCopy) {
    for (const char* keys : {"\x1b", "3\x1b\x1b"}) {
        SCOPED_TRACE(keys);
        // A move that goes through drops this copy; one that is given up has to leave it usable.
        takeUndoCopy();
        drawBox(100, 50, 200, 90);
        int beeps = screen.beeps;
        type(keys);
        moveToWindow();
        EXPECT_EQ(view.windowNumber, 1);
        EXPECT_EQ(screen.beeps, beeps);
        EXPECT_EQ(blocks.popupSlot, nullptr);
        undo();  // the box was the last change, and U still takes it away
        EXPECT_FALSE(pixel(100, 50));
    }
}

TEST_F(TilesTest, BookmarksAcrossWindows) {
    view.windowNumber = 6;
    reader.cursorX = 100, reader.cursorY = 50;
    keys.currentKey = {0x56, true};  // Shift-F3
    storeBookmark();
    // Moves away first, so that the window and the cursor found later must come from the bookmark.
    view.windowNumber = 1;
    reader.cursorX = reader.cursorY = 0;
    keys.currentKey = {0x6A, true};  // Alt-F3
    gotoBookmark();
    EXPECT_EQ(view.windowNumber, 6);
    EXPECT_EQ(reader.cursorX, 100);
    EXPECT_EQ(reader.cursorY, 50);
    // A bookmark that was not stored leads to window 1 and the middle of the screen, (320, 100).
    keys.currentKey = {0x6C, true};  // Alt-F5, never stored
    gotoBookmark();
    EXPECT_EQ(view.windowNumber, 1);
    EXPECT_EQ(reader.cursorX, 320);
    EXPECT_EQ(reader.cursorY, 100);
}

TEST_F(TilesTest, HomeAndColour) {
    homeCursor();
    // Half the clip rectangle's size, without adding its start: 559 / 2 is 279 and (199 - 11) / 2
    // is 94.
    EXPECT_EQ(reader.cursorX, 279);
    EXPECT_EQ(reader.cursorY, 94);
    int colours[4];
    for (int& c : colours) {
        nextColor();
        c = config.screenColor;
    }
    // The colour starts at 14, goes to 15 and then wraps to 1, leaving out 0.
    EXPECT_EQ(colours[0], 15);
    EXPECT_EQ(colours[1], 1);
    EXPECT_EQ(colours[3], 3);
    EXPECT_EQ(screen.pixelColor, 3);
}

// H keeps half the clip rectangle's size where that point lies in it, else it goes to the
// middle of the rectangle; a bookmark outside the clip rectangle comes to its nearest point.
TEST_F(TilesTest, HomeAndBookmarksKeepTheCursorInTheClipRectangle) {
    // Half the size is (150, 50) in the second case, left of the window, so the middle (350, 100)
    // is taken. In the third it is (150, 40), which counts as inside because the edges belong to
    // the rectangle. In the last it is (25, 5), which gives way to (425, 125).
    struct Case {
        const char* name;
        ClipRect clip;
        int homeX, homeY;
    } cases[] = {
        {"the drawing area", {0, 11, 559, 199}, 279, 94},
        {"a window with the point left of it", {200, 50, 500, 150}, 350, 100},
        {"a window round the point", {100, 40, 400, 120}, 150, 40},
        {"a window right of it", {400, 120, 450, 130}, 425, 125},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setClipRect(c.clip.xMin, c.clip.yMin, c.clip.xMax, c.clip.yMax);
        bitmap.userClipOn = true;
        homeCursor();
        EXPECT_EQ(reader.cursorX, c.homeX);
        EXPECT_EQ(reader.cursorY, c.homeY);
    }
    // Stored with the panel off at (600, 5), gone to in the clip window (400..450, 120..130).
    reader.cursorX = 600, reader.cursorY = 5;
    keys.currentKey = {key::shiftF1 + 2, true};
    storeBookmark();
    keys.currentKey = {key::altF1 + 2, true};
    gotoBookmark();
    // Each coordinate is brought in by itself: 600 goes down to the right edge and 5 goes up to
    // the top edge.
    EXPECT_EQ(reader.cursorX, 450);
    EXPECT_EQ(reader.cursorY, 120);
}

// F9 in a clip window whose edges cut bytes clears exactly the window.
TEST_F(TilesTest, EraseWindowClearsExactlyTheClipWindow) {
    fillScreen(0xFF);
    // Column 13 lies within the byte for 8 to 15 and column 301 within the byte for 296 to 303, so
    // those bytes are cleared in part: 8 to 12 and 302 to 303 must stay lit.
    setClipRect(13, 30, 301, 90);
    bitmap.userClipOn = true;
    bitmap.overlayOn = true;  // the erase clears in every draw mode
    type("y");
    eraseWindow();
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 560; ++x) {  // the panel's free memory read-out changes
            bool inside = x >= 13 && x <= 301 && y >= 30 && y <= 90;
            // Equal values mean a pixel still lit inside the window or one cleared outside it.
            if (pixel(x, y) == inside) ADD_FAILURE() << "(" << x << ", " << y << ")";
        }
    EXPECT_TRUE(bitmap.overlayOn);
}

// Quick view, a window move and Alt-P twice keep a clip window's right edge left of 559.
TEST_F(TilesTest, AClipWindowKeepsItsRightEdgeThroughOverlaysComingBack) {
    // These commands take the panel off and bring it back. Its return limits xMax to 559, and must
    // not widen a window that already ends further left.
    struct Case {
        const char* name;
        void (*command)();
        const char* keys;
    } cases[] = {
        {"quick view", quickViewCommand, "\r"},
        {"a window move", windowRightAndBack, ""},
        {"Alt-P twice", panelTwice, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setClipRect(100, 40, 300, 150);
        bitmap.userClipOn = true;
        reader.cursorX = 300, reader.cursorY = 150;
        type(c.keys);
        c.command();
        EXPECT_EQ(bitmap.clipRect.xMin, 100);
        EXPECT_EQ(bitmap.clipRect.xMax, 300);
        EXPECT_EQ(bitmap.clipRect.yMin, 40);
        EXPECT_EQ(bitmap.clipRect.yMax, 150);
    }
}

TEST_F(TilesTest, EraseWindowAndDrawing) {
    drawBox(10, 20, 300, 100);
    // An answer of n leaves the drawing as it is, which the check of the box's corner confirms
    // before the erase is tried again with y.
    type("n");
    eraseWindow();
    EXPECT_TRUE(pixel(10, 20));
    type("y");
    eraseWindow();
    EXPECT_FALSE(pixel(10, 20));
    EXPECT_EQ(textAt(2, 1, 8), "[F2]Draw");  // the overlays stay
    undo();
    EXPECT_TRUE(pixel(10, 20));

    drawLine(0, 150, 559, 150);
    windowRight();
    // Going right and back leaves window 2's right-hand tiles, 3 and 7, in store, so the erase has
    // something to release.
    windowLeft();
    ASSERT_GT(liveTiles(), 0);
    type("y");
    eraseDrawing();
    EXPECT_EQ(liveTiles(), 0);
    windowRight();
    EXPECT_FALSE(pixel(0, 150));
    // The erased line must stay away even when undo is called after the move.
    undo();
    EXPECT_FALSE(pixel(0, 150));
}

TEST_F(TilesTest, ShortOfMemoryTheWindowStaysAndNothingIsLost) {
    // The new heap takes the place of the one that held the overlay and tile blocks. The pointers
    // to those blocks are therefore cleared and not released, and the clip rectangle goes back to
    // its default along with them.
    heapInit(30 * 1024);
    drawing = {};
    view = {};
    view.menuBarOn = view.panelOn = false;
    overlays.menuBarBlock = overlays.panelBlock = nullptr;
    bitmap.clipRect = ClipRect{};
    drawLine(0, 50, 639, 50);
    type(" ");
    windowRight();
    EXPECT_EQ(view.windowNumber, 1);
    EXPECT_TRUE(pixel(0, 50) && pixel(639, 50));
    EXPECT_EQ(liveTiles(), 0);
    // The whole heap is one free block again, so whatever the failed move had taken was given
    // back.
    EXPECT_EQ(largestFreeBlock(), 30u * 1024);
}

TEST_F(TilesTest, UndoEdgeCases) {
    // Returns whether the corner of the box is still lit after undo: false means the undo worked,
    // true means that the step in between had dropped the copy.
    auto boxThenUndo = [&](void (*between)()) {
        takeUndoCopy();
        drawBox(50, 50, 100, 100);
        if (between) between();
        undo();
        return pixel(50, 50);
    };
    EXPECT_FALSE(boxThenUndo(nullptr));
    undo();  // a second U does nothing
    EXPECT_FALSE(pixel(50, 50));
    // Switching the mode gives an empty screen without the overlays, so their flags are cleared
    // and the block with the bar's background is released to match.
    screen.setVideoMode(VideoMode::Graphics);
    releaseBlock(overlays.menuBarBlock);  // the bar's screen went with the mode switch
    view.menuBarOn = view.panelOn = false;
    EXPECT_TRUE(boxThenUndo(toggleMenuBar));
    EXPECT_TRUE(boxThenUndo([] { windowRight(); windowLeft(); }));
    // Two commands, then U: only the second goes.
    takeUndoCopy();
    drawLine(10, 150, 200, 150);
    // Taking a new copy replaces the one before, so undo reaches back to here and the first line
    // stays.
    takeUndoCopy();
    drawLine(10, 160, 200, 160);
    undo();
    EXPECT_TRUE(pixel(100, 150));
    EXPECT_FALSE(pixel(100, 160));
}

TEST_F(TilesTest, ALongSessionLeavesOnlyTheTilesTheDrawingNeeds) {
    // Measured with the overlays already up, so their blocks do not count in the difference as
    // long as they are up again at the end.
    size_t freeAtStart = heapFreeTotal();
    // The uneven mix of moves wanders over the drawing and runs into its edges, so refused moves
    // are part of the session too.
    for (int i = 0; i < 40; ++i) {
        takeUndoCopy();
        drawLine(int16_t(i), 20, int16_t(i + 100), 180);
        if (i % 3 == 0) windowRight();
        if (i % 3 == 1) windowDown();
        if (i % 5 == 0) windowLeft();
        if (i % 7 == 0) windowUp();
    }
    // The undo copy uses the slots of the window on show, so it must go before the tiles are
    // counted.
    releaseUndoCopy();
    int live = liveTiles();
    // Every live tile is a 4010-byte block; nothing else was left behind.
    EXPECT_EQ(freeAtStart - heapFreeTotal(), size_t(live) * tileBytes);
    // The four tiles on show are held by the screen alone; a filled slot here would be a second,
    // outdated copy.
    for (int q = 0; q < 4; ++q) EXPECT_EQ(drawing.tiles[windowSlot(view.windowNumber, q)], nullptr);
}

}  // namespace
}  // namespace kesto::test
