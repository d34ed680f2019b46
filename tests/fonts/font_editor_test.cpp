#include "fonts/font_editor.h"

#include <cstring>

#include "drawing/config.h"
#include "drawing/saved_flags.h"
#include "input/command_key.h"
#include "input/mouse.h"
#include "fonts/font_record.h"
#include "platform/heap.h"
#include "screen/screen_block.h"
#include "test_support.h"

namespace kesto::test {
namespace {

class FontEditorTest : public ProgramTest {
protected:
    std::vector<uint8_t> glyph(uint8_t c) const {
        FontRecord& f = userFont;
        return {glyphOf(f, c), glyphOf(f, c) + glyphBytes(f)};
    }
    void edit(const std::string& script) {
        type(script);
        fontEditor();
        EXPECT_TRUE(screen.scriptKeys.empty());
    }
    // A cell of the editor's grid (left byte column 24, top row 48) is lit.
    bool cellLit(int c, int r) const { return pixel(24 * 8 + 12 + 4 * c - 1, 48 + 4 + 4 * r - 1); }
};

TEST_F(FontEditorTest, StartUpFont) {
    EXPECT_EQ(userFont.glyphHeight, 32);
    EXPECT_EQ(userFont.glyphWidth, 32);
    EXPECT_EQ(userFont.firstChar, 'A');
    EXPECT_EQ(userFont.lastChar, 'Z');
    for (uint8_t s : userFont.spacing) EXPECT_EQ(s, 32);
    for (uint8_t g : userFont.glyphs) ASSERT_EQ(g, 0);
    EXPECT_EQ(fontRecordBytes, 21607u);
}

TEST_F(FontEditorTest, PanelShowsTheFont) {
    type("");
    EXPECT_THROW(fontEditor(), ScriptEnded);  // waiting for the key that starts the editing
    EXPECT_EQ(textAt(27, 4, 10), "HEIGHT: 32");
    EXPECT_EQ(textAt(40, 4, 8), "START: A");
    EXPECT_EQ(textAt(27, 5, 10), "WIDTH:  32");
    EXPECT_EQ(textAt(40, 5, 8), "  END: Z");
    EXPECT_EQ(textAt(50, 3, 3), "[A]");
    EXPECT_EQ(textAt(51, 4, 9), "SPACE: 32");
    EXPECT_EQ(textAt(55, 7, 14), "[F1]Shift left");
    EXPECT_EQ(textAt(55, 16, 13), "[F10]Copy Chr");
}

TEST_F(FontEditorTest, LongFontNameLeavesTheCharacterItsPlace) {
    struct Case {
        const char* name;
        // Columns 27 to 52: the name's 23, then "[A]"; a cell with no text shows the
        // box's top edge, which reads as no character.
        const char* shown;
    } cases[] = {
        {"FON\\LETTERS.FON", "FON\\LETTERS.FON????????[A]"},
        {"FON\\ABCDEFGHIJKLMNOPQRS.FON", "ABCDEFGHIJKLMNOPQRS.FON[A]"},
        {"FON\\ABCDEFGHIJKLMNOPQRSTUVWXY.FON", "GHIJKLMNOPQRSTUVWXY.FON[A]"},  // 33, the longest
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setNameText(config.fontFileName, c.name);
        type("");
        EXPECT_THROW(fontEditor(), ScriptEnded);
        EXPECT_EQ(textAt(27, 3, 26), c.shown);
        restoreBlock(blocks.popupSlot);
    }
}

TEST_F(FontEditorTest, LeftAndRightLeadToTheNeighbouringMenus) {
    for (auto [script, nextMenu] : {std::pair{"^K", key::f5}, std::pair{"^M", key::f7}}) {
        SCOPED_TRACE(script);
        auto before = shot();
        edit(script);
        EXPECT_EQ(shot(), before);
        EXPECT_TRUE(keys.currentKey.extended);
        EXPECT_EQ(keys.currentKey.code, nextMenu);
        EXPECT_TRUE(saved.fontSaved);  // nothing was edited
        EXPECT_EQ(blocks.popupSlot, nullptr);
    }
}

TEST_F(FontEditorTest, APointerNudgeStartsTheEditingAndOpensNoOtherMenu) {
    screen.installMouse();
    mouse.mousePresent = detectMouse();
    reader.cursorX = 320, reader.cursorY = 100;
    setPointer(320, 100);
    for (int x : {319, 321}) {  // Left, then Right
        SCOPED_TRACE(x);
        userFont = {};
        setPointer(320, 100);
        saved.fontSaved = true;
        screen.mouseTo(x, 100);
        type("^=\r");  // F3 fills the first character's glyph, Enter ends
        fontEditor();
        EXPECT_TRUE(screen.scriptKeys.empty());
        EXPECT_TRUE(isPlainKey(key::enter)) << "no menu key is handed on";
        EXPECT_FALSE(saved.fontSaved);
        EXPECT_EQ(glyph('A'), std::vector<uint8_t>(128, 0xFF));
        EXPECT_EQ(blocks.popupSlot, nullptr);
    }
}

TEST_F(FontEditorTest, EditsTheGlyphsOfTheKeysTyped) {
    struct Case {
        const char* name;
        const char* keys;
        uint8_t filled;  // the one glyph that F3 filled, 0 for none
    } cases[] = {
        {"the first character to start with", " ^=\r", 'A'},
        {"the key that starts the editing is only that", "C^=\x1b", 'A'},
        {"a character of the font switches", " C^=\r", 'C'},
        {"a key outside the font does not", " c1^=\r", 'A'},
        {"the last character", " Z^=\r", 'Z'},
        {"Enter at once changes nothing", " \r", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        userFont = {};
        auto before = shot();
        saved.fontSaved = true;
        edit(c.keys);
        for (uint8_t ch = 'A'; ch <= 'Z'; ++ch)
            EXPECT_EQ(glyph(ch), std::vector<uint8_t>(128, ch == c.filled ? 0xFF : 0x00)) << ch;
        EXPECT_FALSE(saved.fontSaved);
        EXPECT_EQ(shot(), before);
    }
}

TEST_F(FontEditorTest, ChangeSizeTakesValuesInRange) {
    struct Case {
        const char* name;
        const char* typed;  // height, width, advance
        int16_t height, width;
        uint8_t advance;
        int beeps;
    } cases[] = {
        {"new height, width and advance", "24\r24\r20\r", 24, 24, 20, 0},
        {"Enter keeps all", "\r\r\r", 32, 32, 32, 0},
        {"Esc keeps all", "\x1b\x1b\x1b", 32, 32, 32, 0},
        {"height 40 is refused", "40\r\r\r", 32, 32, 32, 1},
        {"width 57 is refused", "\r57\r\r", 32, 32, 32, 1},
        {"width 56 is taken", "\r56\r\r", 32, 56, 32, 0},
        {"height 0 is refused", "^S0\r\r\r", 32, 32, 32, 1},
        {"the advance is stored as a byte", "\r\r-1\r", 32, 32, 255, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        userFont = {};
        int beeps = screen.beeps;
        edit(std::string(" ^@") + c.typed + "\r");
        EXPECT_EQ(userFont.glyphHeight, c.height);
        EXPECT_EQ(userFont.glyphWidth, c.width);
        EXPECT_EQ(userFont.spacing['A' - 32], c.advance);
        EXPECT_EQ(screen.beeps - beeps, c.beeps);
    }
}

TEST_F(FontEditorTest, NewWidthReadsTheSameBytesNextTime) {
    glyphOf(userFont, 'A')[3] = 0x80;  // width 32: row 0, column 24
    glyphOf(userFont, 'D')[0] = 0x80;  // byte 384: row 0 of D
    edit(" ^@\r24\r\r^=\r");  // the new width, then F3 on the old 32 x 32 grid
    EXPECT_EQ(userFont.glyphWidth, 24);
    for (int i = 0; i < 128; ++i) ASSERT_EQ(userFont.glyphs[size_t(i)], 0xFF) << i;
    userFont.glyphs.fill(0);
    userFont.glyphs[3] = 0x80;
    type(" ");
    EXPECT_THROW(fontEditor(), ScriptEnded);
    // With 3 bytes a row, byte 3 is row 1, column 0; the grid is 24 columns wide.
    EXPECT_TRUE(cellLit(0, 1));
    EXPECT_FALSE(cellLit(24, 0));
    EXPECT_EQ(glyphOf(userFont, 'E'), userFont.glyphs.data() + 4 * 96);
}

TEST_F(FontEditorTest, ChangeRangeRereadsTheGlyphs) {
    glyphOf(userFont, 'A')[0] = 0x5A;
    edit(" ^AB\r\r\r");  // first character B, last unchanged
    EXPECT_EQ(userFont.firstChar, 'B');
    EXPECT_EQ(userFont.lastChar, 'Z');
    EXPECT_EQ(glyphOf(userFont, 'B')[0], 0x5A);  // the glyph that A had
    // Only characters from space to tilde are taken.
    int beeps = screen.beeps;
    edit(" ^A\x7f\r\x1f\r\r");
    EXPECT_EQ(userFont.firstChar, 'B');
    EXPECT_EQ(screen.beeps - beeps, 2);
    edit(" ^A \r~\r\r");
    EXPECT_EQ(userFont.firstChar, ' ');
    EXPECT_EQ(userFont.lastChar, '~');
}

TEST_F(FontEditorTest, AfterChangeRangeTheGridEditsTheCharacterShown) {
    struct Case {
        const char* name;
        const char* keys;    // the range's two ends typed after F7, then F3 (fill)
        uint8_t shown;       // the character in the panel afterwards
        uint8_t first, last; // the range
    } cases[] = {
        // M's glyph is now the bytes that L had: those are filled, not N's.
        {"the character edited stays in the range", "MB\rZ\r", 'M', 'B', 'Z'},
        {"the character edited leaves it", "MC\rK\r", 'C', 'C', 'K'},
        {"the range unchanged", "M\r\r", 'M', 'A', 'Z'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        userFont = {};
        // The script ends inside the editor, which still shows its panel.
        type(std::string(" ") + c.keys[0] + "^A" + (c.keys + 1) + "^=");
        EXPECT_THROW(fontEditor(), ScriptEnded);
        EXPECT_EQ(userFont.firstChar, c.first);
        EXPECT_EQ(userFont.lastChar, c.last);
        EXPECT_EQ(textAt(50, 3, 3), std::string("[") + char(c.shown) + "]");
        // Exactly the glyph of the character shown is filled, in the range as it now is.
        size_t at = size_t(c.shown - c.first) * 128;
        for (size_t i = 0; i < fontGlyphAreaBytes; ++i)
            ASSERT_EQ(userFont.glyphs[i], i >= at && i < at + 128 ? 0xFF : 0x00) << i;
    }
}

TEST_F(FontEditorTest, CopyCharacter) {
    std::memset(glyphOf(userFont, 'B'), 0x3C, 128);
    userFont.spacing['B' - 32] = 12;
    struct Case {
        const char* name;
        const char* key;
        bool copied;
    } cases[] = {
        {"a character of the font", "B", true},
        {"Esc only rings", "\x1b", false},
        {"a character outside the font rings", "b", false},
        {"an extended key is no character", "^B", false},  // F8: code 42h, the letter B
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::memset(glyphOf(userFont, 'A'), 0, 128);
        userFont.spacing['A' - 32] = 32;
        int beeps = screen.beeps;
        edit(std::string(" ^D") + c.key + "\r");
        EXPECT_EQ(glyph('A'), std::vector<uint8_t>(128, c.copied ? 0x3C : 0x00));
        EXPECT_EQ(userFont.spacing['A' - 32], c.copied ? 12 : 32);
        EXPECT_EQ(screen.beeps - beeps, c.copied ? 0 : 1);
        EXPECT_EQ(glyph('B'), std::vector<uint8_t>(128, 0x3C));
    }
}

TEST_F(FontEditorTest, EmptyRangeEditsNoGlyph) {
    userFont.firstChar = 'M';
    userFont.lastChar = 'L';
    edit(" ^=^R^D\x1b\r");
    for (uint8_t g : userFont.glyphs) ASSERT_EQ(g, 0);
    // F7 can give it characters again; the editing then goes to the first one.
    edit(" ^AA\rB\r^=\r");
    EXPECT_EQ(glyph('A'), std::vector<uint8_t>(128, 0xFF));
    EXPECT_EQ(glyph('B'), std::vector<uint8_t>(128, 0x00));
}

TEST_F(FontEditorTest, BoxThatCannotBeSavedDoesNotOpen) {
    options.heapKB = 2;
    resetProgramState();
    ASSERT_NE(holdHeap(1248), nullptr);
    auto before = shot();
    type(" ^=\r");  // the answer to "Out of memory"; an editor would take the rest
    fontEditor();
    EXPECT_EQ(screen.scriptKeys.size(), 3u);
    EXPECT_EQ(shot(), before);
    EXPECT_TRUE(saved.fontSaved);
    EXPECT_EQ(glyph('A'), std::vector<uint8_t>(128, 0x00));
}

}  // namespace
}  // namespace kesto::test
