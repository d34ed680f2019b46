// Grab, Drop and the transforms as the user runs them: keys through the command key
// reader, the block in the real heap, the result looked at on the screen.
#include "objects/object_commands.h"

#include <functional>

#include "drawing/overlays.h"
#include "drawing/saved_flags.h"
#include "input/command_key.h"
#include "objects/object_buffer.h"
#include "platform/heap.h"
#include "shell/command_table.h"
#include "objects/object_test.h"

namespace kesto::test {
namespace {

TEST_F(ObjectTest, GrabStoresWholeByteColumnsWithPixelEdgesInTheHeader) {
    draw(0, 0, 639, 199, scatter);
    saved.pictureSaved = true;
    grab(10, 20, 25, 30);
    EXPECT_FALSE(saved.pictureSaved);
    EXPECT_EQ(objects.objectLeft, 10);
    EXPECT_EQ(objects.objectWidth, 15);
    EXPECT_EQ(objects.objectHeight, 10);
    auto b = block();
    ASSERT_EQ(b.size(), 11u * 3 + 10);
    EXPECT_EQ(std::vector<int>({objectWord(b.data(), 0), objectWord(b.data(), 1), objectWord(b.data(), 2),
                                objectWord(b.data(), 3), objectWord(b.data(), 4)}),
              std::vector<int>({10, 20, 25, 30, 43}));
    for (int r = 0; r < 11; ++r)
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(b[size_t(10 + r * 3 + j)], screen.display[rowOffset(int16_t(20 + r)) + 1 + j]);
    EXPECT_TRUE(heapOwns(objects.objectBlock));

    // Drop draws 15 x 10 pixels from stored pixel 2, which is screen column 10.
    fillScreen(0);
    drop(100, 50);
    PixelSet expected;
    for (int r = 0; r < 10; ++r)
        for (int k = 0; k < 15; ++k)
            if (scatter(10 + k, 20 + r)) expected.insert({100 + k, 50 + r});
    EXPECT_EQ(lit(), expected);
}

TEST_F(ObjectTest, GrabFromBottomToTopStoresTheSameRows) {
    draw(0, 0, 639, 199, scatter);
    grab(10, 20, 25, 30);
    auto down = block();
    grab(25, 30, 10, 20);
    auto up = block();
    EXPECT_EQ(objectWord(up.data(), wordRowA), 30);
    EXPECT_EQ(objectWord(up.data(), wordRowB), 20);
    std::swap(up[2], up[6]), std::swap(up[3], up[7]);
    EXPECT_EQ(up, down);
}

TEST_F(ObjectTest, GrabEmptiesTheBufferFirstAndEscLeavesItEmpty) {
    grab(10, 20, 25, 30);
    size_t free = heapFreeTotal();
    reader.cursorX = 50, reader.cursorY = 50;
    type("8^M\x1b");
    grabObject();
    EXPECT_FALSE(objects.objectPresent);
    EXPECT_EQ(heapFreeTotal(), free + 43);
}

// What Drop must show after each transform, from the transform's own rule on the stored
// rows: src(p, i) is stored pixel p of stored row i of the grabbed block.
struct TransformCase {
    const char* name;
    void (*command)();
    int x1, y1, x2, y2;  // the grab
    // The dropped pixel (k, r) from the grabbed rows; n and H of the grab.
    std::function<bool(int k, int r, const std::function<bool(int, int)>& src, int n, int h, int s)> pixel;
    int width, height;  // what Drop then draws
};

void noCommand() {}

class TransformThroughDrop : public ObjectTest, public ::testing::WithParamInterface<TransformCase> {};

TEST_P(TransformThroughDrop, DropShowsTheTransformedObject) {
    const TransformCase& c = GetParam();
    draw(0, 0, 639, 199, scatter);
    grab(c.x1, c.y1, c.x2, c.y2);
    int left = std::min(c.x1, c.x2), top = std::min(c.y1, c.y2);
    int n = std::max(c.x1, c.x2) / 8 - left / 8 + 1, rows = std::abs(c.y2 - c.y1) + 1;
    int h = std::abs(c.y2 - c.y1), s = left % 8;
    auto src = [&](int p, int i) {
        return p >= 0 && p < 8 * n && i >= 0 && i < rows && scatter(8 * (left / 8) + p, top + i);
    };
    c.command();
    EXPECT_EQ(objects.objectWidth, c.width);
    EXPECT_EQ(objects.objectHeight, c.height);
    fillScreen(0);
    drop(200, 40);
    PixelSet expected;
    for (int r = 0; r < c.height; ++r)
        for (int k = 0; k < c.width; ++k)
            if (c.pixel(k, r, src, n, h, s)) expected.insert({200 + k, 40 + r});
    EXPECT_EQ(lit(), expected);
}

bool halfOf(const std::function<bool(int, int)>& src, int base, int t, int row) {
    switch (t) {
        case 0: return src(base, row);
        case 1: return src(base + 1, row) || src(base + 2, row);
        case 2: return src(base + 3, row) || src(base + 4, row);
        default: return src(base + 5, row) || src(base + 6, row);
    }
}

// The grab from (13, 20) to (34, 29): four bytes a row from stored pixel 5, ten rows.
INSTANTIATE_TEST_SUITE_P(
    Objects, TransformThroughDrop,
    ::testing::Values(
        TransformCase{"none", noCommand, 13, 20, 34, 29,
                      [](int k, int r, auto& src, int, int, int s) { return src(s + k, r); }, 21, 9},
        TransformCase{"reverse", reverseObject, 13, 20, 34, 29,
                      [](int k, int r, auto& src, int n, int, int s) { return src(8 * n - 1 - (s + k), r); },
                      21, 9},
        TransformCase{"rotate", rotateObject, 13, 20, 34, 29,
                      // k = 2, r = 1: new column 1 + k holds source row 14 - k.
                      [](int k, int r, auto& src, int, int h, int) {
                          int i = 15 - (1 + k);
                          return i < h && src(r, i);
                      },
                      14, 32},
        TransformCase{"expand", expandObject, 13, 20, 34, 29,
                      [](int k, int r, auto& src, int, int, int s) { return src((s + k) / 2, r); }, 56, 9},
        TransformCase{"contract", contractObject, 13, 20, 34, 29,
                      [](int k, int r, auto& src, int, int, int s) {
                          int q = s + k, j = q / 8, t = q % 8;
                          return halfOf(src, 8 * (2 * j + t / 4), t % 4, r);
                      },
                      8, 9},
        // Five bytes a row from pixel 5: the contracted rows are three bytes long.
        TransformCase{"contract odd from column 5", contractObject, 13, 20, 45, 29,
                      [](int k, int r, auto& src, int n, int, int s) {
                          int q = s + k, j = q / 8, t = q % 8;
                          return j < n / 2 && halfOf(src, 8 * (2 * j + t / 4), t % 4, r);
                      },
                      11, 9},
        TransformCase{"large", largeObject, 13, 20, 34, 29,
                      [](int k, int r, auto& src, int, int, int s) { return src(s + k, r / 2); }, 21, 18},
        TransformCase{"small", smallObject, 13, 20, 34, 29,
                      [](int k, int r, auto& src, int, int, int s) {
                          return src(s + k, 2 * r) || src(s + k, 2 * r + 1);
                      },
                      21, 4}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(uint8_t(ch))) ch = '_';
        return n;
    });

TEST_F(ObjectTest, DropCombinesByTheDrawMode) {
    struct Case {
        const char* name;
        uint16_t plotMode;
        bool overlayOn;
        bool (*combine)(bool picture, bool object);
    } cases[] = {
        {"replace", 0, false, [](bool, bool v) { return v; }},
        {"overlay", 0, true, [](bool p, bool v) { return p || v; }},
        {"transparent", 128, false, [](bool p, bool v) { return p != v; }},
    };
    auto background = [](int x, int y) { return (x + 2 * y) % 3 == 0; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bitmap.plotMode = 0, bitmap.overlayOn = false;
        draw(0, 0, 639, 199, scatter);
        grab(10, 20, 25, 30);
        draw(0, 0, 639, 199, background);
        bitmap.plotMode = c.plotMode, bitmap.overlayOn = c.overlayOn;
        drop(300, 100);
        EXPECT_EQ(bitmap.plotMode, c.plotMode);
        for (int y = 90; y < 120; ++y)
            for (int x = 290; x < 330; ++x) {
                bool inside = x >= 300 && x < 315 && y >= 100 && y < 110;
                bool expected = inside ? c.combine(background(x, y), scatter(x - 290, y - 80))
                                       : background(x, y);
                ASSERT_EQ(pixel(x, y), expected) << x << ", " << y;
            }
    }
}

TEST_F(ObjectTest, DropNearTheEdgesMovesTheBoxOntoTheArea) {
    draw(0, 0, 639, 199, scatter);
    grab(10, 20, 25, 30);
    struct Case {
        const char* name;
        int x, y, keys_dx, keys_dy, atX, atY;
    } cases[] = {
        {"right edge", 630, 50, 0, 0, 624, 50},
        {"bottom edge", 50, 195, 0, 0, 50, 189},
        {"corner", 639, 199, 0, 0, 624, 189},
        {"moved past the corner", 600, 150, 100, 100, 624, 189},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fillScreen(0);
        drop(c.x, c.y, moves(c.keys_dx, c.keys_dy) + "\r");
        Extents e = extents();
        PixelSet expected;
        for (int r = 0; r < 10; ++r)
            for (int k = 0; k < 15; ++k)
                if (scatter(10 + k, 20 + r)) expected.insert({c.atX + k, c.atY + r});
        EXPECT_EQ(lit(), expected) << e;
    }
}

TEST_F(ObjectTest, EscDuringTheMoveDrawsNothing) {
    draw(0, 0, 639, 199, scatter);
    grab(10, 20, 25, 30);
    auto before = shot();
    drop(300, 100, "10^M10^P\x1b");
    EXPECT_EQ(shot(), before);
    EXPECT_TRUE(objects.objectPresent);
}

TEST_F(ObjectTest, DropOfAnObjectLargerThanTheAreaStaysInsideIt) {
    struct Case {
        const char* name;
        int16_t xMin, yMin, xMax, yMax;  // the drawing area
        int x1, y1, x2, y2;
        void (*command)();
        int width, height;
    } cases[] = {
        // The area the menu bar and the status panel leave. 36 bytes a row: Expand makes
        // the object 568 pixels wide.
        {"expanded", 0, 11, 559, 199, 7, 20, 285, 40, expandObject, 568, 20},
        // 24 bytes a row: Rotate makes it 192 rows high.
        {"rotated", 0, 11, 559, 199, 7, 20, 187, 37, rotateObject, 22, 192},
        // A clip window 300 wide, an object 312 wide.
        {"expanded in a clip window", 100, 50, 400, 150, 7, 60, 156, 70, expandObject, 312, 10},
    };
    auto solid = [](int, int) { return true; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setClipRect(c.xMin, c.yMin, c.xMax, c.yMax);
        draw(0, 0, 639, 199, solid);
        grab(c.x1, c.y1, c.x2, c.y2);
        c.command();
        ASSERT_EQ(objects.objectWidth, c.width);
        ASSERT_EQ(objects.objectHeight, c.height);
        // A solid object dropped by inversion: a pixel it reached outside the area
        // would go dark there.
        draw(c.xMin, c.yMin, c.xMax, c.yMax, [](int, int) { return false; });
        bitmap.plotMode = 128;
        drop(300, 100);
        bitmap.plotMode = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 640; ++x)
                if (x < c.xMin || x > c.xMax || y < c.yMin || y > c.yMax) {
                    ASSERT_TRUE(pixel(x, y)) << x << ", " << y;
                }
        EXPECT_GT(setPixelCount(), 640 * 200 - (c.xMax - c.xMin + 1) * (c.yMax - c.yMin + 1));
        EXPECT_GE(reader.cursorX, bitmap.clipRect.xMin);
        EXPECT_GE(reader.cursorY, bitmap.clipRect.yMin);
    }
}

