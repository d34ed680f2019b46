// A program holding objects: a picture to grab from, Grab and Drop by their keys, the
// block as bytes.
#pragma once
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "input/command_key.h"
#include "input/mouse.h"
#include "objects/object_buffer.h"
#include "objects/object_commands.h"
#include "objects/object_model.h"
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
        setPointer(reader.cursorX, reader.cursorY);  // with a mouse installed, the pointer there too
        type(moves(x2 - x1, y2 - y1) + "\r");
        grabObject();
        ASSERT_TRUE(objects.objectPresent);
        ASSERT_TRUE(screen.scriptKeys.empty());
    }
    void drop(int x, int y, const std::string& script = "\r") {
        reader.cursorX = int16_t(x), reader.cursorY = int16_t(y);
        setPointer(reader.cursorX, reader.cursorY);
        type(script);
        dropObject();
        EXPECT_TRUE(screen.scriptKeys.empty());
    }
    std::vector<uint8_t> block() const {
        const uint8_t* b = objects.objectBlock;
        return {b, b + objectBlockSize(b)};
    }
    // The picture a grab of w x h pixels from (left, top) takes of the scatter.
    static PixelGrid scatterGrid(int left, int top, int w, int h) {
        PixelGrid g(w, h);
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c) g.set(r, c, scatter(left + c, top + r));
        return g;
    }
    // The Object menu's commands by their letters.
    static void runLetters(const std::string& letters) {
        for (char l : letters) switch (l) {
                case 'R': reverseObject(); break;
                case 'O': rotateObject(); break;
                case 'E': expandObject(); break;
                case 'C': contractObject(); break;
                case 'L': largeObject(); break;
                case 'S': smallObject(); break;
            }
    }
    // Drops the object at (x, y) on a cleared patch and reads back the objectWidth x
    // objectHeight pixels there; a pixel lit around them fails the test.
    PixelGrid dropped(int x, int y) {
        int w = objects.objectWidth, h = objects.objectHeight;
        int x0 = std::max(0, x - 16), x1 = std::min(640, x + w + 16);
        int y0 = std::max(0, y - 4), y1 = std::min(200, y + h + 4);
        for (int py = y0; py < y1; ++py)
            for (int px = x0; px < x1; ++px) set(px, py, false);
        drop(x, y);
        PixelGrid g(w, h);
        int around = 0;
        for (int py = y0; py < y1; ++py)
            for (int px = x0; px < x1; ++px) {
                bool inside = px >= x && px < x + w && py >= y && py < y + h;
                if (inside) g.set(py - y, px - x, pixel(px, py));
                else around += pixel(px, py);
            }
        EXPECT_EQ(around, 0) << "pixels lit around the dropped object";
        return g;
    }
    // Runs a command that must stop at a message box and gives the box's first line.
    std::string messageOf(void (*command)(), int length) {
        EXPECT_THROW(command(), ScriptEnded);
        return textAt(22, 12, length);
    }
};

}  // namespace kesto::test
