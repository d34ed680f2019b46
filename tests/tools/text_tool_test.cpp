// The text command: typing into the character cells from the cell of the cursor.
#include "tools/text_tool.h"

#include <bit>

#include "drawing/saved_flags.h"
#include "input/command_key.h"
#include "platform/font8x8.h"
#include "drawing/overlays.h"
#include "drawing/tiles.h"
#include "drawing/undo.h"
#include "tools/hand_tool_test.h"

namespace kesto::test {
namespace {

// Drives the text command with scripted keys and checks what it leaves on the screen. A test
// places the cursor, queues keys, lets textTool read them, then reads cells back as text and
// checks the remaining pixels by count, position or screen shot. Screen and bitmap state carry
// over between the cases of a loop, so each case fills the screen again first.
class TextToolTest : public HandToolTest {};

// Columns and rows count from 1 in steps of 8 pixels: x 323, y 101 is column 323 / 8 + 1 = 41, row
// 101 / 8 + 1 = 13.
struct Cells {
    int column, row;
    std::string text;
};

TEST_F(TextToolTest, TextGoesIntoTheCellsFromTheCursorsCell) {
    struct Case {
        const char* name;
        // Bounds are inclusive. With xMax 559, column 70 (x 552..559) holds xMax, so text from
        // column 68 wraps after two letters.
        ClipRect clip;
        int16_t x, y;
        const char* keys;
        // A trailing space is checked too: "C " shows that Del blanked the B as well.
        std::vector<Cells> expected;
    } cases[] = {
        {"cursor taken down to the cell", {0, 0, 639, 199}, 323, 101, "A\x1b", {{41, 13, "A"}}},
        {"first line up to the last column, then the left edge", {0, 0, 639, 199}, 600, 50,
         "ABCDE\x1b", {{76, 7, "ABCD"}, {1, 8, "E"}}},
        {"cell holding xMax is not used", {0, 11, 559, 199}, 540, 50, "ABC\x1b",
         {{68, 7, "AB"}, {1, 8, "C"}}},
        {"Enter goes on at the left edge", {0, 0, 639, 199}, 320, 96, "A\rB\x1b",
         {{41, 13, "A"}, {1, 14, "B"}}},
        {"Backspace blanks the cell before", {0, 0, 639, 199}, 320, 96, "AB\bC\x1b",
         {{41, 13, "AC"}}},
        {"Del blanks the line", {0, 0, 639, 199}, 320, 96, "AB^SC\x1b", {{41, 13, "C "}}},
        {"below the menu bar: the next row", {0, 11, 559, 199}, 100, 12, "A\x1b", {{13, 3, "A"}}},
        {"right of a clip window's edge: the next cell", {13, 40, 300, 150}, 13, 40, "A\rB\x1b",
         {{3, 6, "A"}, {3, 7, "B"}}},
        {"Esc straight away", {0, 0, 639, 199}, 320, 96, "\x1b", {}},
        {"on a clip window's bottom row: the row above", {13, 40, 300, 101}, 100, 100, "A\r",
         {{13, 12, "A"}}},
        {"a clip window lower than a cell takes nothing", {13, 42, 300, 48}, 100, 45, "A\r", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fillScreen(0);
        bitmap.clipRect = c.clip;
        at(c.x, c.y);
        run(textTool, c.keys);
        // textAt looks at the listed cells alone; the pixel total also catches marks left anywhere
        // else.
        int glyphPixels = 0;
        for (const Cells& cells : c.expected) {
            EXPECT_EQ(textAt(cells.column, cells.row, int(cells.text.size())), cells.text)
                << "at column " << cells.column << ", row " << cells.row;
            for (char ch : cells.text)
                for (uint8_t row : font8x8[uint8_t(ch)]) glyphPixels += std::popcount(row);
        }
        EXPECT_EQ(setPixelCount(), glyphPixels) << "nothing but the glyphs";
    }
}

TEST_F(TextToolTest, CellsReplaceTheDrawingUnderThem) {
    // On a full screen each cell holds its glyph alone, in every draw mode.
    for (uint16_t mode : {0, 128}) {
        SCOPED_TRACE(mode);
        fillScreen(0xFF);
        bitmap.plotMode = mode;
        at(320, 96);
        run(textTool, ". \x1b");
        EXPECT_EQ(textAt(41, 13, 2), ". ");
        // Two cells of 8 x 8 pixels starting at (320, 96).
        for (auto [x, y] : cleared()) ASSERT_TRUE(x >= 320 && x <= 335 && y >= 96 && y <= 103) << x << "," << y;
    }
}

TEST_F(TextToolTest, OnTheLastRowEnterEndsAndTypingPastTheEndBeeps) {
    at(600, 195);
    // ABCD fills columns 76 to 79; E has no row left to wrap to and causes the one beep.
    type("ABCDE\rZ");
    textTool();
    EXPECT_EQ(textAt(76, 25, 4), "ABCD");
    EXPECT_EQ(screen.beeps, 1);
    EXPECT_EQ(screen.scriptKeys.size(), 1u);  // Z is left: Enter ended the text
}

TEST_F(TextToolTest, UndoTakesTheTextAwayAndThePictureCountsAsChanged) {
    toggleMenuBar();
    std::vector<uint8_t> before = shot();
    at(100, 12);
    run(textTool, "Hello\x1b");
    EXPECT_FALSE(saved.pictureSaved);
    // Without this, the comparison after undo would also pass if nothing had been drawn.
    EXPECT_NE(shot(), before);
    // The cursor's own cell row, y 8..15, would overlap the menu bar in rows 0..10.
    for (int y = 0; y <= 10; ++y)
        for (int x = 0; x < 640; ++x) ASSERT_EQ(pixel(x, y), displayPixel(before.data(), x, y));
    undo();
    EXPECT_EQ(shot(), before);
}

}  // namespace
}  // namespace kesto::test
