#include "test_support.h"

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

}  // namespace kesto::test
