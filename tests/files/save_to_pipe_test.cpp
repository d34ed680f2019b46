// A save to a named pipe: written as it is while something reads it; a reader that
// leaves mid-save is a write error in the dialog, and the program and its work go on.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>


#include "drawing/saved_flags.h"
#include "files/file_commands.h"
#include "platform/dosfile.h"
#include "test_support.h"

namespace kesto::test {
namespace {

class SaveToPipeTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ignoreBrokenPipes();
        alarm(60);
        std::filesystem::create_directory("DWG");
        ASSERT_EQ(mkfifo("DWG/PIPE.DWG", 0600), 0);
        // A drawing with all 28 tiles: far more than a pipe holds.
        std::vector<uint8_t> all(128 + 28 * 4096, 0);
        for (int i = 0; i < 112; ++i) all[size_t(i)] = 1;
        writeFileBytes("DWG/ALL.DWG", all);
        type("^SDWG\\ALL.DWG\r");
        retrieveDrawing();
        saved.pictureSaved = false;
    }
    void TearDown() override { alarm(0); }
};

TEST_F(SaveToPipeTest, AReaderGetsTheWholeDrawing) {
    pid_t reader = startPipeReader("DWG/PIPE.DWG", "got.dwg", 0);
    type("^SDWG\\PIPE.DWG\ry");  // the name; Y to "Exists"
    saveDrawing();
    int status = 0;
    ASSERT_EQ(waitpid(reader, &status, 0), reader);
    EXPECT_TRUE(saved.pictureSaved);
    type("^SDWG\\FILE.DWG\r");  // the same save to a file
    saveDrawing();
    EXPECT_EQ(readFileBytes("got.dwg").size(), 128u + 28 * 4096);
    EXPECT_EQ(readFileBytes("got.dwg"), readFileBytes("DWG/FILE.DWG"));
    EXPECT_TRUE(std::filesystem::is_fifo("DWG/PIPE.DWG"));
}

TEST_F(SaveToPipeTest, AReaderThatLeavesIsAWriteErrorAndTheWorkStaysUnsaved) {
    pid_t reader = startPipeReader("DWG/PIPE.DWG", "got.dwg", 100);
    type("^SDWG\\PIPE.DWG\ry");
    EXPECT_THROW(saveDrawing(), ScriptEnded);  // the script ends in the dialog
    EXPECT_EQ(textAt(22, 12, 11), "I/O Error: ");
    int status = 0;
    ASSERT_EQ(waitpid(reader, &status, 0), reader);
    EXPECT_EQ(readFileBytes("got.dwg").size(), 100u);
    EXPECT_FALSE(saved.pictureSaved);
    // Nothing reads it now: "Device not ready" at once; the work is still unsaved.
    resetProgramState();
    screen.setVideoMode(VideoMode::Graphics);
    saved.pictureSaved = false;
    type("^SDWG\\PIPE.DWG\ry");
    EXPECT_THROW(saveDrawing(), ScriptEnded);
    EXPECT_EQ(textAt(22, 12, 17), "Device not ready ");
    EXPECT_FALSE(saved.pictureSaved);
    EXPECT_TRUE(std::filesystem::is_fifo("DWG/PIPE.DWG"));
}

}  // namespace
}  // namespace kesto::test
