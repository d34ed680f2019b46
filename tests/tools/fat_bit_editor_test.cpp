#include "tools/fat_bit_editor.h"

#include <vector>

#include "input/command_key.h"
#include "input/macros.h"
#include "screen/bitmap.h"
#include "test_support.h"

namespace kesto::test {
namespace {

// A packed bitmap of the given size in the font editor's grid area.
class FatBitEditorTest : public ProgramTest {
protected:
    std::vector<uint8_t> bits;
    FatBitView grid;

    void make(int width, int height) {
        grid = FatBitView{};
        grid.width = int16_t(width);
        grid.lastRow = int16_t(height - 1);
        bits.assign(size_t(fatBitRowBytes(grid) * height), 0);
        grid.pixels = bits.data();
        grid.left = 24, grid.top = 48;
        grid.right = int16_t(width / 2 + 27), grid.bottom = int16_t(height * 4 + 55);
    }
    void edit(const std::string& script) {
        type(script);
        fatBitEditor(grid);
        EXPECT_TRUE(screen.scriptKeys.empty());
    }
    bool bit(int c, int r) const { return bits[r * fatBitRowBytes(grid) + c / 8] & (0x80 >> (c % 8)); }
    // The eight screen pixels of a cell, all set or all clear, the centre clear.
    void expectCell(int c, int r, bool on) {
        int x = 24 * 8 + 12 + 4 * c, y = 48 + 4 + 4 * r;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                EXPECT_EQ(pixel(x + dx, y + dy), on && (dx || dy)) << c << "," << r << " " << dx << dy;
    }
};

TEST_F(FatBitEditorTest, ByteWideKeys) {
    struct Case {
        const char* name;
        int width;
        std::vector<uint8_t> before;  // row 0
        const char* keys;
        std::vector<uint8_t> after;
    } cases[] = {
        // The bit beyond the width that F3 set comes into column 11.
        {"width 12: fill, then shift left", 12, {0x00, 0x00}, "^=^;\r", {0xFF, 0xFE}},
        {"width 12: shift right loses the last stored bit", 12, {0x81, 0x01}, "^<\r", {0x40, 0x80}},
        {"shift left carries across bytes", 24, {0x01, 0x80, 0x01}, "^;\r", {0x03, 0x00, 0x02}},
        {"clear then reverse sets every stored bit", 12, {0x5A, 0x5A}, "^>^?\r", {0xFF, 0xFF}},
        {"reverse", 8, {0xF0}, "^?\r", {0x0F}},
        {"Esc keeps the changes", 8, {0x00}, "^=\x1b", {0xFF}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        make(c.width, 3);
        std::copy(c.before.begin(), c.before.end(), bits.begin());
        edit(c.keys);
        EXPECT_EQ(std::vector<uint8_t>(bits.begin(), bits.begin() + long(c.after.size())), c.after);
    }
}

TEST_F(FatBitEditorTest, CellCursorStaysOnTheBitmap) {
    struct Case {
        const char* name;
        const char* keys;  // Ins marks where the cursor ended
        int column, row;
    } cases[] = {
        {"start", "", 0, 0},
        {"up and left at the corner", "^H^K^G", 0, 0},
        {"right stops at column 11 for width 12", "^M^M^M^M^M^M^M^M^M^M^M^M^M^M", 11, 0},
        {"down stops at the last row", "^P^P^P^P^P^P", 0, 4},
        {"page down is down then right", "^Q^Q", 2, 2},
        {"end is left then down", "^M^M^M^O", 2, 1},
        {"page up is up then right", "^P^P^I", 1, 1},
        {"home is left then up", "^P^P^M^M^G", 1, 1},
        {"page up at the top moves right only", "^I", 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        make(12, 5);
        edit(std::string(c.keys) + "^R\r");
        for (int r = 0; r < 5; ++r)
            for (int col = 0; col < 12; ++col) EXPECT_EQ(bit(col, r), col == c.column && r == c.row);
        EXPECT_EQ(reader.cursorX, c.column);  // the screen pixel under the cell, pixel (0, 0) at (0, 0)
        EXPECT_EQ(reader.cursorY, c.row);
    }
}

TEST_F(FatBitEditorTest, PenCycleDrawsErasesAndStops) {
    make(16, 4);
    // Set: this cell and the two visited; erase: the next two; off: nothing more.
    edit("^C^M^M^C^K^K^C^P^M^M^M\r");
    // Row 0: F9 set at 0, right to 1 and 2; F9 erase at 2; left erases 1, then 0; F9 off.
    EXPECT_EQ(bits[0], 0x00);
    make(16, 4);
    edit("^C^M^M^M^C^K^C^P\r");
    // Set 0..3, erase 3 and 2, off: 0 and 1 stay.
    EXPECT_EQ(bits[0], 0xC0);
    EXPECT_EQ(bits[2], 0x00);  // row 1 untouched with the pen off
    expectCell(0, 0, true);
    expectCell(1, 0, true);
    expectCell(2, 0, false);
    expectCell(3, 0, false);
}

TEST_F(FatBitEditorTest, CellsShowTheBitmapAndKeepTheirCentresClear) {
    make(12, 3);
    bits = {0x80, 0x10, 0x00, 0x00, 0x00, 0x20};  // (0,0), (11,0), (10,2)
    grid.pixels = bits.data();
    edit("\r");
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 12; ++c) expectCell(c, r, (c == 0 && r == 0) || (c == 11 && r == 0) || (c == 10 && r == 2));
    // Ins twice toggles the cell back off; F4 redraws an empty grid.
    edit("^R^R^M^R\r");
    expectCell(1, 0, true);
    edit("^>\r");
    for (int c = 0; c < 12; ++c) expectCell(c, 0, false);
}

TEST_F(FatBitEditorTest, OtherKeysDoNothingOutsideFontMode) {
    make(8, 2);
    bits = {0x3C, 0x00};
    grid.pixels = bits.data();
    edit("^@^A^D^Bab 7\r");
    EXPECT_EQ(bits, (std::vector<uint8_t>{0x3C, 0x00}));
}

int fontKeys = 0;
std::vector<uint8_t> otherGlyph(2, 0);

TEST_F(FatBitEditorTest, FontModeHandsOverItsKeysAndPutsTheCursorBack) {
    make(8, 2);
    fontKeys = 0;
    grid.fontKey = [](FatBitView& v) {
        ++fontKeys;
        if (!keys.currentKey.extended && keys.currentKey.code == 'b') {
            v.pixels = otherGlyph.data();
            redrawFatBits(v);
        }
    };
    reader.cursorX = 100, reader.cursorY = 60;
    edit("^@^A^D^Bab^R\r");  // F6, F7, F10 and two plain keys; F8 is no font key
    EXPECT_EQ(fontKeys, 5);
    EXPECT_EQ(otherGlyph[0], 0x80);  // the Ins went to the glyph switched to
    EXPECT_EQ(bits[0], 0x00);
    EXPECT_EQ(reader.cursorX, 100);
    EXPECT_EQ(reader.cursorY, 60);
}

TEST_F(FatBitEditorTest, DisplayRowsAndThePlaceOfTheCursorAfterwards) {
    // An 80 x 20 window of display memory at byte column 7 of row 40, in a zoom panel.
    std::vector<uint8_t> memory(displayBytes, 0);
    grid = FatBitView{};
    grid.pixels = memory.data() + rowOffset(40) + 7;
    grid.displayRows = true;
    grid.width = 80, grid.lastRow = 19;
    grid.left = 37, grid.top = 110, grid.right = 79, grid.bottom = 198;
    grid.startColumn = 44, grid.startRow = 10;
    grid.screenX = 56, grid.screenY = 40;
    bitmap.clipRect = {0, 11, 559, 199};
    edit("^R^P^R^M^M\r");
    EXPECT_EQ(memory[rowOffset(50) + 7 + 5], 0x08);  // column 44: byte 5, bit 3
    EXPECT_EQ(memory[rowOffset(51) + 7 + 5], 0x08);  // the odd row, in the second bank
    EXPECT_EQ(reader.cursorX, 56 + 46);
    EXPECT_EQ(reader.cursorY, 51);
    // The editor's clip window is gone: the default clip rectangle is back.
    EXPECT_FALSE(bitmap.userClipOn);
    EXPECT_EQ(bitmap.clipRect.xMax, 639);
    EXPECT_EQ(bitmap.plotMode, 0);
}

TEST_F(FatBitEditorTest, RedrawClearsTheLastColumnAndRowOfAZoomPanel) {
    // The cleared bytes end short of the cells of column 79 and row 19.
    std::vector<uint8_t> memory(displayBytes, 0);
    grid = FatBitView{};
    grid.pixels = memory.data();
    grid.displayRows = true;
    grid.width = 80, grid.lastRow = 19;
    grid.left = 0, grid.top = 16, grid.right = 42, grid.bottom = 98;
    grid.startColumn = 79, grid.startRow = 19;
    edit("^R^>\r");
    for (int y = 90; y <= 98; ++y)
        for (int x = 320; x < 336; ++x) EXPECT_FALSE(pixel(x, y)) << x << "," << y;
}

// A pointer motion played from a macro moves the drawing cursor while the editor shows it
// on the cell: it must come off where it was drawn, and no cross may stay on the grid.
TEST_F(FatBitEditorTest, APlayedPointerMotionLeavesNoCursorBehind) {
    struct Case {
        const char* name;
        const char* macro;
    } cases[] = {
        {"to the right", "^~    8\r\n    0\r\n\r"},
        {"down and left", "^~   -3\r\n    6\r\n\r"},
        {"two motions", "^~    5\r\n    5\r\n^~   10\r\n    0\r\n\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fillScreen(0);
        make(12, 3);
        writeFileBytes("M.MAC", std::vector<uint8_t>(c.macro, c.macro + std::strlen(c.macro)));
        DosFile file;
        ASSERT_EQ(dosOpenRead(file, "M.MAC"), dosOk);
        startMacroPlayback(file);
        fatBitEditor(grid);
        EXPECT_EQ(lit(), PixelSet{}) << "a cursor cross stayed on the grid";
        closeMacroStream();
        bitmap = {};
    }
}

}  // namespace
}  // namespace kesto::test
