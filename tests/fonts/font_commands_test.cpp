#include "fonts/font_commands.h"

#include <cstring>

#include "drawing/overlays.h"
#include "drawing/saved_flags.h"
#include "files/font_format.h"
#include "fonts/font_record.h"
#include "input/command_key.h"
#include "test_support.h"

namespace kesto::test {
namespace {

// A font of solid 16 x 10 glyphs for A..Z, 20 pixels apart, on the drawing area that the
// menu bar and the status panel leave.
class FontCommandsTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        userFont.glyphWidth = 16;
        userFont.glyphHeight = 10;
        std::memset(userFont.glyphs.data(), 0xFF, 26 * 2 * 10);
        userFont.spacing.fill(20);
        bitmap.clipRect = {0, 11, 559, 199};
    }
    static PixelSet rectangles(const std::vector<std::pair<int, int>>& corners, int w = 16, int h = 10) {
        PixelSet s;
        for (auto [x0, y0] : corners)
            for (int y = y0; y < y0 + h; ++y)
                for (int x = x0; x < x0 + w; ++x) s.insert({x, y});
        return s;
    }
    void write(int16_t x, int16_t y, const std::string& script) {
        reader.cursorX = x, reader.cursorY = y;
        type(script);
        writeFont();
        EXPECT_TRUE(screen.scriptKeys.empty());
    }
};

