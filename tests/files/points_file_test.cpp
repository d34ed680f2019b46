// The points files through the name step and the open steps, from the Graph menu's commands.
#include "files/file_commands.h"
#include "files/points_format.h"
#include "drawing/saved_flags.h"
#include "drawing/config.h"
#include "test_support.h"

namespace kesto::test {
namespace {

// Since 37 is odd, the values repeat only after 256 bytes, so within the 128 bytes of a points
// file no two bytes are equal and a shifted or swapped byte shows.
std::vector<uint8_t> patterned(size_t n) {
    std::vector<uint8_t> b(n);
    for (size_t i = 0; i < n; ++i) b[i] = uint8_t(i * 37 + 1);
    return b;
}

class PointsFileTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        std::filesystem::create_directory("PTS");
    }
};

TEST_F(PointsFileTest, SavedFileIsTheLoadedOneByteForByte) {
    auto inFile = patterned(128);  // bytes 80..127 too, which the program does not use
    writeFileBytes("PTS/IN.PTS", inFile);
    // Loading with the flag both ways catches a load that sets it as well as one that clears it.
    for (bool before : {false, true}) {
        saved.pointsSaved = before;
        type("^SPTS\\IN\r");
        loadPoints();
        EXPECT_EQ(saved.pointsSaved, before) << "loading changes no saved flag";
    }
    // Bytes 0 and 1 are 0x01 and 0x26, low byte first, so X of the first point is 0x2601, 9729. At
    // four bytes a point, Y of the last one starts at 19 * 4 + 2 = 78.
    EXPECT_EQ(pointsTable.points[0].x, int16_t(inFile[0] | inFile[1] << 8));
    EXPECT_EQ(pointsTable.points[19].y, int16_t(inFile[78] | inFile[79] << 8));

    saved.pointsSaved = false;
    type("^SPTS\\OUT\r");
    savePoints();
    EXPECT_EQ(readFileBytes("PTS/OUT.PTS"), inFile);
    EXPECT_TRUE(saved.pointsSaved);
    EXPECT_EQ(nameText(config.pointsFileName), "PTS\\OUT.PTS");
}

// A short file is reported and gives the whole points it has; the point it ends inside
// stays as it was, X and Y.
TEST_F(PointsFileTest, ShortFileIsReportedAndGivesItsWholePoints) {
    struct Case {
        const char* name;
        size_t length;
        int beeps;  // the error dialog's
        // Bytes of the table that must come from the file: 6 bytes end inside the second point, so
        // 4 count. At 127 all 80 point bytes are there, yet the file is still reported as short.
        size_t taken;
    } cases[] = {{"empty", 0, 1, 0}, {"three values", 6, 1, 4}, {"all but one byte", 127, 1, 80},
                 {"longer", 300, 0, 80}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // -7 is stored as F9 FF, so an untouched byte reads 0xF9 at an even index and 0xFF at an
        // odd one.
        for (auto& p : pointsTable.points) p = {-7, -7};
        auto file = patterned(c.length);
        writeFileBytes("PTS/SHORT.PTS", file);
        int beeps = screen.beeps;
        type("^SPTS\\SHORT.PTS\rn");
        loadPoints();
        EXPECT_EQ(screen.beeps - beeps, c.beeps);
        auto image = encodePoints(pointsTable);
        for (size_t i = 0; i < 80; ++i)
            EXPECT_EQ(image[i], i < c.taken ? file[i] : (i % 2 ? 0xFF : 0xF9)) << "byte " << i;
        // The longer file opens no error dialog, so its "n" is still queued and would otherwise
        // run into the next case.
        screen.scriptKeys.clear();
    }
}

TEST_F(PointsFileTest, AnEscStaysForTheExitQuestionsAnythingElseBecomesSpace) {
    writeFileBytes("PTS/OLD.PTS", patterned(128));
    struct Case {
        const char* name;
        void (*command)();
        const char* keys;
        uint8_t after;
    } cases[] = {
        {"save, Esc at the name", savePoints, "\x1b", key::esc},
        {"load, Esc at the name", loadPoints, "\x1b", key::esc},
        {"save, Esc at Overwrite", savePoints, "^SPTS\\OLD.PTS\r\x1b", key::esc},
        {"save, N at Overwrite", savePoints, "^SPTS\\OLD.PTS\rn", key::space},
        {"save, written", savePoints, "^SPTS\\NEW.PTS\r", key::space},
        {"load, read", loadPoints, "^SPTS\\OLD.PTS\r", key::space},
        {"load, no such file", loadPoints, "^SPTS\\NONE.PTS\rn", key::space},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An extended key to begin with: the command has to replace both the code and the flag for
        // the checks below to pass.
        keys.currentKey = {key::f7, true};
        type(c.keys);
        c.command();
        EXPECT_EQ(keys.currentKey.code, c.after);
        EXPECT_FALSE(keys.currentKey.extended);
        EXPECT_TRUE(screen.scriptKeys.empty());
    }
    // Two of the saves named this file and were turned down at Overwrite, so its bytes must be the
    // first ones.
    EXPECT_EQ(readFileBytes("PTS/OLD.PTS"), patterned(128));
}

TEST_F(PointsFileTest, FailedSaveKeepsThePointsUnsaved) {
    saved.pointsSaved = false;
    // On Linux /dev/full can be opened, but writing to it fails with "no space left", which gives
    // a full disk without filling one.
    std::filesystem::create_symlink("/dev/full", "PTS/FULL.PTS");
    type("^SPTS\\FULL.PTS\ryn");  // overwrite: yes; "Disk full " then: no
    savePoints();
    EXPECT_FALSE(saved.pointsSaved);
    EXPECT_TRUE(screen.scriptKeys.empty());
}

}  // namespace
}  // namespace kesto::test
