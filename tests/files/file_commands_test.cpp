#include "files/file_commands.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <functional>

#include "drawing/saved_flags.h"
#include "input/line_editor.h"
#include "input/message_box.h"
#include "input/mouse.h"
#include "platform/png_codec.h"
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
    // A picture with something in every part of the drawing area.
    void draw() {
        drawBox(10, 20, 300, 150);
        drawLine(0, 199, 559, 11);
        for (int y = 30; y < 120; y += 7) drawLine(400, int16_t(y), 500, int16_t(y));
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

// A picture file cut short is damaged: reported, and nothing of it reaches the screen.
TEST_F(FileCommandsTest, TruncatedPictureLeavesTheScreenAsItWas) {
    draw();
    removeOverlays();
    auto bare = shot();
    restoreOverlays();
    for (size_t length : {size_t(0), size_t(80), size_t(8192), size_t(16383)}) {
        SCOPED_TRACE(length);
        writeFileBytes("PIC/HALF.PIC", std::vector<uint8_t>(bare.begin(), bare.begin() + long(length)));
        type("y");
        eraseWindow();
        removeOverlays();  // the picture under them (the panel's figures may change)
        const auto erased = shot();
        restoreOverlays();
        type("^SPIC\\HALF.PIC\rn");
        retrieveScreen();
        EXPECT_TRUE(screen.scriptKeys.empty());
        EXPECT_TRUE(view.menuBarOn && view.panelOn);
        removeOverlays();
        EXPECT_EQ(shot(), erased);
        restoreOverlays();
    }
    type("^SPIC\\HALF.PIC\r");
    EXPECT_THROW(retrieveScreen(), ScriptEnded);  // the script ends in the dialog
    EXPECT_EQ(textAt(22, 12, 11), "I/O Error: ");
}

// The case: an old drawing, a heap too small to store the window, F3 D S N, the
// name, Y. Nothing may be written; the box stays on the screen, the old file on disk,
// and no temporary file is left, also when the key script ends at "Out of memory".
TEST_F(FileCommandsTest, ADrawingSaveShortOfMemoryWritesNothing) {
    std::vector<uint8_t> old(57472);
    for (size_t i = 0; i < old.size(); ++i) old[i] = uint8_t(i * 7 + 1);
    struct Case {
        const char* name;
        const char* keys;
    } cases[] = {
        // So short of memory, start-up and the box's undo copy give the notice too.
        {"the out-of-memory notice answered", " b ^M^P\r^=dsn^SDWG\\OLD\ry\r"},
        {"the script ends at the notice", " b ^M^P\r^=dsn^SDWG\\OLD\ry"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFileBytes("DWG/OLD.DWG", old);
        Options o = headlessOptions();
        o.heapKB = 28;
        auto run = runScript(c.keys, o);
        EXPECT_EQ(readFileBytes("DWG/OLD.DWG"), old);
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator("DWG")) names.push_back(e.path().filename());
        EXPECT_EQ(names, std::vector<std::string>{"OLD.DWG"});
        // The box from (320,100) to (328,108) is still there.
        for (int k = 0; k <= 8; ++k) {
            EXPECT_TRUE(run->pixel(320 + k, 100) && run->pixel(320 + k, 108)) << k;
            EXPECT_TRUE(run->pixel(320, 100 + k) && run->pixel(328, 100 + k)) << k;
        }
    }
    // In-process: the flag stays, the screen and the overlays come back as they were.
    platform = &screen;  // the runs above had their own
    options = Options{};
    options.heapKB = 28;
    resetProgramState();
    screen.setVideoMode(VideoMode::Graphics);
    toggleMenuBar();
    togglePanel();
    drawBox(100, 50, 200, 120);
    saved.pictureSaved = false;
    auto before = shot();
    fileKeys("dsn^SDWG\\OLD\ry ");
    EXPECT_TRUE(screen.scriptKeys.empty());
    EXPECT_FALSE(saved.pictureSaved);
    EXPECT_EQ(shot(), before);
    EXPECT_TRUE(view.menuBarOn && view.panelOn);
}

// Huge files and files that are not files: each read takes only what its layout can use
// and ends at once, whatever the file's size or kind.
TEST_F(FileCommandsTest, HugeAndSpecialFilesAreReadOnlyAsFarAsTheirLayoutGoes) {
    const off_t huge = off_t(100) << 30;  // 100 GB, sparse: it costs no disk
    auto sparse = [&](const char* path, std::vector<uint8_t> start) {
        writeFileBytes(path, start);
        ASSERT_EQ(truncate(path, huge), 0);
    };
    std::vector<uint8_t> allTiles(128, 0);
    for (int i = 0; i < 112; ++i) allTiles[i] = 1;
    std::vector<uint8_t> allTilesCompressed = allTiles;
    allTilesCompressed[126] = 0xFF;
    allTilesCompressed[127] = 0x55;
    struct Case {
        const char* name;
        std::function<void()> make;
        void (*command)();
        const char* keys;  // the name, then the answers to any dialog
        int dialogs;
    } cases[] = {
        {"a huge picture: its first 16384 bytes", [&] { sparse("PIC/HUGE.PIC", {}); },
         retrieveScreen, "^SPIC\\HUGE.PIC\r", 0},
        {"a huge compressed picture of empty pairs", [&] { sparse("PIC/HUGE.PIC", {0xAA, 0x55, 0xAA}); },
         retrieveScreen, "^SPIC\\HUGE.PIC\r", 0},
        {"a pipe as a picture", [] { ASSERT_EQ(mkfifo("PIC/FIFO.PIC", 0600), 0); },
         retrieveScreen, "^SPIC\\FIFO.PIC\rn", 1},
        {"a folder as a picture", [] { std::filesystem::create_directory("PIC/DIR.PIC"); },
         retrieveScreen, "^SPIC\\DIR.PIC\rn", 1},
        {"a huge drawing: its header and 28 drawing.tiles", [&] { sparse("DWG/HUGE.DWG", allTiles); },
         retrieveDrawing, "^SDWG\\HUGE.DWG\r", 0},
        {"a huge compressed drawing of empty pairs", [&] { sparse("DWG/HUGE.DWG", allTilesCompressed); },
         retrieveDrawing, "^SDWG\\HUGE.DWG\r", 0},
        {"a pipe as a drawing", [] { ASSERT_EQ(mkfifo("DWG/FIFO.DWG", 0600), 0); },
         retrieveDrawing, "^SDWG\\FIFO.DWG\rn", 1},
        {"huge patterns: their 80 bytes", [&] { sparse("PAT/HUGE.PAT", {}); },
         retrievePattern, "^SPAT\\HUGE.PAT\r", 0},
        {"a device as patterns", [] { std::filesystem::create_symlink("/dev/zero", "PAT/ZERO.PAT"); },
         retrievePattern, "^SPAT\\ZERO.PAT\rn", 1},
        {"a huge font: reported as too long",
         [&] {
             std::filesystem::create_directory("FON");
             sparse("FON/HUGE.FON", {});
         },
         retrieveFont, "^SFON\\HUGE.FON\rn", 1},
        {"huge graph points: their 128 bytes",
         [&] {
             std::filesystem::create_directory("PTS");
             sparse("PTS/HUGE.PTS", {});
         },
         loadPoints, "^SPTS\\HUGE.PTS\r", 0},
    };
    alarm(60);  // a wait in open would hang the run
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        int beeps = screen.beeps;
        type(c.keys);
        auto start = std::chrono::steady_clock::now();
        c.command();
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_LT(seconds, 2.0);
        EXPECT_EQ(screen.beeps - beeps, c.dialogs);
        EXPECT_TRUE(screen.scriptKeys.empty());
        EXPECT_TRUE(view.menuBarOn && view.panelOn);
    }
    alarm(0);
}

