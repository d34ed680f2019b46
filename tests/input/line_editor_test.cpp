/*
 * Checks the one-line text field and the two prompts built around it, for numbers and for file
 * names. Scripted keys are queued first, then the editor runs on a string or number that it
 * changes in place, and the tests compare the value, the beeps, the escape flag and the display.
 * File names can also be browsed with Up and Down, which look for matches in the folder of the
 * name in the field. The browsing tests therefore create their files before the keys are played.
 */
#include "input/line_editor.h"

#include <fstream>

#include "screen/screen_block.h"
#include "test_support.h"

namespace kesto::test {
namespace {

class LineEditorTest : public ProgramTest {
protected:
    // The text comes in by value, so the editor works on a copy and the caller's string stays as
    // it was. The field is 10 characters wide.
    std::string edit(std::string text, const std::string& keys, bool showInitial = true) {
        type(keys);
        editLine(text, 10, 5, 5, lineEditor.printableChars, false, "", showInitial, false);
        return text;
    }
    // Only the file's name matters to browsing. The temporary stream closes at the end of the
    // statement, so the file is complete before the next step.
    void touch(const std::string& path) { std::ofstream(path) << "x"; }
};

TEST_F(LineEditorTest, TypingOverwritesAndEnterReturnsTheText) {
    struct Case {
        const char* name;
        const char* initial;
        const char* keys;
        const char* result;
    } cases[] = {
        {"overwrite keeps the rest", "PIC\\", "ABC\r", "ABC\\"},
        {"Del clears first", "PIC\\", "^SAB\r", "AB"},
        {"backspace deletes in the text", "", "ABC\b\r", "AB"},
        {"right moves over the text", "PIC\\", "^M^MX\r", "PIX\\"},
        {"right stops at the end", "AB", "^M^M^M^MC\r", "ABC"},
        {"End cuts behind the cursor", "ABCDEF", "^M^M^M^O\r", "ABC"},
        {"Esc after typing restores the initial text", "PIC\\", "XY\x1b\r", "PIC\\"},
        {"Home ends the edit and keeps what was typed", "", "AB^G", "AB"},
        {"F8 ends too", "", "Q^B", "Q"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(edit(c.initial, c.keys), c.result);
        EXPECT_FALSE(lineEditor.promptEscaped);
    }
}

// The first Esc undoes the typing, the second leaves the field. Only promptEscaped tells this
// apart from an Enter on the unchanged text.
TEST_F(LineEditorTest, SecondEscEndsTheEditUnchanged) {
    EXPECT_EQ(edit("PIC\\", "XY\x1b\x1b"), "PIC\\");
    EXPECT_TRUE(lineEditor.promptEscaped);
}

// Ten letters fit; K and L are refused with one beep each.
TEST_F(LineEditorTest, TypingPastTheWidthBeeps) {
    int before = screen.beeps;
    EXPECT_EQ(edit("", "ABCDEFGHIJKL\r"), "ABCDEFGHIJ");
    EXPECT_EQ(screen.beeps - before, 2);
}

TEST_F(LineEditorTest, ShowsTheTextAndLeavesNoTextCursorBehind) {
    type("Z\r");
    std::string text = "PIC\\";
    editLine(text, 10, 5, 5, lineEditor.printableChars, false, "", true, false);
    EXPECT_EQ(textAt(5, 5, 4), "ZIC\\");
    // The range is wider than the field of 10, so a mark left at any of its cells, not just under
    // the four letters, would be found.
    for (int c = 4; c < 16; ++c) EXPECT_EQ(screen.display[rowOffset(40) + c], 0) << c;
}

// A field that is no valid number gives 0 and a beep instead of keeping the old 12. 99999 fails
// because the value has 16 bits, with 32767 as its largest.
TEST_F(LineEditorTest, NumberFieldParsesOrBeepsWithZero) {
    struct Case {
        const char* keys;
        int expected;
        bool beeps;
    } cases[] = {
        {"\r", 12, false},        // the initial value
        {"^S\r", 0, true},        // cleared field
        {"7\r", 72, false},       // typing overwrites; the 2 behind stays
        {"^S1 2\r", 12, false},   // spaces are dropped
        {"^S-5\r", -5, false},
        {"^S5-\r", 0, true},
        {"^S99999\r", 0, true},   // out of range
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        int before = screen.beeps;
        // Set anew for each case, since the edit overwrites it.
        int16_t v = 12;
        type(c.keys);
        editNumber(v, 6, 10, 10);
        EXPECT_EQ(v, c.expected);
        EXPECT_EQ(screen.beeps > before, c.beeps);
    }
}

TEST_F(LineEditorTest, BrowsingCyclesThroughMatchingFilesInNameOrder) {
    std::filesystem::create_directory("PIC");
    // B is created before A, so finding A first shows that the order comes from the names.
    touch("PIC/B.PIC");
    touch("PIC/A.PIC");
    touch("PIC/C.TXT");
    std::filesystem::create_directory("PIC/D.PIC");  // folders don't count
    struct Case {
        const char* keys;
        const char* result;
    } cases[] = {
        {"^P\r", "PIC\\A.PIC"},
        {"^P^P\r", "PIC\\B.PIC"},
        {"^P^P^P\r", "PIC\\A.PIC"},  // after the last, the first again
        {"^H^P\r", "PIC\\B.PIC"},    // Up goes forward too
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        std::string name = "PIC\\OLD.PIC";
        type(c.keys);
        promptFileName(name, "Picture name:", "*.PICZ");
        EXPECT_EQ(name, c.result);
        // The prompt must not leave its pop-up registered once it has returned.
        EXPECT_EQ(blocks.popupSlot, nullptr);
    }
}

// After browsing, the field is the name: every edit changes what is shown and what is used.
TEST_F(LineEditorTest, AfterBrowsingTheNameUsedIsTheNameShown) {
    std::filesystem::create_directory("PIC");
    touch("PIC/A.PIC");
    touch("PIC/B.PIC");
    struct Case {
        const char* name;
        const char* keys;
        const char* result;
    } cases[] = {
        {"browsed, Enter", "^P\r", "PIC\\A.PIC"},
        {"a letter typed over the found name", "^P^M^M^M^MB\r", "PIC\\B.PIC"},
        {"the folder typed over", "^PQ\r", "QIC\\A.PIC"},
        {"End cuts the found name", "^P^M^M^M^M^M^O\r", "PIC\\A"},
        {"Del clears it", "^P^SNEW.PIC\r", "NEW.PIC"},
        {"backspace deletes in it", "^P^M^M^M^M^M\b\r", "PIC\\.PIC"},
        {"browsed on after an edit", "^P^M^M^M^MB^P\r", "PIC\\B.PIC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string name = "PIC\\OLD.PIC";
        type(c.keys);
        // The editor is called directly because the file name prompt restores the screen, and the
        // field could not be compared afterwards.
        editLine(name, 33, 5, 5, lineEditor.printableChars, true, "*.PICZ", true, false);
        EXPECT_EQ(name, c.result);
        // The blanks up to the full width catch letters left over from a longer name shown before.
        EXPECT_EQ(textAt(5, 5, 33), name + std::string(33 - name.size(), ' '));
    }
}

// No PIC folder exists here. The failed search leaves the cursor at the start, so AB replaces PI
// and the rest stays.
TEST_F(LineEditorTest, BrowsingThatFindsNothingBeepsAndKeepsTheTypedName) {
    int before = screen.beeps;
    std::string name = "PIC\\";
    type("^PAB\r");
    promptFileName(name, "Picture name:", "*.PICZ");
    EXPECT_GT(screen.beeps, before);
    EXPECT_EQ(name, "ABC\\");
}

TEST_F(LineEditorTest, FileNamePromptRestoresTheScreenAndKeepsNameOnEsc) {
    // A folder and a found name can be longer than the field: what is shown stays inside.
    std::filesystem::create_directories("A23456789/B23456789/C23456789");
    touch("A23456789/B23456789/C23456789/LONGNAME.PIC");
    struct Case {
        const char* name;
        const char* initial;
        const char* keys;
    } cases[] = {
        {"typed, then Esc twice", "PIC\\X.PIC", "ABC\x1b\x1b"},
        {"a long folder browsed, then Esc", "A23456789\\B23456789\\C23456789\\", "^P\x1b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A changing pattern instead of a blank screen, so that any byte not put back shows up in
        // the comparison.
        for (int i = 0; i < displayBytes; ++i) screen.display[i] = uint8_t(i);
        std::vector<uint8_t> before(screen.display, screen.display + displayBytes);
        std::string name = c.initial;
        type(c.keys);
        promptFileName(name, "Picture name:", "*.PICZ");
        EXPECT_TRUE(lineEditor.promptEscaped);
        EXPECT_EQ(name, c.initial);
        EXPECT_EQ(std::vector<uint8_t>(screen.display, screen.display + displayBytes), before);
    }
}

}  // namespace
}  // namespace kesto::test
