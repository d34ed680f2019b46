#include "patterns/pattern_menu.h"

#include "drawing/saved_flags.h"
#include "input/keys.h"
#include "screen/patterns.h"
#include "platform/heap.h"
#include "drawing/overlays.h"
#include "screen/screen_block.h"
#include "test_support.h"

namespace kesto::test {
namespace {

class PatternMenuTest : public ProgramTest {
protected:
    void openWithF4(const std::string& script) {
        type(script);
        keys.currentKey = {key::f4, true};
        patternMenu();
    }
    // The status panel's swatch: x 561..630, y 73..104.
    bool previewShows(int number) const {
        for (int y = 73; y <= 104; ++y)
            for (int x = 561; x <= 630; ++x)
                if (pixel(x, y) != bool((pattern(number)[y % 8] >> (7 - x % 8)) & 1)) return false;
        return true;
    }
};

TEST_F(PatternMenuTest, EntriesChooseThePatternAndEscChangesNothing) {
    struct Case {
        const char* name;
        const char* keys;
        int16_t chosen;
    } cases[] = {
        {"digit 0 is entry 1", "0", 1},
        {"digit 9 is entry 10", "9", 10},
        {"digit 4", "4", 5},
        {"Enter takes the current one", "\r", 3},
        {"Down and Enter", "^P\r", 4},
        {"Up and Enter", "^H^H\r", 1},
        {"not a hot letter", "x\r", 3},
        {"Esc", "\x1b", 3},
        {"Esc after moving", "^P^P\x1b", 3},
        {"off to the Mode menu", "^M", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        patterns = {};
        patterns.currentPattern = 3;
        scribble(5, 1);
        auto before = shot();
        saved.patternSaved = true;
        openWithF4(c.keys);
        EXPECT_EQ(patterns.currentPattern, c.chosen);
        EXPECT_EQ(shot(), before);  // the box and its swatches are gone
        EXPECT_TRUE(saved.patternSaved);
        EXPECT_EQ(blocks.popupSlot, nullptr);
        EXPECT_TRUE(screen.scriptKeys.empty());
    }
    EXPECT_TRUE(isExtendedKey(key::f5));  // the last case leaves for the Mode menu
}

TEST_F(PatternMenuTest, BoxListsTheDigitsAndEdit) {
    patterns.currentPattern = 3;
    type("");
    keys.currentKey = {key::f4, true};
    EXPECT_THROW(patternMenu(), ScriptEnded);  // look while it waits
    for (int i = 1; i <= 10; ++i)
        if (i != 3) {  // the highlighted one is inverted
            EXPECT_EQ(textAt(22, i + 2, 1), std::string(1, char('0' + i - 1)));
        }
    EXPECT_EQ(textAt(22, 13, 6), "[E]dit");
    // Box from x 160 to 303, rows 14 to 106.
    EXPECT_TRUE(pixel(160, 14) && pixel(303, 14) && pixel(160, 106) && pixel(303, 106));
    EXPECT_FALSE(pixel(304, 14) || pixel(160, 107));
    // Swatches of entries 1 (solid) and 2 (empty); entry 3 (AA) highlighted, so inverted.
    for (int c = 25; c <= 32; ++c) {
        EXPECT_EQ(screen.display[rowOffset(16) + c], 0xFF) << c;
        EXPECT_EQ(screen.display[rowOffset(24) + c], 0x00) << c;
        EXPECT_EQ(screen.display[rowOffset(32) + c], 0x55) << c;
    }
}

TEST_F(PatternMenuTest, EditEntryRunsTheEditorOnTheCurrentPattern) {
    struct Case {
        const char* name;
        const char* keys;
    } cases[] = {
        {"hot letter", "E \r"},
        {"hot letter in lower case", "e \r"},
        {"Up from entry 1 wraps to Edit", "^H\r \r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        patterns = {};
        scribble(5, 1);
        auto before = shot();
        saved.patternSaved = true;
        openWithF4(c.keys);
        EXPECT_EQ(pattern(1)[0], 0xFE);  // the editor's Space on its top-right cell
        EXPECT_EQ(patterns.currentPattern, 1);
        EXPECT_FALSE(saved.patternSaved);
        EXPECT_EQ(shot(), before);  // menu and editor both closed
        EXPECT_TRUE(screen.scriptKeys.empty());
    }
}

TEST_F(PatternMenuTest, PanelSwatchFollowsTheChoiceAndTheEdit) {
    togglePanel();
    ASSERT_TRUE(view.panelOn);
    ASSERT_TRUE(previewShows(1));
    auto before = shot();
    openWithF4("4");
    EXPECT_TRUE(previewShows(5));  // entry 5: 01 in every row
    // Nothing else on the screen changed.
    auto after = shot();
    for (int y = 0; y < 200; ++y)
        for (int c = 0; c < 80; ++c) {
            bool inPreview = y >= 73 && y <= 104 && c >= 70 && c <= 78;
            int i = rowOffset(int16_t(y)) + c;
            if (!inPreview) {
                ASSERT_EQ(after[i], before[i]) << c << "," << y;
            }
        }

    openWithF4("e ^P \r");  // clears bit 0 of rows 1 and 2 of entry 5
    EXPECT_EQ(pattern(5)[0], 0x00);
    EXPECT_EQ(pattern(5)[1], 0x00);
    EXPECT_TRUE(previewShows(5));
    EXPECT_FALSE(pixel(567, 80));  // x mod 8 = 7, row 0 of the pattern
    EXPECT_TRUE(pixel(567, 82));
}

}  // namespace
}  // namespace kesto::test
