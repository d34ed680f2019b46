#include "files/file_commands.h"

#include <fstream>

#include "drawing/saved_flags.h"
#include "screen/patterns.h"
#include "platform/heap.h"
#include "drawing/overlays.h"
#include "drawing/tiles.h"
#include "drawing/undo.h"
#include "drawing/config.h"
#include "shell/program.h"
#include "test_support.h"

namespace kesto::test {
namespace {


class FileCommandsTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        for (const char* d : {"PIC", "DWG", "PAT"}) std::filesystem::create_directory(d);
        toggleMenuBar();
        togglePanel();
    }
    std::vector<uint8_t> shot() const { return {screen.display, screen.display + displayBytes}; }
    // A picture with something in every part of the drawing area.
    void draw() {
        drawBox(10, 20, 300, 150);
        drawLine(0, 199, 559, 11);
        for (int y = 30; y < 120; y += 7) drawLine(400, int16_t(y), 500, int16_t(y));
    }
    // The File menu by its keys: kind, action, then (for pictures and drawings) the layout.
    void fileKeys(const std::string& script) {
        type(script);
        keys.currentKey = {key::f3, true};
        fileMenu();
    }
};

TEST_F(FileCommandsTest, PictureRoundTripsInBothLayouts) {
    draw();
    auto picture = shot();
    fileKeys("ssn^SPIC\\NORMAL\r");
    EXPECT_EQ(readFileBytes("PIC/NORMAL.PIC").size(), 16384u);
    fileKeys("ssc^SPIC\\SMALL\r");
    auto small = readFileBytes("PIC/SMALL.PIC");
    ASSERT_GT(small.size(), 3u);
    EXPECT_LT(small.size(), 16384u);
    EXPECT_EQ(small[0], 0xAA);
    EXPECT_EQ(small[1], 0x55);
    EXPECT_EQ(small[2], 0xAA);
    EXPECT_TRUE(saved.pictureSaved);
    // The files hold the picture without the overlays.
    removeOverlays();
    auto bare = shot();
    restoreOverlays();
    EXPECT_EQ(readFileBytes("PIC/NORMAL.PIC"), bare);
    for (const char* name : {"PIC\\NORMAL.PIC", "PIC\\SMALL.PIC"}) {
        SCOPED_TRACE(name);
        type("y");
        eraseWindow();
        fileKeys(std::string("sr^S") + name + "\r");
        EXPECT_EQ(shot(), picture);
    }
    EXPECT_EQ(nameText(config.pictureFileName), "PIC\\SMALL.PIC");
}

TEST_F(FileCommandsTest, NameStepAddsTheDefaultExtensionOnlyWithoutADot) {
    struct Case {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"PLAN", "PLAN.DWG"}, {"PLAN.", "PLAN."}, {"..\\PLAN", "..\\PLAN"}, {"DWG\\A.B", "DWG\\A.B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        type(std::string("^S") + c.typed + "\rn");  // no to "File not found / Try again"
        retrieveDrawing();
        EXPECT_EQ(nameText(config.drawingFileName), c.stored);
    }
}

TEST_F(FileCommandsTest, OverwriteQuestion) {
    writeFileBytes("PIC/OLD.PIC", {1, 2, 3});
    saved.pictureSaved = false;
    for (const char* answer : {"n", "\x1b"}) {
        type(std::string("^SPIC\\OLD.PIC\r") + answer);
        saveScreen();
        EXPECT_EQ(readFileBytes("PIC/OLD.PIC"), (std::vector<uint8_t>{1, 2, 3}));
        EXPECT_FALSE(saved.pictureSaved);
    }
    type("^SPIC\\old.pic\ry");  // the existing name matches whatever its case
    saveScreen();
    EXPECT_EQ(readFileBytes("PIC/OLD.PIC").size(), 16384u);
    EXPECT_FALSE(std::filesystem::exists("PIC/old.pic") &&
                 !std::filesystem::equivalent("PIC/old.pic", "PIC/OLD.PIC"));
    EXPECT_TRUE(saved.pictureSaved);
}

TEST_F(FileCommandsTest, EscAnywhereLeavesFilesAndFlags) {
    saved.pictureSaved = false;
    auto before = shot();
    for (const char* keys : {"s\x1b", "ss\x1b", "d\x1b", "ssn\x1b", "pr\x1b"}) {
        SCOPED_TRACE(keys);
        fileKeys(keys);
        EXPECT_FALSE(saved.pictureSaved);
        EXPECT_EQ(shot(), before);
    }
    EXPECT_TRUE(std::filesystem::is_empty("PIC"));
    EXPECT_EQ(nameText(config.pictureFileName), "PIC\\");
}

TEST_F(FileCommandsTest, MissingFolderIsReportedAndRetried) {
    int beeps = screen.beeps;
    type("^SNOPE\\X.PIC\ryn");  // the dialog twice: try again, then give up
    retrieveScreen();
    EXPECT_EQ(screen.beeps - beeps, 2);
    EXPECT_TRUE(screen.scriptKeys.empty());
    // Writing into a missing folder: the probe says 3, the creation too.
    type("^SNOPE\\X.PIC\rnn");
    saveScreen();
    EXPECT_TRUE(screen.scriptKeys.empty());
    EXPECT_FALSE(std::filesystem::exists("NOPE"));
}

