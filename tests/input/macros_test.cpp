// Macros in whole runs of the program: recorded from the keyboard and the mouse into a
// file, played back from it, refused when nested, kept when the run ends.
#include <sys/resource.h>

#include <unistd.h>

#include <csignal>
#include <cstring>
#include <fstream>

#include "input/command_key.h"
#include "input/macros.h"
#include "test_support.h"

namespace kesto::test {
namespace {

// F3, Macro, Save / Retrieve, then a name typed over the field.
std::string recordTo(const std::string& name) { return "^=ms^S" + name + "\r"; }
std::string playFrom(const std::string& name) { return "^=mr^S" + name + "\r"; }

// Keys the command key reader takes itself and that leave nothing changed: "+-" n times.
std::string idleKeys(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "+-";
    return s;
}

std::string fileText(const std::string& path) {
    auto bytes = readFileBytes(path);
    return {bytes.begin(), bytes.end()};
}

class MacroRun : public ::testing::Test {
protected:
    TempFolder folder;
    std::unique_ptr<HeadlessPlatform> screen = std::make_unique<HeadlessPlatform>();

    void type(const std::string& keys) { appendKeyScript(screen->scriptKeys, keys); }
    // Runs the program on what was typed (and scripted for the mouse); a fresh platform
    // is ready for the next run afterwards. Returns the display memory.
    std::vector<uint8_t> run() {
        EXPECT_EQ(runProgram(*screen, headlessOptions()), 0);
        last = std::move(screen);
        screen = std::make_unique<HeadlessPlatform>();
        return {last->display, last->display + displayBytes};
    }
    bool pixel(int x, int y) const { return displayPixel(last->display, x, y); }
    // The box outline from (x0,y0) to (x1,y1) and nothing else in the drawing area.
    void expectOnlyBox(int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = 11; y < 200; ++y)
            for (int x = 0; x < 560; ++x) {
                bool edge = (x >= x0 && x <= x1 && (y == y0 || y == y1)) ||
                            (y >= y0 && y <= y1 && (x == x0 || x == x1));
                if (pixel(x, y) != edge && ++n < 5) ADD_FAILURE() << "pixel " << x << "," << y;
            }
        EXPECT_EQ(n, 0);
    }
    std::string textAt(int column, int row, int length) const {
        return screenText(last->display, column, row, length);
    }
    std::unique_ptr<HeadlessPlatform> last;
};

TEST_F(MacroRun, RecordingABoxWritesSevenBytesAndPlayingItDrawsTheSameBox) {
    type(" " + recordTo("BOX") + "b^M^M\r%");
    auto recorded = run();
    EXPECT_EQ(fileText("BOX.MAC"), std::string("b^M^M\r%"));
    expectOnlyBox(320, 100, 336, 100);

    type(" " + playFrom("BOX"));
    EXPECT_EQ(run(), recorded);
}

TEST_F(MacroRun, ACaretTypedWhileRecordingMarksTheNextKeyOnPlayback) {
    // "^b" on playback is the extended key 62h, not the box: nothing is drawn.
    type(" " + recordTo("CARET"));
    screen->scriptKeys.push_back('^');
    type("b%");
    run();
    EXPECT_EQ(fileText("CARET.MAC"), "^b%");
    type(" " + playFrom("CARET") + "L^M\r");
    run();
    expectOnlyBox(320, 100, 328, 100);  // the line typed after the macro, nothing before
}

TEST_F(MacroRun, PlaybackEndsAtPercentOrAtTheEndAndTheKeyboardFollows) {
    struct Case {
        const char* name;
        std::string file;
    };
    for (const Case& c : {Case{"only percent", "%"}, Case{"empty", ""},
                          Case{"percent then keys", "%b^M\r"},
                          Case{"no end: Ctrl-Z", "\x1A" "b^M\r"}}) {
        SCOPED_TRACE(c.name);
        writeFileBytes("M.MAC", {c.file.begin(), c.file.end()});
        type(" " + playFrom("M") + "L^P\r");
        run();
        expectOnlyBox(320, 100, 320, 108);
    }
}

TEST_F(MacroRun, EnterAndLineFeedsInAFile) {
    // b, Right, Enter (CR LF: one Enter), then L, Down, Enter with bare line feeds between.
    writeFileBytes("M.MAC", {'b', '^', 'M', '\r', '\n', '\n', 'L', '\n', '^', 'P', '\r'});
    type(" " + playFrom("M"));
    run();
    // The cursor stays on the box's second corner, where the line starts.
    for (int x = 320; x <= 328; ++x) EXPECT_TRUE(pixel(x, 100)) << x;
    for (int y = 100; y <= 108; ++y) EXPECT_TRUE(pixel(328, y)) << y;
}

TEST_F(MacroRun, ANestedMacroIsRefusedBeforeAnyPrompt) {
    struct Case {
        const char* name;
        std::string start, nested;
    };
    writeFileBytes("OTHER.MAC", {'q'});
    for (const Case& c : {Case{"record while recording", recordTo("A"), "^=ms"},
                          Case{"play while recording", recordTo("A"), "^=mr"},
                          Case{"play while playing", playFrom("P"), ""}}) {
        SCOPED_TRACE(c.name);
        writeFileBytes("P.MAC", {'^', '=', 'm', 'r'});  // F3, Macro, Retrieve
        std::filesystem::remove("A.MAC");
        type(" " + c.start + c.nested);
        run();
        // The script ends while the refusal waits for a key: no name prompt was shown.
        EXPECT_EQ(textAt(22, 12, 25), "Nested Macros not allowed");
        EXPECT_EQ(textAt(22, 13, 13), "Press any key");
        EXPECT_EQ(fileText("OTHER.MAC"), "q");
        EXPECT_EQ(fileText("P.MAC"), "^=mr");
    }
}

TEST_F(MacroRun, ARecordingStillOpenIsKeptAtTheEndOfAScriptAndAtF10) {
    type(" " + recordTo("OPEN") + "b^M\r");
    run();
    EXPECT_EQ(fileText("OPEN.MAC"), "b^M\r");

    // The F10 that ends the program ("Picture not saved": N) is left out: played back
    // it would end the program. One whose exit is called off (Esc) stays.
    type(" " + recordTo("EXIT") + "L^M\r^D\x1b" "b^M\r^Dn");
    run();
    EXPECT_EQ(last->videoMode, VideoMode::Text);
    EXPECT_EQ(fileText("EXIT.MAC"), "L^M\r^Db^M\r");
    // Closing the window is the same F10.
    type(" " + recordTo("SHUT") + "L^M\r^\xFFn");
    run();
    EXPECT_EQ(last->videoMode, VideoMode::Text);
    EXPECT_EQ(fileText("SHUT.MAC"), "L^M\r");
}

TEST_F(MacroRun, AResetClosesTheStream) {
    platform = screen.get();
    resetProgramState();
    DosFile f;
    ASSERT_EQ(dosCreate(f, "R.MAC"), dosOk);
    startMacroRecording(f);
    macroStream.pending = "ab";
    resetProgramState();
    EXPECT_FALSE(keys.macroRecording);
    EXPECT_EQ(macroStream.file.fd, -1);
    EXPECT_EQ(fileText("R.MAC"), "ab");
    writeFileBytes("P.MAC", {'x'});
    ASSERT_EQ(dosOpenRead(f, "P.MAC"), dosOk);
    startMacroPlayback(f);
    resetProgramState();
    EXPECT_FALSE(keys.macroPlaying);
    EXPECT_EQ(macroStream.file.fd, -1);
}

TEST_F(MacroRun, AWriteErrorIsShownOnceAndEndsTheRecording) {
    // The file may not grow beyond 100 bytes; the recording writes in blocks of 512.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    auto keepSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // 700 keys, the error box answered N, then a line that is not recorded.
    type(" " + recordTo("BIG") + idleKeys(350) + "nL^M\r");
    run();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, keepSignal);
    EXPECT_EQ(last->beeps, 1);
    EXPECT_FALSE(std::filesystem::exists("BIG.MAC"));
    for (int x = 320; x <= 328; ++x) EXPECT_TRUE(pixel(x, 100)) << x;
}

