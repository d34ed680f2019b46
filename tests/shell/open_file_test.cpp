// --open: the program starts with a file loaded as the File menu loads it (a macro playing),
// its name kept in the configuration as a load keeps it.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "drawing/config.h"
#include "drawing/tiles.h"
#include "files/drawing_format.h"
#include "files/byte_source.h"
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

// Diagonal stripes, encoded compressed, so a load has to unpack them before any pixel matches. The
// checks recompute (x + y) % 5 over the same rows and columns; change the pattern or its bounds
// here and they must change too.
Bytes pictureFile() {
    Bytes d(displayBytes, 0);
    // Pixel (10, 20) is lit, since 30 divides by 5: it is byte 1 of its row, mask 2.
    for (int y = 20; y < 90; ++y)
        for (int x = 0; x < 500; ++x)
            if ((x + y) % 5 == 0) d[rowOffset(y) + x / 8] |= pixelMask[x & 7];
    return encodePictureCompressed(d.data());
}

// Puts one tile into two slots: slot 1, which shows on the screen, and slot 20, which does not.
// The slots hold bare pointers into the local buffer, so the encoding must be finished before the
// function returns.
Bytes drawingFile() {
    Bytes tile(tileBytes, 0);
    // A tile row is 40 bytes, 320 pixels; row 30 therefore starts 1200 bytes after the block
    // header and is lit across its whole width.
    for (int i = 0; i < 40; ++i) tile[blockHeaderBytes + 30 * 40 + i] = 0xFF;  // row 30 of the tile
    TileSlots slots = {};
    slots[1] = tile.data();
    slots[20] = tile.data();
    return encodeDrawing(slots, false);
}

Bytes patternFile() {
    Bytes b(80);
    // The product wraps at 256 (byte 37 is 259 - 256 = 3), yet all 80 values differ because 7 is
    // odd, so a byte loaded into the wrong place shows.
    for (int i = 0; i < 80; ++i) b[i] = uint8_t(i * 7);
    return b;
}

// Encodes the whole font image, then cuts it to the number of records this font needs, as the file
// would hold it. The one glyph byte set here is read back after the load.
Bytes fontFile() {
    FontRecord f;
    f.glyphWidth = 9, f.glyphHeight = 7, f.firstChar = '0', f.lastChar = '9';
    f.glyphs[0] = 0xA5;
    FontImage image = encodeFontRecord(f);
    return Bytes(image.begin(), image.begin() + ptrdiff_t(fontFileRecords(f) * fontFileRecordBytes));
}

// A 10-byte header followed by 6 data bytes. The words at offsets 4 and 6 come back as objectWidth
// 15 and objectHeight 2; byte 10, the first after the header, shows that the data arrived with
// them.
Bytes objectFile() {
    Bytes block(10 + 6, 0);
    putWord(&block[4], 15), putWord(&block[6], 2), putWord(&block[8], 16);
    block[10] = 0x81;
    return encodeObject(block.data());
}

Bytes pointsFile() {
    Bytes b(128, 0);
    // The values test sign and byte order: -5 is stored as 0xFFFB and must be read back as signed,
    // and 300 (0x012C) needs both of its bytes.
    putWord(&b[0], uint16_t(-5)), putWord(&b[2], 300);
    return b;
}

// One kind of file: what to write, where, and how to tell that it was loaded. The name becomes
// part of the test's name, so it may hold only letters and digits.
struct OpenCase {
    const char* name;
    const char* file;
    Bytes bytes;
    // A pointer to member, so that one test body can read whichever name field belongs to the kind
    // of file.
    NameField ConfigRecord::*field;
    std::function<void(const ProgramRun&, const Bytes&)> check;
};

