#include "tools/zoom.h"

#include "drawing/saved_flags.h"
#include "input/command_key.h"
#include "platform/heap.h"
#include "drawing/overlays.h"
#include "screen/screen_block.h"
#include "drawing/undo.h"
#include "test_support.h"

namespace kesto::test {
namespace {

struct GeometryCase {
    const char* name;
    int16_t x, y;
    ClipRect area;
    int16_t panelLeft, panelTop, panelRight, panelBottom, d, e, windowColumn, startColumn, startRow;
};

// The drawing area with the menu bar and the status panel shown.
constexpr ClipRect shownArea{0, 11, 559, 199};

class ZoomGeometryTest : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(ZoomGeometryTest, PanelWindowAndStartCell) {
    const GeometryCase& c = GetParam();
    ZoomGeometry g = zoomGeometry(c.x, c.y, c.area);
    EXPECT_EQ(g.panelLeft, c.panelLeft);
    EXPECT_EQ(g.panelTop, c.panelTop);
    EXPECT_EQ(g.panelRight, c.panelRight);
    EXPECT_EQ(g.panelBottom, c.panelBottom);
    EXPECT_EQ(g.d, c.d);
    EXPECT_EQ(g.e, c.e);
    EXPECT_EQ(g.windowColumn, c.windowColumn);
    EXPECT_EQ(g.startColumn, c.startColumn);
    EXPECT_EQ(g.startRow, c.startRow);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ZoomGeometryTest,
    ::testing::Values(
        // Window x 56..135 and rows 40..59: e = 41 is odd, so 40.
        GeometryCase{"at_100_50", 100, 50, shownArea, 37, 110, 79, 198, 62, 40, 7, 44, 10},
        // e = 2 goes up to the top row 11, which is odd, and then down to 12.
        GeometryCase{"odd_top_row", 200, 11, shownArea, 37, 110, 79, 198, 162, 12, 20, 40, 0},
        // Within 40 pixels of the right edge the window ends at it: d = 559 - 78.
        GeometryCase{"near_the_right_edge", 540, 150, shownArea, 0, 16, 42, 98, 481, 140, 60, 60, 10},
        GeometryCase{"at_start_up", 320, 100, shownArea, 0, 16, 42, 98, 282, 90, 35, 40, 10},
        GeometryCase{"near_the_bottom", 300, 195, shownArea, 37, 16, 79, 98, 262, 180, 32, 44, 15},
        GeometryCase{"at_the_left_top_corner", 0, 11, shownArea, 37, 110, 79, 198, 0, 12, 0, 0, 0},
        // Clip windows smaller than the zoom window: it stays on the screen.
        GeometryCase{"small_clip_at_the_bottom", 320, 195, ClipRect{300, 190, 350, 199}, 0, 16, 42, 98,
                     300, 180, 37, 24, 15},
        GeometryCase{"small_clip_at_the_right", 630, 50, ClipRect{600, 40, 639, 60}, 0, 110, 42, 198,
                     560, 40, 70, 70, 10}),
    [](const auto& info) { return std::string(info.param.name); });

class ZoomTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        toggleMenuBar();
        togglePanel();
        takeUndoCopy();
    }
    void picture() {
        drawBox(250, 60, 400, 150);
        drawLine(250, 60, 400, 150);
        drawLine(300, 95, 330, 95);  // in the rows the panel and the window share
    }
    // The pixels left of the status panel, below the menu bar (the panel shows the free
    // memory, which the undo copy changes).
    static std::vector<uint8_t> drawingArea(const std::vector<uint8_t>& mem) {
        std::vector<uint8_t> area;
        for (int y = 11; y < 200; ++y)
            area.insert(area.end(), mem.begin() + rowOffset(int16_t(y)), mem.begin() + rowOffset(int16_t(y)) + 70);
        return area;
    }
    static void flip(std::vector<uint8_t>& mem, int x, int y) {
        mem[rowOffset(int16_t(y)) + x / 8] ^= uint8_t(0x80 >> (x % 8));
    }
};