TEST_F(MacroRun, HostileFilesKeepTheCursorOnTheDrawingArea) {
    struct Case {
        const char* name;
        std::string file;
        int x, y;  // where the cursor ends
    };
    const std::string big = "^~32767\r\n32767\r\n";
    for (const Case& c : {
             Case{"junk numbers count as 0", "^~99999\r\nabc\r\n", 320, 100},
             Case{"sums that overflow stop at the edge", big + big + big, 559, 199},
             Case{"far left and up", "^~-9999\r\n-9999\r\n", 0, 11},
             Case{"a motion line without end", "^~   -5" + std::string(5000, ' '), 315, 100},
         }) {
        SCOPED_TRACE(c.name);
        writeFileBytes("M.MAC", {c.file.begin(), c.file.end()});
        type(" " + playFrom("M"));
        run();
        EXPECT_EQ(reader.cursorX, c.x);
        EXPECT_EQ(reader.cursorY, c.y);
    }
}

TEST_F(MacroRun, AHugeFileIsStreamedToItsEnd) {
    // 100 000 keys without a command, then a line: all played, the keyboard follows.
    std::string text = idleKeys(50000);
    text += "L^M\r";
    writeFileBytes("M.MAC", {text.begin(), text.end()});
    type(" " + playFrom("M") + "L^P\r");
    run();
    for (int x = 320; x <= 328; ++x) EXPECT_TRUE(pixel(x, 100)) << x;
    for (int y = 100; y <= 108; ++y) EXPECT_TRUE(pixel(328, y)) << y;
}

