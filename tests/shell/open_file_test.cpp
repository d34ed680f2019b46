// --open: the program starts with a file loaded as the File menu loads it (a macro playing),
// its name kept in the configuration as a load keeps it.
#include <filesystem>
#include <functional>

#include "drawing/config.h"
#include "drawing/tiles.h"
#include "files/drawing_format.h"
#include "files/font_format.h"
#include "files/object_format.h"
#include "files/pattern_format.h"
#include "files/picture_format.h"
#include "files/points_format.h"
#include "fonts/font_record.h"
#include "objects/object_buffer.h"
#include "platform/le_words.h"
#include "screen/patterns.h"
#include "shell/start_file.h"
#include "test_support.h"

namespace kesto::test {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes pictureFile() {
    Bytes d(displayBytes, 0);
    for (int y = 20; y < 90; ++y)
        for (int x = 0; x < 500; ++x)
            if ((x + y) % 5 == 0) d[rowOffset(y) + x / 8] |= pixelMask[x & 7];
    return encodePictureCompressed(d.data());
}

Bytes drawingFile() {
    Bytes tile(tileBytes, 0);
    for (int i = 0; i < 40; ++i) tile[blockHeaderBytes + 30 * 40 + i] = 0xFF;  // row 30 of the tile
    TileSlots slots = {};
    slots[1] = tile.data();
    slots[20] = tile.data();
    return encodeDrawing(slots, false);
}

Bytes patternFile() {
    Bytes b(80);
    for (int i = 0; i < 80; ++i) b[i] = uint8_t(i * 7);
    return b;
}

Bytes fontFile() {
    FontRecord f;
    f.glyphWidth = 9, f.glyphHeight = 7, f.firstChar = '0', f.lastChar = '9';
    f.glyphs[0] = 0xA5;
    FontImage image = encodeFontRecord(f);
    return Bytes(image.begin(), image.begin() + ptrdiff_t(fontFileRecords(f) * fontFileRecordBytes));
}

Bytes objectFile() {
    Bytes block(10 + 6, 0);
    putWord(&block[4], 15), putWord(&block[6], 2), putWord(&block[8], 16);
    block[10] = 0x81;
    return encodeObject(block.data());
}

Bytes pointsFile() {
    Bytes b(128, 0);
    putWord(&b[0], uint16_t(-5)), putWord(&b[2], 300);
    return b;
}

struct OpenCase {
    const char* name;
    const char* file;
    Bytes bytes;
    NameField ConfigRecord::*field;
    std::function<void(const ProgramRun&, const Bytes&)> check;
};

class OpenFileTest : public ::testing::TestWithParam<OpenCase> {
protected:
    TempFolder folder;
    std::unique_ptr<ProgramRun> open(const std::string& name) {
        Options o = headlessOptions();
        o.openFile = name;
        return runScript(" ", o);  // the title key, then the command loop
    }
};

TEST_P(OpenFileTest, LoadsAsTheFileMenuDoesAndKeepsTheName) {
    const OpenCase& c = GetParam();
    std::filesystem::create_directory("PIC");
    writeFileBytes(c.file, c.bytes);
    auto run = open(c.file);
    EXPECT_EQ(run->exitCode, 0);
    c.check(*run, c.bytes);
    EXPECT_EQ(nameText(config.*c.field), c.file);
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, OpenFileTest,
    ::testing::Values(
        OpenCase{"Picture", "PIC/BOXES.PIC", pictureFile(), &ConfigRecord::pictureFileName,
                 [](const ProgramRun& r, const Bytes&) {
                     for (int y = 20; y < 90; ++y)
                         for (int x = 0; x < 500; ++x) ASSERT_EQ(r.pixel(x, y), (x + y) % 5 == 0) << x << "," << y;
                 }},
        OpenCase{"Drawing", "PLAN.DWG", drawingFile(), &ConfigRecord::drawingFileName,
                 [](const ProgramRun& r, const Bytes&) {
                     // The tiles beyond the shown window stay in their slots.
                     for (int t = 3; t <= tileCount; ++t)
                         if (t != 5 && t != 6) {
                             EXPECT_EQ(drawing.tiles[t] != nullptr, t == 20) << t;
                         }
                     EXPECT_TRUE(r.pixel(100, 30));  // tile 1's row 30, on the screen
                     EXPECT_FALSE(r.pixel(100, 31));
                 }},
        OpenCase{"Patterns", "MINE.pat", patternFile(), &ConfigRecord::patternFileName,
                 [](const ProgramRun&, const Bytes& b) {
                     EXPECT_EQ(Bytes(&patterns.patternTable[0][0], &patterns.patternTable[0][0] + 80), b);
                 }},
        OpenCase{"Font", "DIGITS.FON", fontFile(), &ConfigRecord::fontFileName,
                 [](const ProgramRun&, const Bytes&) {
                     EXPECT_EQ(userFont.glyphWidth, 9);
                     EXPECT_EQ(userFont.firstChar, '0');
                     EXPECT_EQ(userFont.glyphs[0], 0xA5);
                 }},
        OpenCase{"Object", "ARROW.OBJ", objectFile(), &ConfigRecord::objectFileName,
                 [](const ProgramRun&, const Bytes&) {
                     ASSERT_TRUE(objects.objectPresent);
                     EXPECT_EQ(objects.objectWidth, 15);
                     EXPECT_EQ(objects.objectHeight, 2);
                     EXPECT_EQ(objects.objectBlock[10], 0x81);
                 }},
        OpenCase{"Points", "SALES.PTS", pointsFile(), &ConfigRecord::pointsFileName,
                 [](const ProgramRun&, const Bytes&) {
                     EXPECT_EQ(pointsTable.points[0].x, -5);
                     EXPECT_EQ(pointsTable.points[0].y, 300);
                 }},
        OpenCase{"Macro", "BOX.MAC", Bytes{'b', '^', 'M', '^', 'M', '\r', '%'}, &ConfigRecord::macroFileName,
                 [](const ProgramRun& r, const Bytes&) {  // played before the title key
                     EXPECT_TRUE(r.pixel(320, 100) && r.pixel(336, 100));
                     EXPECT_FALSE(r.pixel(337, 100));
                 }}),
    [](const ::testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.name); });

