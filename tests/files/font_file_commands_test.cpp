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

TEST_F(FontFileCommandsTest, FilesThatAreNoFontLeaveTheFontAsItWas) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        int beeps;  // the error dialog's, or none
    } cases[] = {
        {"height 40", {40, 0, 8, 0, 'A', 'Z'}, 1},
        {"first character 10", {8, 0, 8, 0, 10, 'Z'}, 1},
        {"longer than 168 records, without a word", std::vector<uint8_t>(169 * 128, 8), 0},
    };
    std::memset(glyphOf(userFont, 'A'), 0x11, 128);
    FontImage before = encodeFontRecord(userFont);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFileBytes("FON/BAD.FON", c.bytes);
        int beeps = screen.beeps;
        fileKeys(std::string("fr^SFON\\BAD.FON\r") + (c.beeps ? "n" : ""));
        EXPECT_EQ(screen.beeps - beeps, c.beeps);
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