// ---- with the mouse ----

TEST_F(MacroRun, AMouseDrawnBoxRecordsItsMotionsAndPlaysBackTheSame) {
    // b, the pointer moved twice, a right click (Enter), then "%".
    type(" " + recordTo("MOUSE") + "b");
    screen->mouseTo(340, 120);
    screen->mouseTo(360, 150);
    screen->mouseClick(2);
    type("%");
    auto recorded = run();
    expectOnlyBox(320, 100, 360, 150);
    // Each key as the poll that gave it saw it: the typed b stays a b.
    EXPECT_EQ(fileText("MOUSE.MAC"),
              "b^~   20\r\n   20\r\n^~   20\r\n   30\r\n^x\r\n%");

    // Played back without a mouse: the first motion does not confirm the box.
    type(" " + playFrom("MOUSE"));
    EXPECT_EQ(run(), recorded);
}

TEST_F(MacroRun, PlayedKeysAreNotTurnedIntoClicksByTheLastLivePoll) {
    // The live right click that ends the name prompt is the last poll before playback.
    writeFileBytes("M.MAC", {'L', '^', 'M', '^', 'M', '\r'});
    type(" ^=m");
    screen->mouseTo(150, 20);  // on "[R]etrieve" (entry 1, column 11)
    screen->mouseClick(2);
    type("^SM");
    screen->mouseClick(2);
    run();
    expectOnlyBox(320, 100, 336, 100);
}

TEST_F(MacroRun, MotionAndButtonOfOnePollAreBothRecorded) {
    platform = screen.get();
    resetProgramState();
    DosFile f;
    ASSERT_EQ(dosCreate(f, "B.MAC"), dosOk);
    startMacroRecording(f);
    reader.cursorX = 100, reader.cursorY = 50;
    mouse.mouseX = 90, mouse.mouseY = 60, mouse.mouseMoved = true, mouse.rightButton = true;
    keys.currentKey = {0x4F, true};
    recordKey(true);
    mouse.mouseMoved = false, mouse.rightButton = false, mouse.bothButtons = true;
    keys.currentKey = {27, false};
    recordKey(true);
    closeMacroStream();
    EXPECT_EQ(fileText("B.MAC"), "^~  -10\r\n   10\r\n^x\r\n^[\r\n");
}

}  // namespace
}  // namespace kesto::test

namespace kesto::test {
namespace {

// ---- mouse actions in macros ----

class MacroMouse : public MacroRun {
protected:
    // Keys and mouse steps in the key-script notation.
    void script(const std::string& s) {
        std::string error;
        ASSERT_TRUE(screen->typeScript(s, error)) << error;
    }
};

TEST_F(MacroMouse, AHeldButtonIsRecordedOncePerKeyItGives) {
    struct Case {
        const char* name;
        const char* steps;
        const char* recorded;
    };
    for (const Case& c : {Case{"a 100 ms right click", "^~2;^~w100;^~0;", "^x\r\n"},
                          Case{"held 600 ms: the press and one repeat", "^~2;^~w600;^~0;", "^x\r\n^x\r\n"},
                          Case{"both buttons: one Esc", "^~3;^~w700;^~1;^~0;", "^[\r\n"}}) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove("CLICK.MAC");
        screen->installMouse();
        script(" " + recordTo("CLICK") + c.steps + "%");
        run();
        EXPECT_EQ(fileText("CLICK.MAC"), std::string(c.recorded) + "%");
    }
}

TEST_F(MacroMouse, PlayedMouseActionsDoWhatTheMouseDid) {
    struct Case {
        const char* name;
        const char* macro;
        int column;  // where the opened menu's second entry is written, or -1
        const char* second;
        int plotMode;
    };
    const Case cases[] = {
        // A left click at the command level opens the Draw menu.
        {"left click", "^\r\n", 2, "[A]rc", 0},
        // To (40, 3), kept on the drawing area's top row; a right click there is F2.
        {"right click on the menu bar", "^~ -280\r\n  -97\r\n^x\r\n", 2, "[A]rc", 0},
        {"right click on the File menu's place", "^~ -220\r\n  -97\r\n^x\r\n", 13, "[D]rawing", 0},
        // The Mode menu (F5): the pointer above its first entry highlights the last,
        // Transparent, and the right button takes it.
        {"motion in a menu", "^?^~  -20\r\n  -88\r\n^x\r\n", -1, "", 128},
    };
    for (bool withMouse : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (withMouse ? ", a mouse installed" : ", no mouse"));
            writeFileBytes("P.MAC", std::vector<uint8_t>(c.macro, c.macro + strlen(c.macro)));
            if (withMouse) screen->installMouse();
            type(" " + playFrom("P"));
            run();
            if (c.column >= 0) {
                EXPECT_EQ(textAt(c.column, 4, int(strlen(c.second))), c.second);
            }
            EXPECT_EQ(bitmap.plotMode, c.plotMode);
        }
    }
}