TEST_F(FileCommandsTest, ANameWithNothingBeforeTheExtensionCountsAsEsc) {
    saved.pictureSaved = false;
    for (const char* typed : {"\r", "^SPIC\\.PIC\r", "^SPIC\\\r", "^SA:\r"}) {
        SCOPED_TRACE(typed);
        type(typed);
        saveScreen();
        EXPECT_TRUE(lineEditor.promptEscaped);
        EXPECT_EQ(keys.currentKey.code, key::esc);
        EXPECT_FALSE(saved.pictureSaved);
        EXPECT_EQ(nameText(config.pictureFileName), "PIC\\");
    }
    EXPECT_TRUE(std::filesystem::is_empty("PIC"));
}

// Browsing finds A.PIC first; the user changes the A shown into a B. The load takes B, and
// the save asks about B and overwrites B only.
TEST_F(FileCommandsTest, AfterBrowsingTheFileUsedIsTheOneTheFieldShows) {
    std::vector<uint8_t> a(16384, 0x11), b(16384, 0x22);
    writeFileBytes("PIC/A.PIC", a);
    writeFileBytes("PIC/B.PIC", b);
    fileKeys("sr^P^M^M^M^MB\r");
    removeOverlays();
    EXPECT_EQ(shot(), b);
    restoreOverlays();
    EXPECT_EQ(nameText(config.pictureFileName), "PIC\\B.PIC");

    fillScreen(0x33);
    setNameText(config.pictureFileName, "PIC\\");
    // Saving: the question is about the file shown, and Y overwrites that one.
    fileKeys("ssn^P^M^M^M^MB\ry");
    EXPECT_EQ(readFileBytes("PIC/A.PIC"), a);
    auto written = readFileBytes("PIC/B.PIC");
    ASSERT_EQ(written.size(), 16384u);
    EXPECT_EQ(written[rowOffset(100) + 20], 0x33);  // below the menu bar, left of the panel

    // With a mouse, the right button ends the prompt as Enter: the name shown is loaded.
    screen.installMouse();
    mouse.mousePresent = detectMouse();
    setNameText(config.pictureFileName, "PIC\\");
    fillScreen(0x44);
    type("sr^P^M^M^M^MB");
    screen.mouseClick(2);
    keys.currentKey = {key::f3, true};
    fileMenu();
    removeOverlays();
    EXPECT_EQ(std::vector<uint8_t>(screen.display + rowOffset(100), screen.display + rowOffset(100) + 60),
              std::vector<uint8_t>(60, 0x33));
    restoreOverlays();
    EXPECT_EQ(nameText(config.pictureFileName), "PIC\\B.PIC");
}

