// A print to a printer target that is a named pipe, as the user meets it: "Printer off
// line" while nothing reads it, the whole print for a reader, and a reader that leaves
// mid-print reported once, the program going on.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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
    // A reader of the pipe in a child: takes up to `limit` bytes into the file, then
    // leaves; back once the child has its end open.
    pid_t startReader(const char* into, size_t limit) {
        int opened[2];
        if (pipe(opened) != 0) return -1;
        pid_t child = fork();
        if (child == 0) {
            int in = open("LP", O_RDONLY | O_NONBLOCK);
            int out = open(into, O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (write(opened[1], "", 1) != 1) _exit(2);
            char buf[4096];
            size_t total = 0;
            while (total < limit) {
                pollfd p{in, POLLIN, 0};
                poll(&p, 1, -1);  // data, or the print's end
                ssize_t r = read(in, buf, std::min(sizeof buf, limit - total));
                if (r < 0 && errno == EAGAIN) continue;
                if (r <= 0) break;
                if (write(out, buf, size_t(r)) != r) _exit(2);
                total += size_t(r);
            }
            _exit(0);
        }
        char byte;
        if (read(opened[0], &byte, 1) != 1) child = -1;
        close(opened[0]);
        close(opened[1]);
        return child;
    }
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
    pid_t reader = startReader("got.prn", size_t(1) << 30);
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
    pid_t reader = startReader("got.prn", 1000);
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
