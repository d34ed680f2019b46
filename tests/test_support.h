// A fresh program on a headless platform for each test, in a fresh temporary folder.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "input/keys.h"
#include "input/mouse.h"
#include "platform/headless_platform.h"
#include "platform/heap.h"
#include "screen/bitmap.h"
#include "shell/options.h"
#include "shell/program.h"

namespace kesto::test {

// A temporary folder that is the current folder while it lives.
class TempFolder {
public:
    TempFolder() {
        char tmpl[] = "/tmp/kesto-test-XXXXXX";
        if (!mkdtemp(tmpl)) throw std::system_error(errno, std::generic_category(), "mkdtemp");
        path_ = tmpl;
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
    }
    ~TempFolder() {
        std::filesystem::current_path(previous_);
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_, previous_;
};

using PixelSet = std::set<std::pair<int, int>>;

// Whole files as bytes.
std::vector<uint8_t> readFileBytes(const std::string& path);
void writeFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);

// The options of a run with no window, the keyboard being the key script.
Options headlessOptions();

// Set pixels in the drawing area below the menu bar and left of the status panel.
int drawingAreaPixels(const uint8_t* display);

// The pixels that differ between two screens' display memory.
PixelSet changedPixels(const uint8_t* before, const uint8_t* after);

// The heap blocks the program's state holds: the drawing's tiles, the object, the pop-up
// box open now and what the menu bar and the status panel cover. Any other live block at the end of a run was lost on the way.
size_t heldHeapBlocks();

// A program in graphics mode with its start-up state, keys typed from a script.
class ProgramTest : public ::testing::Test {
protected:
    TempFolder folder;
    HeadlessPlatform screen;

    void SetUp() override {
        platform = &screen;
        options = Options{};
        mouse.mousePresent = false;  // the command line's decision; a mouse test asks for one
        resetProgramState();
        screen.setVideoMode(VideoMode::Graphics);
    }
    void TearDown() override {
        for (auto [block, bytes] : heldByTest) heapRelease(block, bytes);
        EXPECT_EQ(heapLiveBlocks(), heldHeapBlocks()) << "heap blocks left behind";
    }
    // A block the test itself holds to leave the program short of memory, given back at the end.
    uint8_t* holdHeap(size_t bytes) {
        uint8_t* block = heapAlloc(bytes);
        if (block) heldByTest.push_back({block, bytes});
        return block;
    }
    std::vector<std::pair<uint8_t*, size_t>> heldByTest;
    void type(const std::string& script) { appendKeyScript(screen.scriptKeys, script); }
    // The File menu (F3) by its keys: kind, action, then what the command asks.
    void fileKeys(const std::string& script);
    bool pixel(int x, int y) const { return displayPixel(screen.display, x, y); }
    void fillScreen(uint8_t v) { std::memset(screen.display, v, sizeof screen.display); }
    // Display memory full of bytes that differ from their neighbours.
    void scribble(int step = 7, int first = 3) {
        for (int i = 0; i < displayBytes; ++i) screen.display[i] = uint8_t(i * step + first);
    }
    std::vector<uint8_t> shot() const { return {screen.display, screen.display + displayBytes}; }
    int setPixelCount() const {
        int n = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 640; ++x) n += pixel(x, y);
        return n;
    }
    // The smallest rectangle around the set pixels.
    struct Extents {
        int xMin = 9999, xMax = -1, yMin = 9999, yMax = -1;
        bool operator==(const Extents&) const = default;
        friend std::ostream& operator<<(std::ostream& os, const Extents& e) {
            return os << "x " << e.xMin << ".." << e.xMax << ", y " << e.yMin << ".." << e.yMax;
        }
    };
    Extents extents() const {
        Extents e;
        for (auto [x, y] : setPixels()) {
            e.xMin = std::min(e.xMin, x), e.xMax = std::max(e.xMax, x);
            e.yMin = std::min(e.yMin, y), e.yMax = std::max(e.yMax, y);
        }
        return e;
    }
    PixelSet lit() const {
        auto v = setPixels();
        return {v.begin(), v.end()};
    }
    std::vector<std::pair<int, int>> setPixels() const {
        std::vector<std::pair<int, int>> v;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 640; ++x)
                if (pixel(x, y)) v.push_back({x, y});
        return v;
    }
    std::string textAt(int column, int row, int length) const;  // reads glyphs back
};

// Runs the whole program in-process from a key script; returns its exit code.
struct ProgramRun {
    HeadlessPlatform screen;
    int exitCode = -1;
    bool pixel(int x, int y) const { return displayPixel(screen.display, x, y); }
    int drawnPixels() const { return drawingAreaPixels(screen.display); }
};
std::unique_ptr<ProgramRun> runScript(const std::string& script, Options o = Options{});

// Cells of text read back from the screen by matching glyphs ('?' where none matches).
std::string screenText(const uint8_t* display, int column, int row, int length);

// A reader of a named pipe in a child process: it copies up to `limit` bytes (0: all
// there are) into the file `into`, then leaves. Returns once the child has its end open,
// so that a writer finds the pipe read; -1 when no child could be started.
pid_t startPipeReader(const char* pipe, const char* into, size_t limit);

}  // namespace kesto::test