TEST_F(ZoomTest, EditsInTheOverlapWithThePanelAreKept) {
    // At (320, 100) the panel (x 0..343, rows 16..98) covers rows 90..98 of the window
    // (x 280..359, rows 90..109).
    picture();
    auto original = shot();
    auto expected = original;
    // Ins at (320, 100); up three rows to (320, 97) and Ins; right to (330, 97)... (340, 95).
    type("^R^H^H^H^R^M^M^M^M^M^M^M^M^M^M^R^H^H^R\r");
    zoom();
    flip(expected, 320, 100);
    flip(expected, 320, 97);
    flip(expected, 330, 97);
    flip(expected, 330, 95);  // the line's pixel there, cleared
    EXPECT_EQ(shot(), expected);
    EXPECT_EQ(reader.cursorX, 330);
    EXPECT_EQ(reader.cursorY, 95);
    EXPECT_FALSE(saved.pictureSaved);
    EXPECT_EQ(blocks.popupSlot, nullptr);
    undo();  // back to the picture before the zoom
    EXPECT_EQ(drawingArea(shot()), drawingArea(original));
}

TEST_F(ZoomTest, ChangesShowOnThePictureAtOnce) {
    picture();
    reader.cursorX = 100, reader.cursorY = 50;  // panel at the bottom right, well away from the window
    type("^R^P^R^=");
    EXPECT_THROW(zoom(), ScriptEnded);
    // After Ins, Down, Ins and F3 (every pixel set) the window x 56..135, rows 40..59 is
    // all set on the screen, with the panel open.
    for (int y = 40; y <= 59; ++y)
        for (int x = 56; x <= 135; ++x) ASSERT_TRUE(pixel(x, y)) << x << "," << y;
    EXPECT_FALSE(pixel(55, 40));
    EXPECT_FALSE(pixel(136, 59));
    EXPECT_FALSE(pixel(56, 60));
    // The panel's frame is there: its top row from x 296 to 631.
    for (int x = 296; x < 632; ++x) ASSERT_TRUE(pixel(x, 110)) << x;
}

TEST_F(ZoomTest, LeavingPutsTheCursorOnTheLastCellInsideTheArea) {
    struct Case {
        const char* name;
        int16_t x, y;
        const char* keys;
        int16_t endX, endY;
    } cases[] = {
        {"Esc, no moves", 100, 50, "\x1b", 100, 50},
        {"moved", 100, 50, "^M^M^P\r", 102, 51},
        // The window's rows 12..31 start below the top row 11; the start cell is row 0.
        {"odd top row", 200, 11, "\r", 200, 12},
        // Up from row 12 is refused at grid row 0.
        {"odd top row, up", 200, 11, "^H\r", 200, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reader.cursorX = c.x, reader.cursorY = c.y;
        type(c.keys);
        zoom();
        EXPECT_EQ(reader.cursorX, c.endX);
        EXPECT_EQ(reader.cursorY, c.endY);
    }
}

TEST_F(ZoomTest, SmallClipWindowKeepsTheZoomWindowOnTheScreen) {
    struct Case {
        const char* name;
        ClipRect clip;
        int16_t x, y;
        const char* keys;
        int16_t editedX, editedY, endX, endY;
    } cases[] = {
        // The window is rows 180..199; the cell cursor goes up to its top row.
        {"at the bottom", {300, 190, 350, 199}, 320, 195,
         "^H^H^H^H^H^H^H^H^H^H^H^H^H^H^H^H^R\r", 320, 180, 320, 180},
        // The window is x 560..639; the drawing area after the editor ends at x 559.
        {"at the right", {600, 40, 639, 60}, 630, 50, "^R^M^M\r", 630, 50, 559, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        picture();
        setClipRect(c.clip.xMin, c.clip.yMin, c.clip.xMax, c.clip.yMax);
        bitmap.userClipOn = true;
        reader.cursorX = c.x, reader.cursorY = c.y;
        bool before = pixel(c.editedX, c.editedY);
        type(c.keys);
        zoom();
        EXPECT_NE(pixel(c.editedX, c.editedY), before);
        EXPECT_EQ(reader.cursorX, c.endX);
        EXPECT_EQ(reader.cursorY, c.endY);
        EXPECT_FALSE(bitmap.userClipOn);  // the editor has ended the clip window
    }
}

TEST_F(ZoomTest, NoRoomForThePanelMeansNoZoom) {
    // A fresh program with 800 bytes free: room for a message box, not for the panel.
    options.heapKB = 2;
    resetProgramState();
    ASSERT_NE(holdHeap(1248), nullptr);
    picture();
    auto before = shot();
    // The answers to "Out of memory", for the undo copy and for the panel; Ins and Enter
    // stay unread.
    type("  ^R\r");
    zoom();
    EXPECT_EQ(shot(), before);
    EXPECT_EQ(screen.scriptKeys.size(), 3u);
    EXPECT_EQ(blocks.popupSlot, nullptr);
}

}  // namespace
}  // namespace kesto::test
