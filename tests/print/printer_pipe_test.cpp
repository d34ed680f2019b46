// A print to a printer target that is a named pipe, as the user meets it: "Printer off
// line" while nothing reads it, the whole print for a reader, and a reader that leaves
// mid-print reported once, the program going on.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "platform/dosfile.h"
#include "print/print_commands.h"
#include "screen/view_state.h"
#include "print/print_output.h"
#include "print_test_support.h"

namespace kesto::test {
namespace {

class PrinterPipePrintTest : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        ignoreBrokenPipes();
        alarm(60);
        ASSERT_EQ(mkfifo("LP", 0600), 0);
        screen.printerTarget = "LP";
    }
    void TearDown() override { alarm(0); }
};

TEST_F(PrinterPipePrintTest, NothingReadingItIsPrinterOffLine) {
    choose(2, 2);
    type("\r");  // the printer: the readiness test runs
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(runScreenPrint(2, true), ScriptEnded);  // the script ends at the question
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(screenText(screen.display, 22, 12, 16), "Printer off line");
    EXPECT_EQ(screenText(screen.display, 22, 13, 16), "Try again [Y/N]?");
    EXPECT_TRUE(screen.printed.empty());
    // Answered N: nothing printed, and the program goes on.
    printOutput = {};
    choose(2, 2);
    type("\r");
    screen.keysWhenWaiting = "N";
    runScreenPrint(2, true);
    EXPECT_TRUE(screen.printed.empty());
    EXPECT_TRUE(std::filesystem::is_fifo("LP"));
}

TEST_F(PrinterPipePrintTest, AReaderGetsTheWholePrint) {
    drawTestPicture();
    pid_t reader = startPipeReader("LP", "got.prn", 0);
    choose(2, 2);
    type("\r");
    runScreenPrint(2, true);
    int status = 0;
    ASSERT_EQ(waitpid(reader, &status, 0), reader);
    EXPECT_EQ(file("got.prn").size(), size_t(5 + 25 * (4 + 640 + 2)));
    EXPECT_EQ(file("got.prn"), screen.printed);
    EXPECT_TRUE(screen.scriptKeys.empty());
}

TEST_F(PrinterPipePrintTest, AReaderLeavingMidPrintIsReportedOnce) {
    drawTestPicture();
    pid_t reader = startPipeReader("LP", "got.prn", 1000);
    view.windowNumber = 21;
    choose(2, 1);
    type("\r");
    screen.keysWhenWaiting = "N";
    runDrawingPrint(1);  // the whole drawing: far more than the pipe holds
    int status = 0;
    ASSERT_EQ(waitpid(reader, &status, 0), reader);
    EXPECT_EQ(file("got.prn").size(), 1000u);
    EXPECT_TRUE(screen.keysWhenWaiting.empty());  // one message, answered
    EXPECT_TRUE(screen.scriptKeys.empty());
    // The next print to a file works.
    screen.printerTarget = "PRINTER.PRN";
    choose(2, 2);
    type("\r");
    runScreenPrint(2, true);
    EXPECT_EQ(file("PRINTER.PRN").size(), size_t(5 + 25 * (4 + 640 + 2)));
}

}  // namespace
}  // namespace kesto::test
