// A print job as the printer takes it: a job not taken whole is a "Printer error" that Y
// makes again, a printer that takes nothing is waited for with the stop poll running, and
// the printer menus keep Left and Right to themselves.
#include <sys/resource.h>
#include <sys/wait.h>

#include <filesystem>

#include "drawing/tiles.h"
#include "input/keys.h"
#include "print/print_commands.h"
#include "print/print_output.h"
#include "print/print_test_support.h"
#include "shell/program.h"

namespace kesto::test {
namespace {

using Clock = std::chrono::steady_clock;

// An Epson FX box of one byte column, one band at resolution 2: 19 bytes.
const size_t smallJob = 3 + 2 + 4 + 8 + 2;
// The screen at resolution 1: 32 355 bytes, more than a command reading 100 takes.
const size_t screenJob = 5 + 50 * (5 + 640 + 2);

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + 1e-6 * double(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

class PrintJobTest : public PrintTest {
protected:
    // A print of the box or the screen to the printer; the message it ended with, if any.
    std::string print(bool screenPrint) {
        choose(2, screenPrint ? 1 : 2);
        type("\r");
        try {
            if (screenPrint)
                runScreenPrint(1, true);
            else
                runBoxPrint(2, 0, 0, 1, 1);
        } catch (const ScriptEnded&) {
            printOutput = PrintOutput{};
            return screenText(screen.display, 22, 12, 13);
        }
        return "";
    }
};

TEST_F(PrintJobTest, AJobNotTakenWholeIsAPrinterError) {
    struct {
        const char* target;
        bool screenPrint;
        const char* message;  // "" for a print that went well
    } cases[] = {
        {"|sh -c 'head -c 100 > /dev/null'", true, "Printer error"},   // takes 100 bytes, ends with 0
        {"|true", false, "Printer error"},                    // takes nothing, ends with 0
        {"|true", true, "Printer error"},
        {"|sh -c 'head -c 100 > taken.bin'", false, ""},       // all 19 bytes taken
        {"|sh -c 'cat > taken.bin'", true, ""},
        {"|sh -c 'cat > taken.bin; exit 1'", false, "Printer error"},  // all taken, then fails
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        resetProgramState();
        screen.setVideoMode(VideoMode::Graphics);
        drawTestPicture();
        screen.printerTarget = c.target;
        EXPECT_EQ(print(c.screenPrint), c.message);
        EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);  // no child left behind
        if (!*c.message) {
            EXPECT_EQ(file("taken.bin").size(), c.screenPrint ? screenJob : smallJob);
        }
        std::filesystem::remove("taken.bin");
    }
}

TEST_F(PrintJobTest, YesAfterAPrinterErrorPrintsAgainAndNoEndsIt) {
    drawTestPicture();
    // The command takes nothing the first time and everything the second.
    screen.printerTarget = "|sh -c 'if [ -e once ]; then cat > taken.bin; else touch once; fi'";
    choose(2, 1);
    type("\r");
    screen.keysWhenWaiting = "Y";
    runScreenPrint(1, true);
    EXPECT_TRUE(screen.keysWhenWaiting.empty());  // asked once, then it went well
    const Bytes taken = file("taken.bin");
    ASSERT_EQ(taken.size(), screenJob);
    EXPECT_EQ(Bytes(screen.printed.end() - long(screenJob), screen.printed.end()), taken);
    // N: one print, one question.
    screen.printerTarget = "|true";
    screen.printed.clear();
    type("\r");
    screen.keysWhenWaiting = "N";
    runScreenPrint(1, true);
    EXPECT_TRUE(screen.keysWhenWaiting.empty());
    EXPECT_TRUE(screen.scriptKeys.empty());
    EXPECT_LE(screen.printed.size(), screenJob);
    // A write error of a file target is asked the same way: Y writes again.
    screen.printerTarget = "/dev/full";
    type("\r");
    screen.keysWhenWaiting = "YN";
    runScreenPrint(1, true);
    EXPECT_TRUE(screen.keysWhenWaiting.empty());
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
}

TEST_F(PrintJobTest, APrinterTakingNothingIsWaitedForWithTheStopPoll) {
    // sleep reads nothing: the pipe fills, and the print waits, costing no CPU to speak
    // of, until a key comes; the stop poll asks at once, and Y ends the job there.
    screen.printerTarget = "|sleep 60";
    view.windowNumber = 21;  // seven rows of tiles: far more than a pipe holds
    choose(2, 1);
    type("\r");
    screen.keysAt = Clock::now() + std::chrono::milliseconds(1500);
    screen.keysThen = "x";
    screen.keysWhenWaiting = "Y";
    const double cpuBefore = cpuSeconds();
    const auto start = Clock::now();
    runDrawingPrint(1);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
    EXPECT_LT(cpuSeconds() - cpuBefore, 0.5);
    ASSERT_NE(screen.waitedAt, Clock::time_point{});
    EXPECT_LT(screen.waitedAt - screen.typedAt, std::chrono::milliseconds(100));
    EXPECT_EQ(screenText(screen.screenWhenWaited.data(), 22, 12, 14), "Stop Printing?");
    EXPECT_TRUE(screen.keysWhenWaiting.empty());  // no message after the stop
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
}

TEST_F(PrintJobTest, APausedPrinterLosesNothing) {
    // The command takes nothing for a while, then all of it.
    drawTestPicture();
    screen.printerTarget = "|sh -c 'sleep 1.5; cat > taken.bin'";
    view.windowNumber = 21;
    choose(2, 1);
    type("\r");
    runDrawingPrint(1);
    const Bytes taken = file("taken.bin");
    EXPECT_GT(taken.size(), size_t(1) << 17);
    EXPECT_EQ(taken, screen.printed);
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
}

TEST_F(PrintJobTest, LeftAndRightInThePrinterMenusDoNothing) {
    // Whatever key opened the printer menus (S in the Print menu, F3 or F4 ending a box),
    // the arrows there run no command: the print is made, and the program goes on.
    // The box from (320, 100) to (336, 108): three byte columns, bands 12 and 13.
    const size_t boxJob = 3 + 2 + 2 * (4 + 24 + 2);
    struct {
        const char* name;
        const char* keys;
        size_t bytes;
    } cases[] = {
        {"type menu", "^Bs^K^M^K^Me1\r", screenJob},
        {"resolution menu after E", "^Bse^K^M^K1\r", screenJob},
        {"box ended by F3", "^Bb^M^M^P^=^K^Me2\r", boxJob},
        {"box ended by F4", "^Bb^M^M^P^>^Ke^M2\r", boxJob},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove("PRINTER.PRN");
        Options o;
        o.headless = true;
        auto r = runScript(c.keys, o);
        EXPECT_EQ(r->exitCode, 0);
        EXPECT_EQ(r->screen.videoMode, VideoMode::Graphics);  // not ended by a stray F10
        EXPECT_EQ(file("PRINTER.PRN").size(), c.bytes);
    }
}

TEST_F(PrintJobTest, ThePointerOffThePrinterMenusSidesRunsNothing) {
    // With a mouse: F8, Screen; in the type menu (x 448 to 583) the pointer goes left of
    // it and right of it, then E 1 and Enter print the screen.
    HeadlessPlatform hand;
    hand.installMouse();
    appendKeyScript(hand.scriptKeys, " ^Bs");
    hand.mouseTo(100, 40);
    hand.mouseTo(620, 40);
    appendKeyScript(hand.scriptKeys, "e");
    hand.mouseTo(20, 30);
    appendKeyScript(hand.scriptKeys, "1\r");
    Options o;
    o.headless = true;
    EXPECT_EQ(runProgram(hand, o), 0);
    EXPECT_EQ(hand.videoMode, VideoMode::Graphics);
    EXPECT_EQ(file("PRINTER.PRN").size(), screenJob);
    platform = &screen;
}

TEST_F(PrintJobTest, GemImageStoppedInItsFirstLineLeavesNoFile) {
    drawTestPicture();
    choose(8, 1);
    screen.keysAtLook = 10;  // the poll after every byte: inside line 1
    screen.keysThen = " Y";
    type("OUT.IMG\r");
    runScreenPrint(1, true);
    EXPECT_FALSE(std::filesystem::exists("OUT.IMG"));
    EXPECT_TRUE(screen.scriptKeys.empty());
    // An old file stays as it was.
    writeFileBytes("OLD.IMG", text("old"));
    screen.keysAtLook = 10;
    type("OLD.IMG\rY");
    runScreenPrint(1, true);
    EXPECT_EQ(file("OLD.IMG"), text("old"));
}

}  // namespace
}  // namespace kesto::test