TEST_F(ObjectTest, ObjectTooLarge) {
    struct Case {
        const char* name;
        int16_t clipX2, clipY2;  // the area from (0, 0)
        int x1, y1, x2, y2;
        void (*command)();
        bool tooLarge;
    } cases[] = {
        {"expand at half the width", 639, 199, 0, 10, 319, 20, expandObject, true},
        {"expand below half the width", 639, 199, 0, 10, 318, 20, expandObject, false},
        {"rotate, area not taller than wide", 639, 199, 0, 10, 199, 20, rotateObject, true},
        {"rotate, area taller than wide", 639, 199, 0, 10, 198, 20, rotateObject, false},
        {"rotate, area not wider than high", 100, 199, 0, 10, 20, 110, rotateObject, true},
        {"rotate, area wider than high", 100, 199, 0, 10, 20, 109, rotateObject, false},
        {"large at half the height", 639, 199, 0, 10, 20, 109, largeObject, true},
        {"large below half the height", 639, 199, 0, 10, 20, 108, largeObject, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setClipRect(0, 0, c.clipX2, c.clipY2);
        grab(c.x1, c.y1, c.x2, c.y2);
        auto before = block();
        ObjectPlacement p = objects;
        if (c.tooLarge) {
            EXPECT_EQ(messageOf(c.command, 16), "Object too large");
            EXPECT_EQ(block(), before);
            EXPECT_EQ(objects.objectWidth, p.objectWidth);
            EXPECT_EQ(objects.objectHeight, p.objectHeight);
        } else {
            int beeps = screen.beeps;
            c.command();
            EXPECT_EQ(screen.beeps, beeps);
            EXPECT_NE(block(), before);
        }
    }
}

TEST_F(ObjectTest, SmallStopsWhereTheSizeWordEnds) {
    grab(0, 0, 639, 100);  // 101 rows of 80 bytes
    size_t heapAtStart = heapSize();
    for (int16_t height : {50, 25, 12}) {
        smallObject();
        EXPECT_EQ(objects.objectHeight, height);
    }
    EXPECT_EQ(objectBlockSize(objects.objectBlock), 8 * 8080 + 10);
    auto before = block();
    type("x");  // the key for the message box
    smallObject();
    EXPECT_EQ(block(), before);
    EXPECT_EQ(objects.objectHeight, 12);
    // Nothing lost on the way: the heap holds the object alone.
    EXPECT_EQ(heapFreeTotal() + before.size(), heapAtStart);
    EXPECT_EQ(messageOf(smallObject, 13), "Out of memory");
}

TEST_F(ObjectTest, TransformShortOfMemoryKeepsTheObject) {
    options.heapKB = 16;
    resetProgramState();
    grab(0, 0, 639, 80);  // 6490 bytes: a second block of twice that does not fit beside it
    auto before = block();
    for (void (*command)() : {largeObject, smallObject}) {
        EXPECT_EQ(messageOf(command, 13), "Out of memory");
        EXPECT_EQ(block(), before);
        EXPECT_EQ(objects.objectHeight, 80);
    }
}

TEST_F(ObjectTest, CommandsWithoutAnObjectDoNothing) {
    draw(0, 0, 639, 199, scatter);
    auto before = shot();
    saved.pictureSaved = true;
    int beeps = screen.beeps;
    for (void (*command)() : {dropObject, reverseObject, rotateObject, expandObject, contractObject,
                              largeObject, smallObject}) {
        command();
        EXPECT_FALSE(objects.objectPresent);
    }
    EXPECT_EQ(shot(), before);
    EXPECT_EQ(screen.beeps, beeps);
    EXPECT_TRUE(saved.pictureSaved);
    EXPECT_TRUE(screen.scriptKeys.empty());
}

TEST_F(ObjectTest, KeysAndMenusReachTheCommands) {
    draw(0, 0, 639, 199, scatter);
    // O grabs and D drops at the command level.
    reader.cursorX = 10, reader.cursorY = 20;
    type("15^M10^P\r");
    runPlainKeyCommand('O');
    ASSERT_TRUE(objects.objectPresent);
    EXPECT_EQ(objects.objectWidth, 15);
    // The Draw menu's Object entry opens the Object menu; its R mirrors.
    auto grabbed = block();
    type("or");
    keys.currentKey = {key::f2, true};
    runExtendedKeyCommand(key::f2);
    EXPECT_NE(block(), grabbed);
    type("\x1b");  // the Object menu opened by its own hot letter, left with Esc
    objectMenu();
    type("r");
    objectMenu();
    EXPECT_EQ(block(), grabbed);
    fillScreen(0);
    reader.cursorX = 100, reader.cursorY = 50;
    type("\r");
    runPlainKeyCommand('D');
    EXPECT_GT(setPixelCount(), 0);
    EXPECT_EQ(extents(), (Extents{100, 114, 50, 59}));
}

}  // namespace
}  // namespace kesto::test

namespace kesto::test {
namespace {

// The whole program from a key script: a box drawn, grabbed with O, dropped with D.
TEST(ObjectScenario, GrabAndDropFromTheCommandLoop) {
    TempFolder folder;
    Options o = headlessOptions();
    auto r = runScript(" b10^M10^P\r10^K10^Ho11^M11^P\rd50^M\r", o);
    EXPECT_EQ(r->exitCode, 0);
    PixelSet lit;
    for (int y = 11; y < 200; ++y)
        for (int x = 0; x < 560; ++x)
            if (r->pixel(x, y)) lit.insert({x, y});
    PixelSet expected;
    for (int ox : {320, 381})
        for (int k = 0; k <= 10; ++k) {
            int oy = ox == 320 ? 100 : 111;
            expected.insert({ox + k, oy}), expected.insert({ox + k, oy + 10});
            expected.insert({ox, oy + k}), expected.insert({ox + 10, oy + k});
        }
    EXPECT_EQ(lit, expected);
}

}  // namespace
}  // namespace kesto::test
