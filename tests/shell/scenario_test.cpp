// Whole runs of the program from key scripts.
#include <fstream>

#include "drawing/config.h"
#include "test_support.h"

namespace kesto::test {
namespace {

class ScenarioTest : public ::testing::Test {
protected:
    TempFolder folder;
};

TEST_F(ScenarioTest, TitleKeyIsTheFirstCommand) {
    auto r = runScript("b^M^M^M^M^M^P^P^P^P^P\r", headlessOptions());
    EXPECT_EQ(r->exitCode, 0);
    EXPECT_EQ(r->screen.videoMode, VideoMode::Graphics);
    // The box from (320,100) to (360,140): 2*41 + 2*39 pixels, nothing else (cursor gone).
    EXPECT_EQ(r->drawnPixels(), 160);
    for (int x = 320; x <= 360; ++x) EXPECT_TRUE(r->pixel(x, 100) && r->pixel(x, 140)) << x;
    for (int y = 100; y <= 140; ++y) EXPECT_TRUE(r->pixel(320, y) && r->pixel(360, y)) << y;
}

TEST_F(ScenarioTest, TitleScreenWaitsInTextMode) {
    auto r = runScript("", headlessOptions());
    EXPECT_EQ(r->exitCode, 0);
    EXPECT_EQ(r->screen.videoMode, VideoMode::Text);
    auto row = [&](int n) {
        std::string s;
        for (int c = 0; c < 80; ++c) s += char(r->screen.textCells[(n - 1) * 80 + c] & 0xFF);
        return s;
    };
    EXPECT_EQ(row(2).substr(0, 26), "\xB3   Kesto II  release 3.24");
    EXPECT_EQ(uint8_t(row(1)[0]), 0xDA);
    EXPECT_EQ(uint8_t(row(3)[79]), 0xD9);
    EXPECT_EQ(row(24).substr(27, 22), "press any key to begin");
    EXPECT_EQ(r->screen.textCells[23 * 80 + 27] >> 8, 0x4E);
    EXPECT_EQ(r->screen.textCells[1 * 80 + 5] >> 8, 0x0E);
}

TEST_F(ScenarioTest, F10WritesTheConfigurationAndEndsInTextMode) {
    auto r = runScript(" ^D", headlessOptions());
    EXPECT_EQ(r->exitCode, 0);
    EXPECT_EQ(r->screen.videoMode, VideoMode::Text);
    EXPECT_EQ(readFileBytes("KESTO2.CFG").size(), 244u);
}

TEST_F(ScenarioTest, ExitQuestionAfterADrawing) {
    // N: ends without saving the picture. Esc: back to the drawing, configuration written.
    auto r = runScript("L^M\r^Dn", headlessOptions());
    EXPECT_EQ(r->screen.videoMode, VideoMode::Text);
    EXPECT_EQ(r->screen.beeps, 1);
    std::filesystem::remove("KESTO2.CFG");
    auto esc = runScript("L^M\r^D\x1bL^P\r", headlessOptions());
    EXPECT_EQ(esc->screen.videoMode, VideoMode::Graphics);
    EXPECT_EQ(readFileBytes("KESTO2.CFG").size(), 244u);
    for (int x = 320; x <= 328; ++x) EXPECT_TRUE(esc->pixel(x, 100)) << x;
    for (int y = 100; y <= 108; ++y) EXPECT_TRUE(esc->pixel(328, y)) << y;
}

TEST_F(ScenarioTest, EscCancelsAndTypedCountsAndSuspendShapeTheLine) {
    auto cancelled = runScript("b^M^M\x1b", headlessOptions());
    EXPECT_EQ(cancelled->drawnPixels(), 0);
    // 30 Right: a line of 31 pixels; then Suspend and three Downs: one pixel each.
    auto line = runScript("l30^M\rls^P^P^P\r", headlessOptions());
    for (int x = 320; x <= 350; ++x) EXPECT_TRUE(line->pixel(x, 100)) << x;
    for (int y = 100; y <= 103; ++y) EXPECT_TRUE(line->pixel(350, y)) << y;
    EXPECT_EQ(line->drawnPixels(), 31 + 3);
}

TEST_F(ScenarioTest, F10WhileABoxWaitsDrawsItThenAsks) {
    auto r = runScript("b^M^P^Dn", headlessOptions());
    EXPECT_EQ(r->screen.videoMode, VideoMode::Text);
    EXPECT_EQ(r->screen.beeps, 1);  // "Picture not saved"
}

TEST_F(ScenarioTest, ClosingTheWindowAsksAndASecondCloseCallsTheExitOff) {
    // A box leaves the picture unsaved. The first close is F10: "Picture not saved". The
    // second answers it as Esc: the program goes on, and "n" is the snap key again.
    auto r = runScript(" b^M^P\r^\xFF^\xFFn", headlessOptions());
    EXPECT_EQ(r->screen.videoMode, VideoMode::Graphics);
    EXPECT_EQ(r->screen.beeps, 1);
    EXPECT_EQ(readFileBytes("KESTO2.CFG").size(), 244u);
    EXPECT_TRUE(r->pixel(320, 100) && r->pixel(328, 108));
    // Closed once and answered N: the program ends.
    auto ended = runScript(" b^M^P\r^\xFFn", headlessOptions());
    EXPECT_EQ(ended->screen.videoMode, VideoMode::Text);
}

// A close inside a menu, a prompt or an editor leaves it as Esc would, and the exit
// questions follow at the command loop: the close is never lost where F10 means nothing,
// and never runs what F10 means inside (the font editor's Copy Chr).
TEST_F(ScenarioTest, ClosingTheWindowInsideACommandLeavesItAndThenExits) {
    struct Case {
        const char* name;
        const char* keys;
    } cases[] = {
        {"the File menu", " ^=^\xFF"},
        {"the Draw menu", " ^<^\xFF"},
        {"the font editor", " ^@^\xFF"},
        {"a box's second point", " b^M^P^\xFF"},
        {"the Move to prompt", " .^\xFF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // N answers "Save [Y/N]?" where the command left something unsaved; the keys after
        // it draw a box, if the program were still there to read them.
        auto r = runScript(std::string(c.keys) + "nb^M^M^P^P\r", headlessOptions());
        EXPECT_EQ(r->screen.videoMode, VideoMode::Text);  // ended through the exit questions
        EXPECT_EQ(r->exitCode, 0);
    }
}

// Only the colours 1..15 are used as they stand: 0 would draw black on black.
TEST_F(ScenarioTest, ConfiguredColourOutsideOneToFifteenBecomesOne) {
    struct Case {
        int16_t stored;
        int shown;
    } cases[] = {{16, 1}, {0, 1}, {-3, 1}, {1, 1}, {15, 15}, {7, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        std::vector<uint8_t> cfg(244, 0);
        cfg[4] = uint8_t(c.stored & 0xFF);
        cfg[5] = uint8_t((c.stored >> 8) & 0xFF);
        std::ofstream("KESTO2.CFG", std::ios::binary).write(reinterpret_cast<char*>(cfg.data()), 244);
        EXPECT_EQ(runScript(" ", headlessOptions())->screen.pixelColor, c.shown);
    }
}

TEST_F(ScenarioTest, DumpAndPngAreWrittenWithoutTheCursor) {
    Options o = headlessOptions();
    o.dumpFile = "out.bin";
    o.pngFile = "out.png";
    auto r = runScript("b^M^M^P", o);  // the script ends while the box is rubber-banded
    auto dump = readFileBytes("out.bin");
    ASSERT_EQ(dump.size(), 16384u);
    EXPECT_EQ(0, std::memcmp(dump.data(), r->screen.display, 16384));
    EXPECT_EQ(r->drawnPixels(), 0);
    auto png = readFileBytes("out.png");
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
}

TEST_F(ScenarioTest, EveryDrawingCommandIsUndoneByU) {
    const char* tools[] = {
        "b^M^M^P\r", "l^M^P\r", "r^M^M^P^P\r", "c^M^M\r", "^\x12^M^M^P\r",
        "m^M\r^P\x1b", "a^M^M\r^K^K^K^H^H^H\r^M^M^M^M^M^P^P^P^P^P\r",
    };
    auto start = runScript(" ", headlessOptions());
    for (const char* keys : tools) {
        SCOPED_TRACE(keys);
        auto drawn = runScript(std::string(" ") + keys, headlessOptions());
        EXPECT_GT(drawn->drawnPixels(), 0);
        auto undone = runScript(std::string(" ") + keys + "u", headlessOptions());
        EXPECT_EQ(undone->drawnPixels(), 0);
        // The menu bar is back as it was; the panel's read-out follows the cursor.
        for (int y = 0; y < 11; ++y)
            for (int x = 0; x < 640; ++x) ASSERT_EQ(undone->pixel(x, y), start->pixel(x, y));
    }
}

TEST_F(ScenarioTest, PaintInsideABoxAndUndoIt) {
    auto box = runScript(" b^M^M^P^P\r", headlessOptions());
    auto painted = runScript(" b^M^M^P^P\r^Gp", headlessOptions());
    // The inside of the box (321..335 x 101..115) is filled with the solid pattern.
    EXPECT_EQ(painted->drawnPixels(), box->drawnPixels() + 15 * 15);
    EXPECT_TRUE(painted->pixel(321, 101) && painted->pixel(335, 115));
    EXPECT_FALSE(painted->pixel(337, 108));
    auto undone = runScript(" b^M^M^P^P\r^Gpu", headlessOptions());
    EXPECT_EQ(undone->drawnPixels(), box->drawnPixels());
}

TEST_F(ScenarioTest, ChosenPatternFillsTheRectangleAndAnEditIsOfferedForSaving) {
    // F4, "2" (entry 3: vertical lines at even columns), then a rectangle 16 x 8.
    auto r = runScript(" ^>2r^M^M^P\r", headlessOptions());
    for (int x = 320; x < 336; ++x) EXPECT_EQ(r->pixel(x, 100), x % 2 == 0) << x;
    EXPECT_FALSE(r->pixel(336, 100));
    std::filesystem::create_directory("PAT");
    // F4, Edit, toggle a bit, Enter; F10 asks "Pattern not saved": Y and a name.
    auto edited = runScript(" ^>e \r^Dy^SPAT\\MINE\rn", headlessOptions());
    EXPECT_EQ(edited->screen.videoMode, VideoMode::Text);
    auto pat = readFileBytes("PAT/MINE.PAT");
    ASSERT_EQ(pat.size(), 80u);
    EXPECT_EQ(pat[0], 0xFE);  // the top-right bit of the solid pattern went
}

TEST_F(ScenarioTest, AMenuKeyConfirmsTheToolAndThenOpensItsMenu) {
    // F3 ends the box's second corner; the loop then opens the File menu, which Esc closes.
    auto r = runScript(" b^M^P^=\x1b", headlessOptions());
    EXPECT_TRUE(r->pixel(320, 100) && r->pixel(328, 108));
    EXPECT_TRUE(r->screen.scriptKeys.empty());
    EXPECT_EQ(r->screen.beeps, 0);
}

TEST_F(ScenarioTest, AMenuKeyLeftByACommandOpensItsMenu) {
    // Each script ends while the menu it should open waits; its second entry is on the
    // screen (the first is highlighted).
    struct Case {
        const char* name;
        const char* keys;
        int column;
        const char* secondEntry;
    } cases[] = {
        {"F2 confirms the box, then the Draw menu", " ^<b^M^P^<", 2, "[A]rc"},
        {"F3 confirms the box, then the File menu", " ^<b^M^P^=", 13, "[D]rawing"},
        {"Right in goodies opened by D: goodies stays", " ^<d^M", 4, "spra[Y] can"},
        {"Left in the Draw menu: the Print menu, which is not there", " ^<^K", 2, "     "},
        {"File, Screen, then Right: Retrieve/Save stays", " ^=s^M", 13, "[S]ave"},
        {"File, Screen, then Left: Retrieve/Save stays", " ^=s^K", 13, "[S]ave"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = runScript(c.keys, headlessOptions());
        std::string entry = c.secondEntry;
        EXPECT_EQ(screenText(r->screen.display, c.column, 4, int(entry.size())), entry);
        EXPECT_EQ(r->screen.beeps, 0);
    }
    // The box that F2 confirmed is drawn.
    auto r = runScript(" ^<b^M^P^<\x1b", headlessOptions());
    EXPECT_TRUE(r->pixel(320, 100) && r->pixel(328, 108));
    EXPECT_EQ(r->drawnPixels(), 2 * 9 + 2 * 7);
}

TEST_F(ScenarioTest, AnyKeyAtANoticeOnlyDismissesIt) {
    // Grid on, F5: "Grid must be off". Shift-D (44h, the code of F10) and "?" (3Fh, the
    // code of F5) are plain answers: the program goes on, and the notice came once each.
    auto r = runScript(" i^?D^??", headlessOptions());
    EXPECT_EQ(r->screen.videoMode, VideoMode::Graphics);
    EXPECT_EQ(r->screen.beeps, 2);
    EXPECT_TRUE(r->screen.scriptKeys.empty());
}

TEST_F(ScenarioTest, SnapAfterSuspendTakesTheRubberBoxAlong) {
    // Snap puts the cursor at (328,104); the box's corner goes Down and Right to (336,112);
    // S S snaps it on to (344,120) and Right to (352,120). Only the box is left: 25 x 17.
    auto r = runScript(" nb^P^MSS^M\r", headlessOptions());
    EXPECT_EQ(r->drawnPixels(), 2 * 25 + 2 * 15);
    EXPECT_TRUE(r->pixel(328, 104) && r->pixel(352, 104) && r->pixel(328, 120) &&
                r->pixel(352, 120));
}

TEST_F(ScenarioTest, ACountBeforeACommandKeyOnlySetsTheStep) {
    auto r = runScript(" 1b^M^M\r", headlessOptions());
    EXPECT_TRUE(r->pixel(320, 100) && r->pixel(322, 100));
    EXPECT_FALSE(r->pixel(323, 100));
    EXPECT_EQ(r->drawnPixels(), 3);
}

TEST_F(ScenarioTest, HAndMOptions) {
    Options o = headlessOptions();
    std::vector<std::string> args = {"hello", "/m"};
    std::string error;
    ASSERT_TRUE(parseOptions(args, o, error));
    EXPECT_TRUE(o.endAtOnce);
    EXPECT_FALSE(o.noMouse);
    auto r = runScript("b", o);
    EXPECT_EQ(r->exitCode, 0);
    EXPECT_EQ(r->screen.scriptKeys.size(), 1u);  // nothing shown, nothing read
}

TEST_F(ScenarioTest, MonochromeOnlyMachineIsRefused) {
    auto run = std::make_unique<ProgramRun>();
    run->screen.equipmentWord = 0x0030;
    appendKeyScript(run->screen.scriptKeys, "b");
    testing::internal::CaptureStdout();
    EXPECT_EQ(runProgram(run->screen, headlessOptions()), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\nIBM Graphics display required!\n");
    EXPECT_EQ(run->screen.videoMode, VideoMode::Text);
}

TEST_F(ScenarioTest, MalformedOptions) {
    const char* bad[] = {"--bogus", "--heap=abc", "--heap=", "--keys", "--headless=1",
                         "--printer-status=1FF", "--heap=0", "--printer=|", "--printer=|  ",
                         "--printer=|lp 'unclosed"};
    for (const char* arg : bad) {
        Options o;
        std::string error;
        EXPECT_FALSE(parseOptions({arg}, o, error)) << arg;
        EXPECT_FALSE(error.empty()) << arg;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
    Options o;
    std::string error;
    ASSERT_TRUE(parseOptions({"--heap=64", "--printer-status=0x5A", "--printer=|lp -d x"}, o, error));
    EXPECT_EQ(o.heapKB, 64u);
    EXPECT_EQ(o.printerStatus, 0x5A);
    EXPECT_EQ(o.printerTarget, "|lp -d x");
}

}  // namespace
}  // namespace kesto::test