// Serves the parameterised test and the plain ones alike. Only the former has a parameter:
// GetParam() must not be called in a TEST_F.
class OpenFileTest : public ::testing::TestWithParam<OpenCase> {
protected:
    TempFolder folder;
    // As the command line does it: the file checked, its folder entered, then the run, from
    // the fixture's folder each time. No key: the file is loaded without one.
    std::unique_ptr<ProgramRun> open(const std::string& name, const std::string& keys = "",
                                     Options o = headlessOptions()) {
        std::filesystem::current_path(folder.path());
        o.openFile = name;
        std::string error;
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(checkStartFile(o.openFile, error)) << error;
        // Must come before the folder changes: a relative output name such as out.bin is meant
        // from the folder the program was started in, and afterwards it would point into the
        // file's folder.
        anchorOutputNames(o);
        EXPECT_TRUE(enterStartFolder(o.openFile, error)) << error;
        return runScript(keys, o);
    }
    // The working folder belongs to the whole process, so after open() this is the folder the
    // program worked in, until something changes it again.
    std::string here() const { return std::filesystem::current_path().string(); }
};

TEST_P(OpenFileTest, LoadsAsTheFileMenuDoesAndKeepsTheName) {
    const OpenCase& c = GetParam();
    // Only the picture case lies in a subfolder; writing its file needs the folder to exist.
    std::filesystem::create_directory("PIC");
    writeFileBytes(c.file, c.bytes);
    auto run = open(c.file);
    EXPECT_EQ(run->exitCode, 0);
    // An ASSERT that fails inside the check returns from the lambda only, so the name is still
    // compared below.
    c.check(*run, c.bytes);
    std::string kept = c.file;
    // The configuration keeps names with backslashes: PIC/BOXES.PIC is expected as PIC\BOXES.PIC.
    // Upper and lower case stay as given, as in MINE.pat.
    std::replace(kept.begin(), kept.end(), '/', '\\');
    EXPECT_EQ(nameText(config.*c.field), kept);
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
                             // Of the slots looked at here, just slot 20 was filled, so a tile in
                             // any other one was loaded into the wrong place.
                             EXPECT_EQ(drawing.tiles[t] != nullptr, t == 20) << t;
                         }
                     EXPECT_TRUE(r.pixel(100, 30));  // tile 1's row 30, on the screen
                     EXPECT_FALSE(r.pixel(100, 31));
                 }},
        OpenCase{"Patterns", "MINE.pat", patternFile(), &ConfigRecord::patternFileName,
                 [](const ProgramRun&, const Bytes& b) {
                     // The table's rows lie one after another in memory, so it can be compared
                     // with the file as 80 bytes in a row.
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
                     // Fatal, so the block is not read below when no object was loaded.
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
                 [](const ProgramRun& r, const Bytes&) {
                     // Two steps of 8 to the right of the cursor put the box's far side at 320 +
                     // 16 = 336; the dark pixel at 337 shows that no third step was played.
                     EXPECT_TRUE(r.pixel(320, 100) && r.pixel(336, 100));
                     EXPECT_FALSE(r.pixel(337, 100));
                 }}),
    [](const ::testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.name); });

