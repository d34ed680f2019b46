// A program ready for a hand tool: the screen filled at will, the cursor placed, keys typed.
#pragma once
#include <cstring>

#include "input/command_key.h"
#include "test_support.h"

namespace kesto::test {

class HandToolTest : public ProgramTest {
protected:
    void at(int16_t x, int16_t y) { reader.cursorX = x, reader.cursorY = y; }
    // Runs a tool on the keys; the tool must use them all up.
    void run(void (*tool)(), const std::string& keys) {
        type(keys);
        tool();
        EXPECT_TRUE(screen.scriptKeys.empty()) << "keys left over";
    }
    static PixelSet area(int xMin, int yMin, int xMax, int yMax) {
        PixelSet r;
        for (int y = yMin; y <= yMax; ++y)
            for (int x = xMin; x <= xMax; ++x) r.insert({x, y});
        return r;
    }
    // The pixels left clear on a screen that was full.
    PixelSet cleared() const {
        PixelSet r;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 640; ++x)
                if (!pixel(x, y)) r.insert({x, y});
        return r;
    }
};

inline PixelSet operator+(PixelSet a, const PixelSet& b) {
    a.insert(b.begin(), b.end());
    return a;
}

}  // namespace kesto::test
