// A program holding objects: a picture to grab from, Grab and Drop by their keys, the
// block as bytes.
#pragma once
#include <cstdlib>
#include <string>
#include <vector>

#include "input/command_key.h"
#include "objects/object_buffer.h"
#include "objects/object_commands.h"
#include "test_support.h"

namespace kesto::test {

// A picture with no symmetry to hide a wrong transform.
inline bool scatter(int x, int y) { return ((x * 7 + y * 13) ^ (x * y)) % 5 < 2; }

class ObjectTest : public ProgramTest {
protected:
    void set(int x, int y, bool v) {
        uint8_t& b = screen.display[rowOffset(int16_t(y)) + x / 8];
        b = v ? uint8_t(b | pixelMask[x % 8]) : uint8_t(b & ~pixelMask[x % 8]);
    }
    void draw(int x0, int y0, int x1, int y1, bool (*f)(int, int)) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) set(x, y, f(x, y));
    }
    static std::string moves(int dx, int dy) {
        std::string s;
        if (dx) s += std::to_string(std::abs(dx)) + (dx > 0 ? "^M" : "^K");
        if (dy) s += std::to_string(std::abs(dy)) + (dy > 0 ? "^P" : "^H");
        return s;
    }
    void grab(int x1, int y1, int x2, int y2) {
        reader.cursorX = int16_t(x1), reader.cursorY = int16_t(y1);
        type(moves(x2 - x1, y2 - y1) + "\r");
        grabObject();
        ASSERT_TRUE(objects.objectPresent);
        ASSERT_TRUE(screen.scriptKeys.empty());
    }
    void drop(int x, int y, const std::string& script = "\r") {
        reader.cursorX = int16_t(x), reader.cursorY = int16_t(y);
        type(script);
        dropObject();
        EXPECT_TRUE(screen.scriptKeys.empty());
    }
    std::vector<uint8_t> block() const {
        const uint8_t* b = objects.objectBlock;
        return {b, b + objectBlockSize(b)};
    }
    // Runs a command that must stop at a message box and gives the box's first line.
    std::string messageOf(void (*command)(), int length) {
        EXPECT_THROW(command(), ScriptEnded);
        return textAt(22, 12, length);
    }
};

}  // namespace kesto::test