TEST_F(FileCommandsTest, FailedSaveKeepsTheWorkUnsavedAndTheOldFile) {
    saved.pictureSaved = false;
    std::filesystem::create_symlink("/dev/full", "PIC/FULL.PIC");
    type("^SPIC\\FULL.PIC\ryn");  // overwrite: yes; "Disk full " then: no
    saveScreen();
    EXPECT_FALSE(saved.pictureSaved);
    EXPECT_TRUE(screen.scriptKeys.empty());

    saved.patternSaved = false;
    std::filesystem::create_symlink("/dev/full", "PAT/FULL.PAT");
    type("^SPAT\\FULL.PAT\ryn");
    savePattern();
    EXPECT_FALSE(saved.patternSaved);
}

TEST_F(FileCommandsTest, PatternsRoundTrip) {
    patterns.patternTable[3][0] = 0x5A;
    type("^SPAT\\MINE\r");
    saved.patternSaved = false;
    savePattern();
    EXPECT_TRUE(saved.patternSaved);
    auto bytes = readFileBytes("PAT/MINE.PAT");
    ASSERT_EQ(bytes.size(), 80u);
    EXPECT_EQ(bytes[24], 0x5A);
    EXPECT_EQ(bytes[8], 0x00);  // pattern 2, the empty one
    patterns = {};
    type("^SPAT\\MINE\r");
    retrievePattern();
    EXPECT_EQ(patterns.patternTable[3][0], 0x5A);
}

TEST_F(FileCommandsTest, DrawingRoundTripAcrossWindows) {
    drawLine(0, 100, 559, 100);
    windowRight();
    drawBox(100, 50, 200, 150);
    windowDown();  // window 6
    drawLine(0, 20, 300, 180);
    for (int compressed = 0; compressed < 2; ++compressed) {
        SCOPED_TRACE(compressed);
        // The second save answers "Overwrite [Y/N]?".
        type(compressed ? "dsc^SDWG\\ALL\ry" : "dsn^SDWG\\ALL\r");
        keys.currentKey = {key::f3, true};
        fileMenu();
        EXPECT_TRUE(saved.pictureSaved);
        auto shown = shot();
        // Load it back over an erased drawing; the shown window comes back as it was.
        type("y");
        eraseDrawing();
        type("dr^SDWG\\ALL\r");
        keys.currentKey = {key::f3, true};
        fileMenu();
        EXPECT_EQ(shot(), shown);
        windowUp();
        windowLeft();
        EXPECT_TRUE(pixel(0, 100) && pixel(319, 100));
        windowRight();
        windowDown();
    }
    auto bytes = readFileBytes("DWG/ALL.DWG");
    EXPECT_EQ(bytes[126], 0xFF);
    EXPECT_EQ(bytes[127], 0x55);
}

TEST_F(FileCommandsTest, ShortDrawingHeaderKeepsTheDrawing) {
    drawBox(30, 30, 90, 90);
    windowRight();
    windowLeft();
    auto before = shot();
    writeFileBytes("DWG/BAD.DWG", std::vector<uint8_t>(50, 0));
    type("^SDWG\\BAD.DWG\rn");
    retrieveDrawing();
    EXPECT_EQ(shot(), before);
    EXPECT_TRUE(view.menuBarOn && view.panelOn);
}

TEST_F(FileCommandsTest, TruncatedPictureKeepsTheRestOfTheScreen) {
    draw();
    removeOverlays();
    auto bare = shot();
    restoreOverlays();
    std::vector<uint8_t> half(bare.begin(), bare.begin() + 8192);
    writeFileBytes("PIC/HALF.PIC", half);
    type("y");
    eraseWindow();
    type("^SPIC\\HALF.PIC\rn");  // the short read is reported
    retrieveScreen();
    EXPECT_TRUE(screen.scriptKeys.empty());
    // The even rows came back; the odd rows stayed erased.
    EXPECT_TRUE(pixel(10, 20));
    EXPECT_FALSE(pixel(10, 21));
}

TEST_F(FileCommandsTest, ExitQuestionSavesThePicture) {
    Options o;
    o.headless = true;
    std::filesystem::create_directory("run");
    std::filesystem::current_path("run");
    std::filesystem::create_directory("PIC");
    auto run = runScript("b^M^P\r^Dy^SPIC\\EXIT\r", o);
    EXPECT_EQ(run->screen.videoMode, VideoMode::Text);
    EXPECT_EQ(readFileBytes("PIC/EXIT.PIC").size(), 16384u);
    // The next run starts its picture prompt with that name.
    auto cfg = readFileBytes("KESTO2.CFG");
    ASSERT_EQ(cfg.size(), 244u);
    EXPECT_EQ(std::string(cfg.begin() + 41, cfg.begin() + 41 + cfg[40]), "PIC\\EXIT.PIC");
    std::filesystem::current_path("..");
}

}  // namespace
}  // namespace kesto::test