// A name ending in .PNG at the picture prompts is a PNG: the screen with each row doubled,
// set pixels white on black, as the conversion writes it; read back it is the same screen.
TEST_F(FileCommandsTest, APictureSavedAsPngAndRetrievedIsTheSameScreen) {
    draw();
    removeOverlays();
    const auto bare = shot();
    restoreOverlays();
    const auto picture = shot();
    fileKeys("ssc^SPIC\\SHOT.PNG\r");
    EXPECT_TRUE(saved.pictureSaved);
    const auto png = readFileBytes("PIC/SHOT.PNG");
    int w = 0, h = 0;
    std::vector<uint8_t> grey;
    std::string error;
    ASSERT_TRUE(decodePngGrey(png.data(), png.size(), w, h, grey, error)) << error;
    ASSERT_EQ(w, 640);
    ASSERT_EQ(h, 400);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 640; ++x) {
            const uint8_t want = displayPixel(bare.data(), x, y) ? 255 : 0;
            ASSERT_EQ(grey[size_t(2 * y) * 640 + size_t(x)], want) << x << "," << y;
            ASSERT_EQ(grey[size_t(2 * y + 1) * 640 + size_t(x)], want) << x << "," << y;
        }
    type("y");
    eraseWindow();
    fileKeys("sr^SPIC\\shot.png\r");
    EXPECT_EQ(shot(), picture);

    // A damaged one is refused with the error dialog; the screen and the file stay.
    std::vector<uint8_t> damaged(png.begin(), png.begin() + ptrdiff_t(png.size() / 2));
    writeFileBytes("PIC/HALF.PNG", damaged);
    const auto before = shot();  // the picture just read, the status panel as it stands
    fileKeys("sr^SPIC\\HALF.PNG\rn");
    EXPECT_FALSE(messages.tryAgain);
    EXPECT_TRUE(changedPixels(before.data(), screen.display).empty());
    EXPECT_EQ(readFileBytes("PIC/HALF.PNG"), damaged);
}

TEST_F(FileCommandsTest, NamesBeyondAsciiAreUtf8FilesAndBrowseBack) {
    type("^SPIC\\\x84" "BC\r");  // 84h: a with diaeresis
    saveScreen();
    EXPECT_TRUE(std::filesystem::exists("PIC/\xC3\xA4" "BC.PIC"));
    setNameText(config.pictureFileName, "PIC\\");
    type("^P\r");
    retrieveScreen();
    EXPECT_EQ(nameText(config.pictureFileName), "PIC\\\x84" "BC.PIC");
}

