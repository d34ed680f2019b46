/*
 * Runs the program in-process on a headless platform and reads back what it left behind. A key
 * script is queued before the program starts, and afterwards display memory, written files and the
 * count of live heap blocks are examined. The heap check rests on the program's global state, so
 * it must run before that state is reset. A forked child can stand at the far end of a named pipe.
 */
#include "test_support.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "drawing/overlays.h"
#include "drawing/tiles.h"
#include "files/file_commands.h"
#include "objects/object_buffer.h"
#include "screen/screen_block.h"
#include "platform/font8x8.h"

namespace kesto::test {

std::string screenText(const uint8_t* display, int column, int row, int length) {
    std::string s;
    for (int i = 0; i < length; ++i) {
        uint8_t cell[8];
        for (int k = 0; k < 8; ++k) cell[k] = display[rowOffset(int16_t(8 * (row - 1) + k)) + column - 1 + i];
        char found = '?';
        for (int ch = 32; ch < 127; ++ch)
            if (std::memcmp(font8x8[ch], cell, 8) == 0) {
                found = char(ch);
                break;
            }
        s += found;
    }
    return s;
}

std::vector<uint8_t> readFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector, so it looks the same as an empty file.
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

Options headlessOptions() {
    Options o;
    o.headless = true;
    return o;
}

int drawingAreaPixels(const uint8_t* display) {
    int n = 0;
    for (int y = 11; y < screenHeight; ++y)
        for (int x = 0; x < 560; ++x) n += displayPixel(display, x, y);
    return n;
}

PixelSet changedPixels(const uint8_t* before, const uint8_t* after) {
    PixelSet r;
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x)
            if (displayPixel(before, x, y) != displayPixel(after, x, y)) r.insert({x, y});
    return r;
}

void ProgramTest::fileKeys(const std::string& script) {
    type(script);
    // The menu is called directly here, not through a key press, so F3 is put in place as the
    // current key first.
    keys.currentKey = {key::f3, true};
    fileMenu();
}

std::string ProgramTest::textAt(int column, int row, int length) const {
    return screenText(screen.display, column, row, length);
}

size_t heldHeapBlocks() {
    size_t held = 0;
    for (ScreenBlock tile : drawing.tiles) held += tile != nullptr;
    for (ScreenBlock b : {objects.objectBlock, blocks.popupSlot, overlays.menuBarBlock, overlays.panelBlock})
        held += b != nullptr;
    return held;
}

std::unique_ptr<ProgramRun> runScript(const std::string& script, Options o) {
    auto run = std::make_unique<ProgramRun>();
    appendKeyScript(run->screen.scriptKeys, script);
    run->exitCode = runProgram(run->screen, o);
    EXPECT_EQ(heapLiveBlocks(), heldHeapBlocks()) << "heap blocks left behind";
    return run;
}

pid_t startPipeReader(const char* pipe, const char* into, size_t limit) {
    int opened[2];
    if (::pipe(opened) != 0) return -1;
    pid_t child = fork();
    if (child == 0) {
        // Opened without waiting for a writer; then each read waits for data or the end.
        int in = open(pipe, O_RDONLY | O_NONBLOCK);
        int out = open(into, O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0 || write(opened[1], "", 1) != 1) _exit(2);
        char buf[4096];
        size_t total = 0;
        while (limit == 0 || total < limit) {
            pollfd p{in, POLLIN, 0};
            // Before a writer opens the pipe, a non-blocking read returns 0, which the loop below
            // would take for the end of the data.
            poll(&p, 1, -1);
            // With a limit of 5000, a full first read of 4096 leaves 904 to ask for.
            size_t want = limit ? std::min(sizeof buf, limit - total) : sizeof buf;
            ssize_t r = read(in, buf, want);
            if (r < 0 && errno == EAGAIN) continue;
            if (r <= 0) break;
            if (write(out, buf, size_t(r)) != r) _exit(2);
            total += size_t(r);
        }
        // Leaves without running the exit handlers or flushing the stdio buffers inherited from
        // the test process.
        _exit(0);
    }
    char byte;
    if (child > 0 && read(opened[0], &byte, 1) != 1) child = -1;
    close(opened[0]);
    close(opened[1]);
    return child;
}

}  // namespace kesto::test
