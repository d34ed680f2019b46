// The printer target as a named pipe: ready only while something reads it, opened
// without waiting, and never a wait for good or the end of the program in a write.
#include "platform/printer_port.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dosfile.h"
#include "test_support.h"

namespace kesto {
namespace {

class PrinterPipeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ignoreBrokenPipes();
        alarm(60);  // a wait in open or write would otherwise hang the run
        ASSERT_EQ(mkfifo("PRINTER", 0600), 0);
    }
    void TearDown() override { alarm(0); }
    static bool within(std::chrono::steady_clock::time_point start, int seconds) {
        return std::chrono::steady_clock::now() - start < std::chrono::seconds(seconds);
    }
    test::TempFolder folder;
    const std::vector<uint8_t> big = std::vector<uint8_t>(1 << 20, 0x1B);  // more than a pipe holds

    // The whole of bytes sent, waiting while the target is full, for at most a few seconds:
    // the first DOS code, or 0 with fewer bytes sent when the target took no more.
    static int sendAll(PrinterJob& job, const uint8_t* bytes, size_t n, size_t& sent) {
        sent = 0;
        const auto start = std::chrono::steady_clock::now();
        while (sent < n && within(start, 3)) {
            size_t now = 0;
            if (int code = printerJobSend(job, "PRINTER", bytes + sent, n - sent, now)) return code;
            sent += now;
            if (sent < n) printerJobWait(job, 50);
        }
        return dosOk;
    }
    static PrinterJobEnd finish(PrinterJob& job) {
        PrinterJobEnd end;
        while (!printerJobFinish(job, 50, end)) {
        }
        return end;
    }
};

TEST_F(PrinterPipeTest, NoReaderIsOffLineAndTheJobIsNotReady) {
    PrinterJob job;
    EXPECT_EQ(printerTargetStatus("PRINTER", job), printerOfflineStatus);
    EXPECT_FALSE(job.open);
    // Typed as PRN the readiness test is skipped: the job's open says it, at once.
    const auto start = std::chrono::steady_clock::now();
    size_t sent = 0;
    EXPECT_EQ(printerJobSend(job, "PRINTER", big.data(), 10, sent), dosNotReady);
    EXPECT_EQ(finish(job).code, dosNotReady);
    EXPECT_TRUE(within(start, 2));
    EXPECT_TRUE(std::filesystem::is_fifo("PRINTER"));
}

// The readiness test opens the pipe, and the job keeps it: what reads it is not ended
// by the test, and gets every byte of the job, then its end.
TEST_F(PrinterPipeTest, AReaderMakesItReadyAndGetsTheWholeJob) {
    int reader = open("PRINTER", O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    PrinterJob job;
    EXPECT_EQ(printerTargetStatus("PRINTER", job), printerReadyStatus);
    EXPECT_TRUE(job.open);
    EXPECT_EQ(printerTargetStatus("PRINTER", job), printerReadyStatus);  // asked again
    char byte;
    EXPECT_EQ(read(reader, &byte, 1), -1);  // open, nothing yet: not the end
    EXPECT_EQ(errno, EAGAIN);
    const std::string bytes = "\x1b@job bytes\r\n";
    size_t sent = 0;
    EXPECT_EQ(sendAll(job, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), sent), dosOk);
    EXPECT_EQ(sent, bytes.size());
    EXPECT_EQ(finish(job).code, dosOk);
    char got[64] = {};
    EXPECT_EQ(read(reader, got, sizeof got), ssize_t(bytes.size()));
    EXPECT_EQ(std::string(got, bytes.size()), bytes);
    EXPECT_EQ(read(reader, got, sizeof got), 0);  // the job's end
    close(reader);
}

// A reader that leaves ends the job with an error; one that takes nothing never makes a
// write wait (the print's stop poll runs meanwhile).
TEST_F(PrinterPipeTest, AReaderThatLeavesEndsTheJobAndOneThatStallsNeverBlocksAWrite) {
    {
        SCOPED_TRACE("the reader takes a little, then leaves");
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int fd = open("PRINTER", O_RDONLY);
            char buf[100];
            ssize_t r = read(fd, buf, sizeof buf);
            _exit(r > 0 ? 0 : 1);
        }
        PrinterJob job;
        int status = printerOfflineStatus;
        for (int i = 0; i < 5000 && status != printerReadyStatus; ++i) {
            status = printerTargetStatus("PRINTER", job);
            if (status != printerReadyStatus) usleep(1000);
        }
        ASSERT_EQ(status, printerReadyStatus);
        const auto start = std::chrono::steady_clock::now();
        size_t sent = 0;
        EXPECT_EQ(sendAll(job, big.data(), big.size(), sent), dosBrokenPipe);
        EXPECT_TRUE(job.notAllTaken);
        EXPECT_EQ(finish(job).code, dosBrokenPipe);
        EXPECT_TRUE(within(start, 10));
        int code = -1;
        EXPECT_EQ(waitpid(child, &code, 0), child);
    }
    {
        SCOPED_TRACE("the reader takes nothing");
        int reader = open("PRINTER", O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        PrinterJob job;
        ASSERT_EQ(printerTargetStatus("PRINTER", job), printerReadyStatus);
        const auto start = std::chrono::steady_clock::now();
        size_t sent = 0;
        EXPECT_EQ(printerJobSend(job, "PRINTER", big.data(), big.size(), sent), dosOk);
        EXPECT_GT(sent, 0u);
        EXPECT_LT(sent, big.size());  // what the pipe holds, and no wait for the rest
        EXPECT_TRUE(within(start, 1));
        printerJobAbandon(job);
        close(reader);
    }
}

TEST_F(PrinterPipeTest, ALoopOfLinksIsOffLine) {
    std::filesystem::create_symlink("LOOP2", "LOOP1");
    std::filesystem::create_symlink("LOOP1", "LOOP2");
    PrinterJob job;
    EXPECT_EQ(printerTargetStatus("LOOP1", job), printerOfflineStatus);
    size_t sent = 0;
    EXPECT_NE(printerJobSend(job, "LOOP1", big.data(), 1, sent), dosOk);
    finish(job);
    EXPECT_TRUE(std::filesystem::is_symlink("LOOP1"));
}

}  // namespace
}  // namespace kesto

namespace kesto {
namespace {

// A job whose record goes while its command still runs (the program started afresh, a
// script ended inside a print) ends the command and closes its input.
TEST(PrinterJobRecord, GoingEndsItsCommand) {
    ignoreBrokenPipes();
    pid_t child = -1;
    {
        PrinterJob job;
        size_t sent = 0;
        const uint8_t byte = 0x1B;
        ASSERT_EQ(printerJobSend(job, "|sleep 30", &byte, 1, sent), dosOk);
        child = job.child;
        ASSERT_GT(child, 0);
        PrinterJob moved = std::move(job);  // the record can move; one owner ends it
        EXPECT_EQ(job.child, -1);
        EXPECT_EQ(moved.child, child);
    }
    EXPECT_EQ(kill(child, 0), -1);  // ended and waited for: no such process any more
    EXPECT_EQ(errno, ESRCH);
}

}  // namespace
}  // namespace kesto
