/*
 * Checks the two-line message box and the DOS error dialog: which keys end them, what answer and
 * key code they leave, and that the screen and the outer popup survive. An empty second line makes
 * the box a notice that any key ends, while a question waits for Y, N or Esc. Where a test must
 * read a box still on the screen, it lets the key script run dry, which raises ScriptEnded.
 */
#include "input/boxes.h"
#include "input/message_box.h"

#include "screen/screen_block.h"
#include "test_support.h"

namespace kesto::test {
namespace {

class MessageBoxTest : public ProgramTest {};

TEST_F(MessageBoxTest, QuestionAcceptsOnlyYNAndEscInEitherCase) {
    // The code left behind is the capital, so 'y' gives 'Y'. The last field counts the script keys
    // that must remain: of "yy" the first answers and the second stays for the caller.
    struct Case {
        const char* keys;
        bool answer;
        uint8_t code;
        size_t left;
    } cases[] = {
        {"y", true, 'Y', 0}, {"Y", true, 'Y', 0}, {"n", false, 'N', 0},
        {"\x1b", false, 27, 0}, {"abc^Dy", true, 'Y', 0}, {"yy", true, 'Y', 1},
        // Closing the window answers as Esc; F10 from the keyboard is ignored, as above.
        {"^\xFF", false, 27, 0}, {"^\xFFy", false, 27, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        // A key left over from the case before, as by "yy", would answer this box.
        screen.scriptKeys.clear();
        type(c.keys);
        bool answer = true;
        messageBox("Picture not saved", "Save [Y/N]?", answer);
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(keys.currentKey.code, c.code);
        EXPECT_EQ(screen.scriptKeys.size(), c.left);
    }
}

TEST_F(MessageBoxTest, OnlyTheNoticeClearsTheExtendedFlagOfTheCommandKey) {
    // Opened inside a command started by F5 or F10. A question's answer keeps the flag,
    // as Esc must cancel the whole sequence; a notice's key is no command.
    struct Case {
        // With the flag left on, a notice ended by 'D' (44h) would read as F10 and one ended by
        // '?' (3Fh) as F5. An extended key such as ^M leaves code 0, so it cannot act as a command
        // either.
        bool question;
        const char* keys;
        uint8_t code;
        bool extended;
    } cases[] = {
        {false, "D", 'D', false}, {false, "?", '?', false}, {false, "^M", 0, false},
        {true, "n", 'N', true},   {true, "\x1b", 27, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        type(c.keys);
        keys.currentKey = {key::f10, true};
        bool answer = c.question;
        messageBox("Grid must be off", c.question ? "Save [Y/N]?" : "", answer);
        EXPECT_EQ(keys.currentKey.code, c.code);
        EXPECT_EQ(keys.currentKey.extended, c.extended);
    }
}

TEST_F(MessageBoxTest, ShowsBothLinesInItsBoxAndRestoresTheScreen) {
    for (int i = 0; i < displayBytes; ++i) screen.display[i] = uint8_t(i * 13);
    std::vector<uint8_t> before(screen.display, screen.display + displayBytes);
    // Look at the box while it waits: the key script ends inside it.
    bool answer = false;
    EXPECT_THROW(messageBox("Out of memory", "", answer), ScriptEnded);
    EXPECT_EQ(textAt(22, 12, 13), "Out of memory");
    EXPECT_EQ(textAt(22, 13, 13), "Press any key");
    EXPECT_TRUE(pixel(160, 80));
    // Both lines are 13 characters long, which puts the right edge at 8 * 39 - 1 = 311.
    EXPECT_TRUE(pixel(8 * (26 + 13) - 1, 112));
    EXPECT_EQ(blocks.popupSlot, nullptr);  // the slot is the caller's again, however the box ends

    // The box cut short above is still in display memory, so the pattern is laid down again before
    // the run that must restore it.
    for (int i = 0; i < displayBytes; ++i) screen.display[i] = uint8_t(i * 13);

    type("x");
    int beeps = screen.beeps;
    messageBox("Out of memory", "", answer);
    EXPECT_EQ(screen.beeps, beeps + 1);
    EXPECT_EQ(keys.currentKey.code, 'x');
    EXPECT_EQ(std::vector<uint8_t>(screen.display, screen.display + displayBytes), before);
}

TEST_F(MessageBoxTest, KeepsTheOuterPopup) {
    openBox(10, 48, 27, 72);
    // The inner box must hand this same block back, or the screen under the outer box could no
    // longer be restored.
    ScreenBlock outer = blocks.popupSlot;
    type("x");
    bool answer = false;
    messageBox("Out of memory", "", answer);
    EXPECT_EQ(blocks.popupSlot, outer);
    restoreBlock(blocks.popupSlot);
}

TEST_F(MessageBoxTest, ErrorDialogTexts) {
    // Codes 5 and 162 have no text of their own and get the general one. The trailing blanks are
    // part of the texts compared.
    struct Case {
        int code;
        const char* message;
    } cases[] = {
        {2, "File not found "},  {3, "Path not found "},    {4, "Too many files open "},
        {101, "Disk full "},     {104, "File not open "},   {105, "File not open "},
        {150, "Write Protect "}, {152, "Device not ready "}, {5, "I/O Error: "},
        {162, "I/O Error: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(dosErrorMessage(c.code), c.message);
        EXPECT_THROW(dosErrorDialog(c.code), ScriptEnded);  // look at it while it waits
        EXPECT_EQ(textAt(22, 12, int(std::string(c.message).size())), c.message);
        EXPECT_EQ(textAt(22, 13, 16), "Try again [Y/N]?");
        restoreBlock(blocks.popupSlot);
        blocks.popupSlot = nullptr;
    }
}

TEST_F(MessageBoxTest, ErrorDialogAnswers) {
    // Code 0 is no error: no key is queued, so a dialog would raise ScriptEnded here. For other
    // codes the result is true whatever the answer, which goes to messages.tryAgain.
    EXPECT_FALSE(dosErrorDialog(0));
    EXPECT_TRUE(messages.tryAgain);
    type("n");
    EXPECT_TRUE(dosErrorDialog(152));
    EXPECT_FALSE(messages.tryAgain);
    type("y");
    EXPECT_TRUE(dosErrorDialog(152));
    EXPECT_TRUE(messages.tryAgain);
}

TEST_F(MessageBoxTest, TextModeBoxBeforeGraphics) {
    screen.setVideoMode(VideoMode::Text);
    bool answer = true;
    EXPECT_THROW(messageBox("I/O Error: ", "Try again [Y/N]?", answer), ScriptEnded);
    // Columns and rows count from 1 and the character is the low byte of a cell: column 22 of row
    // 12 is cell 11 * 80 + 21 = 901.
    auto cell = [&](int c, int r) { return char(screen.textCells[(r - 1) * 80 + c - 1] & 0xFF); };
    std::string line1, line2;
    for (int c = 22; c < 22 + 11; ++c) line1 += cell(c, 12);
    for (int c = 22; c < 22 + 16; ++c) line2 += cell(c, 13);
    EXPECT_EQ(line1, "I/O Error: ");
    EXPECT_EQ(line2, "Try again [Y/N]?");
    // Nothing went into display memory.
    for (int i = 0; i < displayBytes; ++i) ASSERT_EQ(screen.display[i], 0);
    type("n");
    answer = true;
    messageBox("I/O Error: ", "Try again [Y/N]?", answer);
    EXPECT_FALSE(answer);
}

}  // namespace
}  // namespace kesto::test