TEST_F(OpenFileTest, ANameInsideTheFolderIsKeptRelativeAndOneTooLongIsLoadedButNotKept) {
    std::filesystem::create_directories("a-folder-with-a-long-name/and-another-one");
    writeFileBytes("a-folder-with-a-long-name/and-another-one/PATTERNS.PAT", patternFile());
    auto run = open((folder.path() / "a-folder-with-a-long-name/and-another-one/PATTERNS.PAT").string());
    EXPECT_EQ(patterns.patternTable[1][0], 8 * 7);
    EXPECT_EQ(nameText(config.patternFileName), "PAT\\");  // a cut name would be another file

    writeFileBytes("SHORT.PAT", patternFile());
    run = open((folder.path() / "SHORT.PAT").string());
    EXPECT_EQ(nameText(config.patternFileName), "SHORT.PAT");
}

TEST_F(OpenFileTest, TheNameIsInTheConfigurationWrittenAtExit) {
    writeFileBytes("PLAN.DWG", drawingFile());
    Options o = headlessOptions();
    o.openFile = "PLAN.DWG";
    auto run = runScript(" ^D", o);  // F10: nothing unsaved, so no question
    const Bytes cfg = readFileBytes("KESTO2.CFG");
    const std::string text(cfg.begin(), cfg.end());
    EXPECT_NE(text.find("PLAN.DWG"), std::string::npos);
}

TEST_F(OpenFileTest, WhatCannotBeOpenedIsRefusedBeforeTheStart) {
    std::filesystem::create_directory("FOLDER.PIC");
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {{"NONE.PIC", "NONE.PIC: not found"},
                 {"FOLDER.PIC", "FOLDER.PIC: not a regular file"},
                 {"notes.txt", "notes.txt: unknown extension"}};
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(checkStartFile(c.name, error)) << c.name;
        EXPECT_EQ(error.rfind(c.reason, 0), 0u) << error;
    }
    std::string error;
    writeFileBytes("GOOD.PIC", pictureFile());
    EXPECT_TRUE(checkStartFile("GOOD.PIC", error)) << error;
}

}  // namespace
}  // namespace kesto::test
