#include "patterns/pattern_editor.h"

#include <array>

#include "drawing/saved_flags.h"
#include "screen/patterns.h"
#include "platform/font8x8.h"
#include "platform/heap.h"
#include "screen/screen_block.h"
#include "test_support.h"

namespace kesto::test {
namespace {

using Rows = std::array<uint8_t, 8>;

class PatternEditorTest : public ProgramTest {
protected:
    Rows table(int number) const {
        Rows r;
        std::copy(pattern(number), pattern(number) + 8, r.begin());
        return r;
    }
    // The eight bytes of a text cell (columns and rows from 1).
    Rows cell(int column, int row) const {
        Rows r;
        for (int k = 0; k < 8; ++k) r[k] = screen.display[rowOffset(int16_t(8 * (row - 1) + k)) + column - 1];
        return r;
    }
    static Rows glyph(uint8_t ch) {
        Rows r;
        std::copy(font8x8[ch], font8x8[ch] + 8, r.begin());
        return r;
    }
    // Runs the editor on the keys; it is still waiting for one more when the script ends.
    void editWaiting(const std::string& keys) {
        type(keys);
        EXPECT_THROW(patternEditor(), ScriptEnded);
    }
};

const Rows blank{};

TEST_F(PatternEditorTest, GridShowsThePatternAsItLooks) {
    const uint8_t box[8] = {0xFF, 0x81, 0x81, 0x81, 0x81, 0x81, 0x18, 0xFF};  // entry 9
    patterns.currentPattern = 9;
    scribble();
    editWaiting("");
    for (int r = 1; r <= 8; ++r)
        for (int b = 0; b <= 7; ++b) {
            SCOPED_TRACE(testing::Message() << "row " << r << " bit " << b);
            bool set = (box[r - 1] >> b) & 1;
            Rows expected = r == 1 && b == 0 ? glyph(cursorSetChar) : set ? glyph(cellSetChar) : blank;
            EXPECT_EQ(cell(32 - b, r + 9), expected);
        }
    // The box: framed at rows 64 and 144 across byte columns 23..32, cleared inside.
    // (Byte columns count from 0: text column 25 is byte column 24.)
    for (int c = 23; c <= 32; ++c) {
        EXPECT_EQ(screen.display[rowOffset(64) + c], 0xFF);
        EXPECT_EQ(screen.display[rowOffset(144) + c], 0xFF);
    }
    for (int y = 65; y < 144; ++y) {
        EXPECT_EQ(screen.display[rowOffset(int16_t(y)) + 23], 0x80) << y;  // the left side
        EXPECT_EQ(screen.display[rowOffset(int16_t(y)) + 32], 0x01) << y;  // the right side
        if (y < 72 || y >= 136) {
            for (int c = 24; c <= 31; ++c) EXPECT_EQ(screen.display[rowOffset(int16_t(y)) + c], 0x00);
        }
    }
}

TEST_F(PatternEditorTest, CursorMarksFollowTheKeys) {
    struct Mark {
        int column, row;
        Rows look;
    };
    struct Case {
        const char* name;
        const char* keys;
        std::vector<Mark> marks;
    } cases[] = {
        {"start", "", {{32, 10, glyph(cursorSetChar)}, {31, 10, glyph(cellSetChar)}, {25, 17, glyph(cellSetChar)}}},
        {"down", "^P", {{32, 10, glyph(cellSetChar)}, {32, 11, glyph(cursorSetChar)}}},
        {"toggled under the cursor", "^P ", {{32, 11, glyph(cursorClearChar)}}},
        {"left behind a clear cell", "^P ^K", {{32, 11, blank}, {31, 11, glyph(cursorSetChar)}}},
        {"home in the top row", "^G", {{32, 10, glyph(cellSetChar)}, {31, 10, glyph(cursorSetChar)}}},
        {"end", "^O", {{32, 10, glyph(cellSetChar)}, {31, 11, glyph(cursorSetChar)}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        patterns = {};  // entry 1, solid
        editWaiting(c.keys);
        for (const auto& m : c.marks) EXPECT_EQ(cell(m.column, m.row), m.look) << m.column << "," << m.row;
        EXPECT_EQ(blocks.popupSlot, nullptr) << "the pop-up slot is given back however the editor ends";
    }
}

// On the empty pattern, Space after the moves shows where the cursor ended.
TEST_F(PatternEditorTest, MovesStayInsideTheGrid) {
    struct Case {
        const char* name;
        const char* keys;
        int row;  // 1..8
        uint8_t byte;
    } cases[] = {
        {"top-right to start", "", 1, 0x01},
        {"left", "^K", 1, 0x02},
        {"right at the right edge", "^M", 1, 0x01},
        {"up on the top row", "^H", 1, 0x01},
        {"down", "^P", 2, 0x01},
        {"down to the bottom and beyond", "^P^P^P^P^P^P^P^P^P", 8, 0x01},
        {"left to the left edge and beyond", "^K^K^K^K^K^K^K^K", 1, 0x80},
        {"home in the top row moves left only", "^G", 1, 0x02},
        {"home in the top-left cell", "^K^K^K^K^K^K^K^G", 1, 0x80},
        {"home from inside", "^P^P^G", 2, 0x02},
        {"page up", "^P^P^K^I", 2, 0x01},
        {"page up at the right edge moves up only", "^P^I", 1, 0x01},
        {"end", "^O", 2, 0x02},
        {"end into the bottom-left corner", "^O^O^O^O^O^O^O^O^O", 8, 0x80},
        {"page down at the right edge moves down only", "^Q", 2, 0x01},
        {"page down", "^K^K^Q", 2, 0x02},
        {"right back", "^K^K^K^M", 1, 0x04},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        patterns = {};
        patterns.currentPattern = 2;
        type(std::string(c.keys) + " \r");
        patternEditor();
        Rows expected{};
        expected[c.row - 1] = c.byte;
        EXPECT_EQ(table(2), expected);
        EXPECT_TRUE(screen.scriptKeys.empty());
    }
}

TEST_F(PatternEditorTest, SpaceTogglesBitsOfTheCurrentPatternOnly) {
    struct Case {
        const char* name;
        int number;
        const char* keys;
        Rows after;
    } cases[] = {
        {"top-right of solid", 1, " \r", {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"twice is no change", 1, "  \r", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"Esc keeps the change", 3, "^K \x1b", {0xA8, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}},
        // The box's row 6 made like the others: bits 0 and 7 on, 3 and 4 off.
        {"box row", 9, "^P^P^P^P^P^P ^K^K^K ^K ^K^K^K \r", {0xFF, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0xFF}},
        {"other keys do nothing", 10, "ax^D\r", {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        patterns = {};
        patterns.currentPattern = int16_t(c.number);
        type(c.keys);
        patternEditor();
        EXPECT_EQ(table(c.number), c.after);
        EXPECT_TRUE(screen.scriptKeys.empty());
    }
}

TEST_F(PatternEditorTest, OtherEntriesKeepTheirBytes) {
    patterns = {};
    uint8_t before[patternCount][8];
    std::memcpy(before, patterns.patternTable, sizeof before);
    patterns.currentPattern = 5;
    type("^P ^K \r");
    patternEditor();
    for (int k = 1; k <= patternCount; ++k) {
        SCOPED_TRACE(k);
        Rows expected;
        std::copy(before[k - 1], before[k - 1] + 8, expected.begin());
        if (k == 5) expected[1] = 0x02;  // row 2 was 01: bits 0 and 1 toggled
        EXPECT_EQ(table(k), expected);
    }
}

TEST_F(PatternEditorTest, ScreenComesBackAndPatternsAreMarkedNotSaved) {
    for (const char* keys : {"\r", "\x1b", "^P^K \r"}) {
        SCOPED_TRACE(keys);
        scribble();
        auto before = shot();
        saved.patternSaved = true;
        type(keys);
        patternEditor();
        EXPECT_EQ(shot(), before);
        EXPECT_FALSE(saved.patternSaved);  // even when nothing was changed
        EXPECT_EQ(blocks.popupSlot, nullptr);
    }
}

TEST_F(PatternEditorTest, BoxThatCannotBeSavedDoesNotOpen) {
    // 800 bytes free: enough for the message box (670 + 50), not the editor (901 + 50).
    heapInit(2000);
    ASSERT_NE(holdHeap(1200), nullptr);
    scribble();
    auto before = shot();
    type(" ");  // the answer to "Out of memory"; an editor would wait for more
    patternEditor();
    EXPECT_EQ(screen.beeps, 1);  // the message box's bell
    EXPECT_TRUE(screen.scriptKeys.empty());
    EXPECT_EQ(shot(), before);
    EXPECT_EQ(blocks.popupSlot, nullptr);
    EXPECT_EQ(table(1), (Rows{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(largestFreeBlock(), 800u);
}

}  // namespace
}  // namespace kesto::test