TEST_F(FontCommandsTest, WriteFontPlacesAndWrapsTheGlyphs) {
    struct Case {
        const char* name;
        int16_t x, y;
        const char* keys;
        std::vector<std::pair<int, int>> glyphs;
    } cases[] = {
        {"two in a row", 100, 50, "AB\r", {{100, 50}, {120, 50}}},
        {"past the right edge to the next line", 530, 50, "AA\r", {{530, 50}, {0, 60}}},
        {"past the bottom to the top", 530, 185, "AA\r", {{530, 185}, {0, 11}}},
        {"a cell beyond the right edge is pulled back", 555, 100, "A\r", {{543, 100}}},
        {"a cell beyond the bottom is pulled up", 100, 195, "A\r", {{100, 189}}},
        {"right wraps too", 540, 50, "^MA\r", {{0, 60}}},
        {"left stops at the edge", 10, 50, "^KA\r", {{0, 50}}},
        {"up by the step", 100, 30, "^HA\r", {{100, 22}}},
        {"up near the top goes to the top", 100, 20, "^HA\r", {{100, 11}}},
        {"down near the bottom stays on the area", 100, 185, "^PA\r", {{100, 189}}},
        {"suspend gives one-pixel steps", 100, 50, "^\x1f^M^\x1f^MA\r", {{109, 50}}},
        {"extended keys are not characters", 100, 50, "^A^B^R^SA\r", {{100, 50}}},
        {"a space outside the font moves by its own advance", 100, 50, " A\r", {{120, 50}}},
        {"other characters do nothing", 100, 50, "1a~A\x1b", {{100, 50}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::memset(screen.display, 0, displayBytes);
        reader.gridStep = 8;
        write(c.x, c.y, c.keys);
        EXPECT_EQ(lit(), rectangles(c.glyphs));
        EXPECT_EQ(reader.cursorX, c.x);  // back where Write font began
        EXPECT_EQ(reader.cursorY, c.y);
        EXPECT_EQ(reader.gridStep, 8);
    }
}

TEST_F(FontCommandsTest, WriteFontClipsAGlyphLargerThanTheArea) {
    bitmap.clipRect = {100, 100, 110, 105};
    write(105, 102, "A\r");
    EXPECT_EQ(lit(), rectangles({{100, 100}}, 11, 6));
    // Cut at the right and at the bottom: a 40 x 40 glyph on a 30 x 30 area.
    std::memset(screen.display, 0, displayBytes);
    userFont.glyphWidth = userFont.glyphHeight = 40;
    std::memset(userFont.glyphs.data(), 0, 5 * 40);
    for (int r = 0; r < 40; ++r) userFont.glyphs[r * 5 + 1] = 0x80;  // column 8
    bitmap.clipRect = {3, 3, 32, 32};
    write(3, 3, "A\r");
    PixelSet expected;
    for (int y = 3; y <= 32; ++y) expected.insert({11, y});
    EXPECT_EQ(lit(), expected);
}

TEST_F(FontCommandsTest, WriteFontCombinesByTheDrawMode) {
    struct Case {
        const char* name;
        uint16_t mode;
        bool overlay;
        uint8_t after;
    } cases[] = {{"replace", 0, false, 0xF0}, {"overlay", 0, true, 0xFA}, {"transparent", 128, false, 0x5A}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        userFont.glyphWidth = 8;
        userFont.glyphHeight = 1;
        userFont.glyphs[0] = 0xF0;
        screen.display[rowOffset(50) + 25] = 0xAA;
        bitmap.plotMode = c.mode;
        bitmap.overlayOn = c.overlay;
        write(200, 50, "A\r");
        EXPECT_EQ(screen.display[rowOffset(50) + 25], c.after);
        EXPECT_EQ(bitmap.plotMode, c.mode);
    }
}

TEST_F(FontCommandsTest, EmptyFontWritesAndTakesNothing) {
    userFont.firstChar = 'M';
    userFont.lastChar = 'L';
    write(100, 50, "AMLZ\r");
    EXPECT_TRUE(lit().empty());
    FontImage before = encodeFontRecord(userFont);
    drawBox(100, 50, 115, 59);
    bitmap.clipRect = {0, 11, 559, 199};
    reader.cursorX = 100, reader.cursorY = 50;
    type("AML\r");
    transferFont();
    EXPECT_EQ(encodeFontRecord(userFont), before);
}

TEST_F(FontCommandsTest, TransferThenWriteReproducesTheRectangle) {
    struct Case {
        const char* name;
        int16_t captureX;
    } cases[] = {{"on a byte boundary", 200}, {"three pixels in", 203}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::memset(screen.display, 0, displayBytes);
        std::memset(userFont.glyphs.data(), 0, userFont.glyphs.size());
        drawBox(c.captureX, 50, int16_t(c.captureX + 15), 59);
        PixelSet box = lit();
        saved.fontSaved = true;
        reader.cursorX = c.captureX, reader.cursorY = 50;
        type("Q\r");
        transferFont();
        EXPECT_FALSE(saved.fontSaved);
        EXPECT_EQ(reader.figure, nullptr);
        EXPECT_EQ(lit(), box);  // the rubber box is gone
        std::memset(screen.display, 0, displayBytes);
        write(300, 120, "Q\r");
        // Each glyph row keeps the screen's bit alignment: pixel k of captured row r is bit
        // 16r + captureX mod 8 + k of the glyph, and bits past the last row are dropped.
        PixelSet expected;
        for (auto [x, y] : box) {
            int a = 16 * (y - 50) + c.captureX % 8 + (x - c.captureX);
            if (a < 16 * 10) expected.insert({300 + a % 16, 120 + a / 16});
        }
        EXPECT_EQ(lit(), expected);
    }
}

TEST_F(FontCommandsTest, TransferCombinesByTheDrawMode) {
    struct Case {
        const char* name;
        uint16_t mode;
        bool overlay;
        uint8_t glyph;
    } cases[] = {{"replace", 0, false, 0xAA}, {"overlay", 0, true, 0xFA}, {"transparent", 128, false, 0x5A}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        userFont.glyphWidth = 8;
        userFont.glyphHeight = 1;
        userFont.glyphs[0] = 0xF0;
        screen.display[rowOffset(50) + 25] = 0xAA;
        bitmap.plotMode = c.mode;
        bitmap.overlayOn = c.overlay;
        reader.cursorX = 200, reader.cursorY = 50;
        type("A\r");
        transferFont();
        EXPECT_EQ(userFont.glyphs[0], c.glyph);
        EXPECT_EQ(screen.display[rowOffset(50) + 25], 0xAA);
    }
}

TEST_F(FontCommandsTest, TransferEndsOnMenuKeysAndF10) {
    struct Case {
        const char* name;
        const char* keys;
        KeyEvent left;
    } cases[] = {
        {"Enter", "\r", {key::enter, false}},
        {"Esc", "\x1b", {key::esc, false}},
        {"F9 counts as Enter", "^C", {key::enter, false}},
        {"F3 opens the File menu next", "^=", {key::f3, true}},
        {"F8", "^B", {key::f8, true}},
        {"F10 asks the exit questions next", "^D", {key::f10, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::memset(userFont.glyphs.data(), 0, userFont.glyphs.size());
        drawBox(200, 50, 215, 59);
        reader.cursorX = 200, reader.cursorY = 50;
        keys.currentKey = {'X', false};  // as the command loop leaves it
        type(std::string("^R") + c.keys);  // Ins first: an extended key, not the letter R
        transferFont();
        EXPECT_TRUE(screen.scriptKeys.empty());
        EXPECT_EQ(keys.currentKey.code, c.left.code);
        EXPECT_EQ(keys.currentKey.extended, c.left.extended);
        EXPECT_EQ(glyphOf(userFont, 'R')[0], 0x00);
    }
}

// With the whole printable range in the font, every key takes its glyph: digits, S, K, +
// and - too, which the reader would otherwise keep as a step or a switch. The step stays,
// and the box still moves with the cursor keys.
TEST_F(FontCommandsTest, TransferTakesEveryGlyphOfTheFontsRange) {
    userFont.firstChar = 32, userFont.lastChar = 126;
    userFont.glyphWidth = 8, userFont.glyphHeight = 1;
    std::memset(userFont.glyphs.data(), 0, userFont.glyphs.size());
    const std::string taken = "KESTO09+-sk";
    // A row of 8-pixel marks at x 200, 208, ...: mark i has the bits of the key's code.
    for (size_t i = 0; i < taken.size(); ++i)
        screen.display[rowOffset(50) + 25 + i] = uint8_t(taken[i]);
    reader.cursorX = 200, reader.cursorY = 50, reader.gridStep = 8;
    std::string script;
    for (char c : taken) script += std::string(1, c) + "^M";  // take it, then one step right
    type(script + "\r");
    transferFont();
    EXPECT_TRUE(screen.scriptKeys.empty());
    for (char c : taken) EXPECT_EQ(glyphOf(userFont, uint8_t(c))[0], uint8_t(c)) << c;
    EXPECT_EQ(reader.gridStep, 8);
    EXPECT_FALSE(reader.suspendOn);
    EXPECT_EQ(reader.cursorStyle, smallCross);
    EXPECT_EQ(reader.cursorX, 200 + 8 * int(taken.size()));
}

// Outside its range the reader's keys keep their meaning: with A..Z, 1, 6 and Right step 16.
TEST_F(FontCommandsTest, TransferLeavesKeysOutsideTheRangeToTheReader) {
    reader.cursorX = 200, reader.cursorY = 50, reader.gridStep = 8;
    type("16^M\r");
    transferFont();
    EXPECT_EQ(reader.cursorX, 216);
    EXPECT_EQ(reader.gridStep, 16);
}

// The 32 x 32 box in a clip window 10 rows high stays on the window from its left and top
// edges (it is cut at the others); the cursor never leaves the window, and the capture
// takes nothing from outside it: what lies beyond reads as clear.
TEST_F(FontCommandsTest, TransferBoxLargerThanTheWindowStaysOnIt) {
    userFont.glyphWidth = 32, userFont.glyphHeight = 32;
    std::memset(userFont.glyphs.data(), 0xFF, userFont.glyphs.size());
    fillScreen(0xFF);
    std::vector<uint8_t> before = shot();
    setClipRect(340, 100, 400, 110);
    bitmap.userClipOn = true;
    reader.cursorX = 380, reader.cursorY = 105;
    type("^P^MA\r");
    transferFont();
    EXPECT_EQ(reader.cursorX, 368);  // 400 - 32
    EXPECT_EQ(reader.cursorY, 100);  // 110 - 32 is above the window: its top
    EXPECT_EQ(shot(), before) << "the box came off again, and nothing else changed";
    // Rows 100..110 and columns 368..399 are the window's: set; the rest of the glyph clear.
    const uint8_t* glyph = glyphOf(userFont, 'A');
    for (int r = 0; r < 32; ++r)
        for (int k = 0; k < 32; ++k) {
            bool set = glyph[4 * r + k / 8] & (0x80 >> (k % 8));
            EXPECT_EQ(set, r <= 10) << "row " << r << ", bit " << k;
        }
}

// At the panel's edge the box is pulled back onto the drawing area before anything is
// taken, so the panel's "X =" never lands in a glyph.
TEST_F(FontCommandsTest, TransferAtThePanelsEdgeTakesNoPanelPixels) {
    toggleMenuBar();
    togglePanel();
    std::memset(userFont.glyphs.data(), 0, userFont.glyphs.size());
    reader.cursorX = 555, reader.cursorY = 20;
    type("A\r");
    transferFont();
    EXPECT_EQ(reader.cursorX, 559 - 16);
    const uint8_t* glyph = glyphOf(userFont, 'A');
    for (int i = 0; i < 2 * 10; ++i) EXPECT_EQ(glyph[i], 0) << i;
}

}  // namespace
}  // namespace kesto::test
