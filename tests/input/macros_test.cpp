// Macros in whole runs of the program: recorded from the keyboard and the mouse into a
// file, played back from it, refused when nested, kept when the run ends.
#include <sys/resource.h>

#include <csignal>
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