// The program works where a save goes back to the file: beside the file's data folder, or
// else in the file's own folder; the field holds the name from there.
TEST_F(OpenFileTest, TheProgramWorksBesideTheDataFolderOrInTheFilesFolder) {
    // With its extension the name is 44 characters. It does not fit the field, which then keeps
    // the folder part alone, though the file itself is still loaded.
    const std::string longName(40, 'L');
    // A data folder counts only for its own kind: a pattern file in PAT, in capitals or not, makes
    // the program work one level up, while the same file in PIC is worked on in PIC itself.
    const struct {
        const char* name;
        std::string file;   // made under the fixture's folder
        std::string given;  // as given to --open ("" for the absolute path)
        std::string workIn;
        std::string field;
    } cases[] = {
        {"in its data folder", "work/PAT/MINE.PAT", "", "work", "PAT\\MINE.PAT"},
        {"in a data folder written small", "work/pat/mine.pat", "", "work", "pat\\mine.pat"},
        {"given relative", "rel/PAT/R.PAT", "rel/PAT/R.PAT", "rel", "PAT\\R.PAT"},
        {"given with dots", "dots/PAT/D.PAT", "dots/PAT/../PAT/./D.PAT", "dots", "PAT\\D.PAT"},
        {"in another kind's folder", "work/PIC/P.PAT", "", "work/PIC", "P.PAT"},
        {"in a folder of its own", "a-folder-with-a-long-name/and-another-one/PATTERNS.PAT", "",
         "a-folder-with-a-long-name/and-another-one", "PATTERNS.PAT"},
        {"a name too long for the field", "long/PAT/" + longName + ".PAT", "", "long", "PAT\\"},
        {"a name beyond the code page", "wide/PAT/\u56FE.PAT", "", "wide", "PAT\\"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The round before left the process in its own work folder, and the relative paths below
        // start from the fixture's folder.
        std::filesystem::current_path(folder.path());
        std::filesystem::create_directories(std::filesystem::path(c.file).parent_path());
        writeFileBytes(c.file, patternFile());
        const std::string given = c.given.empty() ? (folder.path() / c.file).string() : c.given;
        auto run = open(given);
        EXPECT_EQ(run->exitCode, 0);
        // Byte 8 of the file, the first of the second pattern: 8 * 7 = 56. It shows that the
        // patterns were loaded even where the name could not be kept.
        EXPECT_EQ(patterns.patternTable[1][0], 8 * 7);
        EXPECT_EQ(here(), (folder.path() / c.workIn).string());
        EXPECT_EQ(nameText(config.patternFileName), c.field);
    }
}

// A picture opened from elsewhere, changed and saved with F3, Screen, Save, Normal, Enter and
// Y goes back into its file; the configuration is written beside its data folder.
TEST_F(OpenFileTest, ADoubleClickedFileSavesBack) {
    std::filesystem::create_directories("work/PIC");
    // A blank picture, so every pixel found lit after the save was drawn by the script.
    writeFileBytes("work/PIC/DEMO.PIC", Bytes(16384, 0));
    std::filesystem::create_directory("elsewhere");
    std::filesystem::current_path("elsewhere");
    // The script ends with the exit key and no answer after it, so the save must have left nothing
    // to ask about.
    auto run = open((folder.path() / "work/PIC/DEMO.PIC").string(), "b^M^P\r^=ssn\ry^D");
    EXPECT_EQ(run->exitCode, 0);
    // Read by its absolute path, because open() has moved the process into another folder.
    const Bytes saved = readFileBytes((folder.path() / "work/PIC/DEMO.PIC").string());
    // Fatal, since the checks below index into these bytes.
    ASSERT_EQ(saved.size(), 16384u);
    // The box from the cursor at (320, 100), one step right and down.
    for (auto [x, y] : {std::pair{320, 100}, std::pair{328, 100}, std::pair{320, 108}, std::pair{328, 108}})
        EXPECT_TRUE(saved[rowOffset(y) + x / 8] & pixelMask[x & 7]) << x << "," << y;
    // The configuration lands in work, the parent of PIC, which is where the program ran.
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "work/KESTO2.CFG"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "elsewhere/KESTO2.CFG"));
}

// Without a key script the file is loaded all the same, and the outputs named relative to
// the folder the program was started in are written there.
TEST_F(OpenFileTest, WithoutKeysTheFileIsLoadedAndTheOutputsStayWhereTheyWereMeant) {
    std::filesystem::create_directories("work/PIC");
    const Bytes picture = pictureFile();
    writeFileBytes("work/PIC/BOXES.PIC", picture);
    Options o = headlessOptions();
    // Relative on purpose: the program moves to work, yet the dump is looked for in the fixture's
    // folder.
    o.dumpFile = "out.bin";
    auto run = open("work/PIC/BOXES.PIC", "", o);
    EXPECT_EQ(run->exitCode, 0);
    Bytes display(pictureBytes, 0);
    ByteSource source = memorySource(picture.data(), picture.size());
    readPicture(source, display.data());
    // Found here only if the name was anchored before the folder changed.
    const Bytes dump = readFileBytes((folder.path() / "out.bin").string());
    ASSERT_EQ(dump.size(), 16384u);
    for (int y = 20; y < 90; ++y)  // the picture below the menu bar, left of the panel
        for (int x = 0; x < 500; ++x)
            ASSERT_EQ(bool(dump[rowOffset(y) + x / 8] & pixelMask[x & 7]), (x + y) % 5 == 0) << x << "," << y;
}