TEST_F(FileCommandsTest, ExitQuestionSavesThePicture) {
    Options o = headlessOptions();
    TempFolder runFolder;  // the run in a folder of its own, without the fixture's files
    std::filesystem::create_directory("PIC");
    auto run = runScript("b^M^P\r^Dy^SPIC\\EXIT\r", o);
    EXPECT_EQ(run->screen.videoMode, VideoMode::Text);
    EXPECT_EQ(readFileBytes("PIC/EXIT.PIC").size(), 16384u);
    // The next run starts its picture prompt with that name.
    auto cfg = readFileBytes("KESTO2.CFG");
    ASSERT_EQ(cfg.size(), 244u);
    EXPECT_EQ(std::string(cfg.begin() + 41, cfg.begin() + 41 + cfg[40]), "PIC\\EXIT.PIC");
}

// A save that the user asked for at the exit and that did not happen leaves the program
// running, so the work can still be saved; a second F10 and N end it.
TEST_F(FileCommandsTest, ASaveAtTheExitThatDidNotHappenKeepsTheProgramRunning) {
    Options o = headlessOptions();
    std::filesystem::create_symlink("/dev/full", "PIC/FULL.PIC");
    writeFileBytes("PIC/OLD.PIC", {1, 2, 3});
    struct Case {
        const char* name;
        const char* keys;
    } cases[] = {
        {"the disk is full and N at Try again", "b^M^P\r^Dy^SPIC\\FULL.PIC\ryn"},
        {"N at Overwrite", "b^M^P\r^Dy^SPIC\\OLD.PIC\rn"},
        {"Enter on the bare folder name", "b^M^P\r^Dy\r"},
        {"Esc at the name", "b^M^P\r^Dy\x1b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove("KESTO2.CFG");  // each run starts from the default name
        EXPECT_EQ(runScript(c.keys, o)->screen.videoMode, VideoMode::Graphics);
        std::filesystem::remove("KESTO2.CFG");
        EXPECT_EQ(runScript(std::string(c.keys) + "^Dn", o)->screen.videoMode, VideoMode::Text);
        EXPECT_EQ(readFileBytes("PIC/OLD.PIC"), (std::vector<uint8_t>{1, 2, 3}));
    }
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator("PIC")) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"FULL.PIC", "OLD.PIC"}));
}

// Work spread over several windows is offered as a drawing; work in the shown window
// alone stays a picture.
TEST_F(FileCommandsTest, ExitQuestionOffersTheDrawingWhenItReachesBeyondTheWindow) {
    Options o = headlessOptions();
    // A line from x 296 to 320 on row 100: the left part lies in tile 5, which window 2
    // (tiles 2, 3, 6, 7) does not show.
    const std::string line = "l^K^K^K\r";
    struct Case {
        const char* name;
        std::string keys;
        const char* question;
    } cases[] = {
        {"drawn in window 1, shown from window 2", line + "^t^D", "Drawing not saved"},
        {"drawn and shown in window 1", line + "^D", "Picture not saved"},
        {"only blank drawing.tiles beyond the window", "b^M^P\r^t^D", "Picture not saved"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove("KESTO2.CFG");
        auto run = runScript(c.keys, o);  // the script ends at the question
        EXPECT_EQ(screenText(run->screen.display, 22, 12, 17), c.question);
    }
    std::filesystem::remove("KESTO2.CFG");
    auto run = runScript(line + "^t^Dyn^SDWG\\ALL\r", o);
    EXPECT_EQ(run->screen.videoMode, VideoMode::Text);
    auto file = readFileBytes("DWG/ALL.DWG");
    // Tiles 1, 2, 3, 5, 6, 7 are there, in the normal layout.
    ASSERT_EQ(file.size(), 128u + 6 * 4096);
    for (int t = 1; t <= 28; ++t) {
        bool present = t <= 3 || (t >= 5 && t <= 7);
        EXPECT_EQ(file[4 * (t - 1)] || file[4 * (t - 1) + 1], present) << t;
    }
    // Row 0 of tile 5 (the fourth present) holds x 296..319: bytes 37..39.
    const uint8_t* tile5 = file.data() + 128 + 3 * 4096;
    for (int b = 0; b < 40; ++b) EXPECT_EQ(tile5[b], b >= 37 ? 0xFF : 0x00) << b;
    // Tile 6 starts with x 320, the line's last pixel.
    EXPECT_EQ(file[128 + 4 * 4096], 0x80);
}

}  // namespace
}  // namespace kesto::test