TEST_F(MacroMouse, CtrlBreakOrAWindowCloseStopsALongPlayback) {
    // Played whole, 1000 "+" and 2000 "-" leave the step at 2; the stop comes within the
    // first 1025 keys, and the keys typed after it are read from the keyboard: a line
    // Right with the step of then (clipped at the drawing area's edge).
    std::string steps = std::string(1000, '+') + std::string(2000, '-');
    writeFileBytes("LONG.MAC", std::vector<uint8_t>(steps.begin(), steps.end()));
    type(" " + playFrom("LONG") + std::string("^\0", 2) + "l^M\r");
    run();
    EXPECT_FALSE(keys.macroPlaying);
    EXPECT_GT(reader.gridStep, 900);
    for (int x = 320; x <= 559; ++x) EXPECT_TRUE(pixel(x, 100)) << x;

    // A close stops it too, and then asks the exit questions as F10 does.
    type(" " + playFrom("LONG") + "^\xFF" "n");
    run();
    EXPECT_FALSE(keys.macroPlaying);
    EXPECT_GT(reader.gridStep, 900);
    EXPECT_EQ(last->videoMode, VideoMode::Text);
}

TEST_F(MacroMouse, AFileOfNulKeysEndsAtOnce) {
    writeFileBytes("ZERO.MAC", std::vector<uint8_t>(1 << 20, 0));
    type(" " + playFrom("ZERO") + "b^M^M\r");
    run();
    expectOnlyBox(320, 100, 336, 100);
}

TEST_F(MacroMouse, ARecordingThatCannotBeWrittenAtTheEndIsOneLineAndStatusOne) {
    // 300 keys stay in the recording's buffer until the script ends; the file may not
    // grow beyond 100 bytes.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    auto keepSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    type(" " + recordTo("FULL") + idleKeys(150));
    testing::internal::CaptureStderr();
    const int status = runProgram(*screen, headlessOptions());
    const std::string err = testing::internal::GetCapturedStderr();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, keepSignal);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("FULL.MAC"), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists("FULL.MAC"));
}

}  // namespace
}  // namespace kesto::test

namespace kesto::test {
namespace {

// Recording "b" and Right, then the signal: the file is kept as if "%" had been typed.
void recordThenGet(int sig) {
    static HeadlessPlatform screen;
    platform = &screen;
    resetProgramState();
    DosFile f;
    if (dosCreate(f, "SIG.MAC") != dosOk) _exit(3);
    startMacroRecording(f);
    keys.currentKey = {'b', false};
    recordKey(false);
    keys.currentKey = {0x4D, true};
    recordKey(false);
    installTempFileCleanup();
    raise(sig);
    _exit(4);  // not reached: the signal ends the program
}

TEST(MacroSignal, ARecordingOpenWhenTheProgramIsToldToEndIsKept) {
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "fast");  // the child goes on from the fork
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(sig));
        TempFolder folder;
        EXPECT_EXIT(recordThenGet(sig), testing::KilledBySignal(sig), "");
        EXPECT_EQ(fileText("SIG.MAC"), "b^M%");
        std::error_code ec;
        int others = 0;
        for (auto& e : std::filesystem::directory_iterator(".", ec)) others += e.path().filename() != "SIG.MAC";
        EXPECT_EQ(others, 0) << "no temporary file is left";
    }
    GTEST_FLAG_SET(death_test_style, style);
}

}  // namespace
}  // namespace kesto::test
