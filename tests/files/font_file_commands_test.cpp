// Fonts through the File menu and the exit questions, with real files.
#include <cstring>

#include "files/file_commands.h"
#include "files/font_format.h"
#include "drawing/saved_flags.h"
#include "fonts/font_record.h"
#include "drawing/config.h"
#include "test_support.h"

namespace kesto::test {
namespace {

class FontFileCommandsTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        std::filesystem::create_directory("FON");
    }
    void fileKeys(const std::string& script) {
        ProgramTest::fileKeys(script);
        EXPECT_TRUE(screen.scriptKeys.empty());
    }
    static std::vector<uint8_t> image(size_t n) {
        FontImage all = encodeFontRecord(userFont);
        return {all.begin(), all.begin() + long(n)};
    }
};

TEST_F(FontFileCommandsTest, SaveAndReadBack) {
    std::memset(glyphOf(userFont, 'Q'), 0xA5, 128);
    userFont.spacing['Q' - 32] = 40;
    saved.fontSaved = false;
    fileKeys("fs^SFON\\MINE\r");
    EXPECT_TRUE(saved.fontSaved);
    EXPECT_EQ(nameText(config.fontFileName), "FON\\MINE.FON");
    auto written = readFileBytes("FON/MINE.FON");
    EXPECT_EQ(written.size(), 28u * 128u);
    EXPECT_EQ(written, image(28 * 128));

    userFont = {};
    fileKeys("fr\r");  // the prompt starts with the name used last
    EXPECT_EQ(glyphOf(userFont, 'Q')[127], 0xA5);
    EXPECT_EQ(userFont.spacing['Q' - 32], 40);
    EXPECT_TRUE(saved.fontSaved);  // reading marks nothing
}

// Each is reported by the error dialog (read while it waits: the script ends there), and
// the font is as it was, also after the answer.
TEST_F(FontFileCommandsTest, FilesThatAreNoFontLeaveTheFontAsItWas) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"height 40", {40, 0, 8, 0, 'A', 'Z'}},
        {"first character 10", {8, 0, 8, 0, 10, 'Z'}},
        {"169 records of a good font", [] {
             std::vector<uint8_t> f(169 * 128, 0x33);
             f[0] = 8, f[1] = 0, f[2] = 8, f[3] = 0, f[4] = 'A', f[5] = 'Z';
             return f;
         }()},
        {"one byte past 168 records", std::vector<uint8_t>(168 * 128 + 1, 8)},
    };
    std::memset(glyphOf(userFont, 'A'), 0x11, 128);
    FontImage before = encodeFontRecord(userFont);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFileBytes("FON/BAD.FON", c.bytes);
        int beeps = screen.beeps;
        EXPECT_THROW(fileKeys("fr^SFON\\BAD.FON\r"), ScriptEnded);
        EXPECT_EQ(textAt(22, 12, 11), "I/O Error: ");
        EXPECT_EQ(textAt(22, 13, 16), "Try again [Y/N]?");
        EXPECT_EQ(screen.beeps - beeps, 1);
        EXPECT_EQ(encodeFontRecord(userFont), before);
        resetProgramState();
        screen.setVideoMode(VideoMode::Graphics);
        userFont = decodeFontRecord(before);
        fileKeys("fr^SFON\\BAD.FON\rn");
        EXPECT_TRUE(screen.scriptKeys.empty());
        EXPECT_EQ(encodeFontRecord(userFont), before);
    }
}

TEST_F(FontFileCommandsTest, ShortFileReplacesOnlyItsBytes) {
    writeFileBytes("FON/SHORT.FON", {16, 0, 8, 0});
    std::memset(glyphOf(userFont, 'A'), 0x11, 128);
    fileKeys("fr^SFON\\SHORT\r");
    EXPECT_EQ(userFont.glyphHeight, 16);
    EXPECT_EQ(userFont.glyphWidth, 8);
    EXPECT_EQ(userFont.firstChar, 'A');
    EXPECT_EQ(userFont.spacing[0], 32);
    EXPECT_EQ(userFont.glyphs[0], 0x11);
}

TEST_F(FontFileCommandsTest, FailedSaveKeepsTheFontUnsaved) {
    std::filesystem::create_symlink("/dev/full", "FON/FULL.FON");
    saved.fontSaved = false;
    fileKeys("fs^SFON\\FULL.FON\ryn");  // overwrite: yes; "Disk full " then: no
    EXPECT_FALSE(saved.fontSaved);
    fileKeys("fs^SFON\\OTHER\r");  // a new name: nothing asked, the save goes through
    EXPECT_TRUE(saved.fontSaved);
}

TEST_F(FontFileCommandsTest, EmptyRangeSavesTheHeaderRecords) {
    userFont.firstChar = 'Q';
    userFont.lastChar = 'P';
    fileKeys("fs^SFON\\EMPTY\r");
    EXPECT_EQ(readFileBytes("FON/EMPTY.FON"), image(256));
}

TEST_F(FontFileCommandsTest, ExitQuestionSavesTheFont) {
    Options o = headlessOptions();
    TempFolder runFolder;  // the run in a folder of its own, without the fixture's files
    std::filesystem::create_directory("FON");
    // F6, a key to start, F3 fills A, Enter; F10: "Font not saved", Y, the name.
    auto run = runScript(" ^@ ^=\r^Dy^SFON\\EXIT\r", o);
    EXPECT_EQ(run->screen.videoMode, VideoMode::Text);
    auto bytes = readFileBytes("FON/EXIT.FON");
    ASSERT_EQ(bytes.size(), 28u * 128u);
    EXPECT_EQ(bytes[0], 32);
    for (size_t i = 102; i < 102 + 128; ++i) ASSERT_EQ(bytes[i], 0xFF) << i;
    EXPECT_EQ(bytes[102 + 128], 0x00);
}

}  // namespace
}  // namespace kesto::test