TEST_F(OpenFileTest, TheDesktopEntryWithoutAFileWorksInTheUsersFolder) {
    const char* oldHome = std::getenv("HOME");
    // Copied, because the setenv below may invalidate the pointer from getenv. From then on
    // oldHome only tells whether HOME was set at all.
    const std::string savedHome = oldHome ? oldHome : "";
    setenv("HOME", folder.path().c_str(), 1);
    std::filesystem::create_directories("Kesto2/PIC");
    // A file the user already has: neither start may replace or empty it.
    writeFileBytes("Kesto2/PIC/KEEP.PIC", Bytes(16384, 7));
    std::string error;
    for (int start = 0; start < 2; ++start) {  // the first start makes it, the second finds it
        std::filesystem::current_path(folder.path());
        EXPECT_TRUE(enterHomeFolder(error)) << error;
        EXPECT_EQ(here(), (folder.path() / "Kesto2").string());
        // These are relative names, so they are looked up inside Kesto2, the folder just entered.
        for (const char* d : dataFolders) EXPECT_TRUE(std::filesystem::is_directory(d)) << d;
    }
    EXPECT_EQ(readFileBytes("PIC/KEEP.PIC"), Bytes(16384, 7));
    setenv("HOME", folder.path().c_str(), 1);
    writeFileBytes((folder.path() / "plain").string(), {});
    // No folder can be made below a plain file, so this start has to fail, and its message must
    // name the folder it wanted.
    setenv("HOME", (folder.path() / "plain").c_str(), 1);  // a file where the folder would be
    EXPECT_FALSE(enterHomeFolder(error));
    EXPECT_NE(error.find("Kesto2"), std::string::npos) << error;
    // The environment outlives this test, so HOME goes back to its former value, or is removed if
    // there was none.
    if (oldHome) setenv("HOME", savedHome.c_str(), 1);
    else unsetenv("HOME");
}

TEST_F(OpenFileTest, TheNameIsInTheConfigurationWrittenAtExit) {
    writeFileBytes("PLAN.DWG", drawingFile());
    Options o = headlessOptions();
    o.openFile = "PLAN.DWG";
    auto run = runScript("^D", o);  // F10: nothing unsaved, so no question
    const Bytes cfg = readFileBytes("KESTO2.CFG");
    // Built from the iterators, so zero bytes in the record do not cut the text short before the
    // name.
    const std::string text(cfg.begin(), cfg.end());
    EXPECT_NE(text.find("PLAN.DWG"), std::string::npos);
}

TEST_F(OpenFileTest, WhatCannotBeOpenedIsRefusedBeforeTheStart) {
    std::filesystem::create_directory("FOLDER.PIC");
    // A link to itself never resolves; it has to be refused with a reason like any other name.
    std::filesystem::create_symlink("LOOP.PIC", "LOOP.PIC");
    // No notes.txt is ever written, so its expected reason also fixes the order: an unknown
    // extension is reported ahead of a file that is not there.
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {{"NONE.PIC", "NONE.PIC: not found"},
                 {"FOLDER.PIC", "FOLDER.PIC: not a regular file"},
                 {"LOOP.PIC", "LOOP.PIC: not a regular file"},
                 {"notes.txt", "notes.txt: unknown extension"}};
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(checkStartFile(c.name, error)) << c.name;
        // Compares the beginning only, so a message may go on after the reason.
        EXPECT_EQ(error.rfind(c.reason, 0), 0u) << error;
    }
    std::string error;
    // The last name lies beyond the code page, so the configuration could not keep it; the file
    // must be accepted for opening all the same.
    for (const char* good : {"GOOD.PIC", "\u0142\u00F3d\u017A.PIC", "\u56FE.PIC"}) {
        writeFileBytes(good, pictureFile());
        EXPECT_TRUE(checkStartFile(good, error)) << error;
    }
}

}  // namespace
}  // namespace kesto::test
