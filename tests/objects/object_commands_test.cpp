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

// A grab from (10, 20) to (25, 30) keeps both edges in the header but counts neither the last
// column nor the last row as picture: the object is 15 x 10, while the block stores 11 rows. A row
// takes the bytes holding columns 10 to 25, 25 / 8 - 10 / 8 + 1 = 3, so the block is 11 * 3 + 10 =
// 43 bytes.
TEST_F(ObjectTest, GrabStoresWholeByteColumnsWithPixelEdgesInTheHeader) {
    draw(0, 0, 639, 199, scatter);
    // Set beforehand so that the check after the grab shows Grab itself clearing the flag.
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
    // Column 10 lies in display byte 1 (10 / 8), so byte j of a stored row is display byte 1 + j.
    // The rows are copied as whole bytes: columns 8, 9 and 26 to 31 come along although they lie
    // outside the grab.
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
    // Bytes 2-3 hold rowA and bytes 6-7 rowB. With only these two words exchanged the blocks must
    // be equal, which also shows that left and right are stored in ascending order whichever
    // corner came first, while the rows keep the direction of the grab.
    std::swap(up[2], up[6]), std::swap(up[3], up[7]);
    EXPECT_EQ(up, down);
}

TEST_F(ObjectTest, GrabEmptiesTheBufferFirstAndEscLeavesItEmpty) {
    grab(10, 20, 25, 30);
    // Measured while the first 43-byte block is still held. The second grab is left with Esc, so
    // the free total must grow by exactly those 43 bytes: the old object is given up before the
    // new corner is chosen, and Esc does not bring it back.
    size_t free = heapFreeTotal();
    reader.cursorX = 50, reader.cursorY = 50;
    type("8^M\x1b");
    grabObject();
    EXPECT_FALSE(objects.objectPresent);
    EXPECT_EQ(heapFreeTotal(), free + 43);
}

// Grab, the Object menu's commands by their letters, Drop: what shows is the model's
// picture, for sizes around whole bytes, from every left mod 8, grabbed either way round.
struct LettersCase {
    // Becomes the last part of the test's name, where GoogleTest takes only letters, digits and
    // underscores; it must also be unique within the suite.
    const char* name;
    // Transforms in the order they are run, one menu letter each; an empty string checks plain
    // Grab and Drop.
    const char* letters;
    // GoogleTest finds this by its name and arguments and uses it to show the parameter in its
    // output, in place of a dump of the struct's bytes.
    friend void PrintTo(const LettersCase& c, std::ostream* os) { *os << '"' << c.letters << '"'; }
};

class TransformsThroughDrop : public ObjectTest, public ::testing::WithParamInterface<LettersCase> {};

TEST_P(TransformsThroughDrop, DropShowsTheModelsPicture) {
    const LettersCase& c = GetParam();
    const struct {
        int w, h;
    } sizes[] = {{1, 1},  {7, 7},  {15, 10}, {16, 15}, {8, 3},  {9, 4},  {17, 5}, {23, 6},
                 {24, 2}, {39, 3}, {40, 9},  {41, 8},  {2, 2},  {4, 3},  {6, 5},  {10, 1},
                 {12, 4}, {13, 6}, {14, 3},  {30, 2}};
    // Drawn once for all 160 grabs (20 sizes, 8 left edges). Results are dropped from column 400
    // on, right of the scattered columns 0 to 319, so the source stays whole for the next grab.
    draw(0, 0, 319, 199, scatter);
    for (const auto& size : sizes)
        for (int s = 0; s < 8; ++s) {
            // For s = 3 this gives left = 48 + 48 + 3 = 99, and 99 mod 8 = 3; top is 29. The
            // largest grab from the last position ends at column 167 + 41 = 208, still within the
            // scattered columns.
            int left = 48 + 16 * s + s, top = 20 + 3 * s;  // left mod 8 = s
            bool upward = s % 2;                            // odd lefts grabbed bottom-right first
            SCOPED_TRACE(testing::Message() << size.w << " x " << size.h << " from " << left
                                            << (upward ? ", grabbed upward" : ""));
            if (upward) grab(left + size.w, top + size.h, left, top);
            else grab(left, top, left + size.w, top + size.h);
            runLetters(c.letters);
            // The model starts from the scatter function and not from the screen or the block, so
            // a wrong grab cannot spoil both sides of the comparison alike.
            PixelGrid expected = afterLetters(scatterGrid(left, top, size.w, size.h), c.letters);
            ASSERT_EQ(objects.objectWidth, expected.width);
            ASSERT_EQ(objects.objectHeight, expected.height);
            EXPECT_EQ(dropped(400, 30), expected);
        }
}

// Single letters check each transform alone; the chains check that a transform's output is a valid
// input for the next. In CCSSO the 16 x 15 object goes to 8, then 4 columns and to 8, then 4 rows
// before it is turned.
INSTANTIATE_TEST_SUITE_P(
    Objects, TransformsThroughDrop,
    ::testing::Values(LettersCase{"none", ""}, LettersCase{"reverse", "R"}, LettersCase{"rotate", "O"},
                      LettersCase{"expand", "E"}, LettersCase{"contract", "C"}, LettersCase{"large", "L"},
                      LettersCase{"small", "S"}, LettersCase{"four_turns", "OOOO"},
                      LettersCase{"expand_contract", "EC"}, LettersCase{"large_small", "LS"},
                      LettersCase{"reverse_twice", "RR"}, LettersCase{"turned_then_each", "ORECLS"},
                      LettersCase{"halved_twice_then_turned", "CCSSO"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObjectTest, FourTurnsAndLargeSmallGiveTheGrabBack) {
    // The model says so too; here the pixels are held against the grab itself.
    draw(0, 0, 319, 199, scatter);
    // Each of these sequences restores the object's size: LLSS takes the 13 rows to 26, 52, 26 and
    // 13 again. EC is not among them: 23 columns expand to 46, and Contract makes 5 * 4 + 4 = 24
    // of those, one more than was grabbed.
    for (const char* letters : {"OOOO", "LS", "RR", "LLSS"}) {
        SCOPED_TRACE(letters);
        grab(77, 41, 100, 54);
        PixelGrid grabbed = dropped(400, 30);
        runLetters(letters);
        EXPECT_EQ(dropped(400, 30), grabbed);
    }
}

TEST_F(ObjectTest, TheObjectMenuWithAMouseInstalled) {
    screen.installMouse();
    mouse.mousePresent = detectMouse();
    ASSERT_TRUE(mouse.mousePresent);
    draw(0, 0, 319, 199, scatter);
    for (const char* letters : {"R", "O", "E", "C", "L", "S", "OOOO", "EC", "LS"}) {
        SCOPED_TRACE(letters);
        // Grabbed from the bottom-right corner, so the model's grid starts at the other one, (45,
        // 37), and is 16 x 7.
        grab(61, 44, 45, 37);
        for (const char* l = letters; *l; ++l) {
            // The Draw menu's Object entry, then the transform's letter.
            type(std::string("o") + char(std::tolower(*l)));
            // The menu letters must already be queued when F2 runs, for the menu reads them within
            // this call.
            keys.currentKey = {key::f2, true};
            runExtendedKeyCommand(key::f2);
        }
        EXPECT_EQ(dropped(400, 30), afterLetters(scatterGrid(45, 37, 16, 7), letters));
    }
}

TEST_F(ObjectTest, DropCombinesByTheDrawMode) {
    struct Case {
        const char* name;
        uint16_t plotMode;
        bool overlayOn;
        // Gets the pixel that was on the screen and the object's pixel, and returns what Drop must
        // leave there.
        bool (*combine)(bool picture, bool object);
    } cases[] = {
        {"replace", 0, false, [](bool, bool v) { return v; }},
        {"overlay", 0, true, [](bool p, bool v) { return p || v; }},
        {"transparent", 128, false, [](bool p, bool v) { return p != v; }},
    };
    auto background = [](int x, int y) { return (x + 2 * y) % 3 == 0; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before leaves its own mode set; each source picture is drawn and grabbed with
        // the same plain settings, so that the cases differ only in the drop.
        bitmap.plotMode = 0, bitmap.overlayOn = false;
        draw(0, 0, 639, 199, scatter);
        grab(10, 20, 25, 30);
        draw(0, 0, 639, 199, background);
        bitmap.plotMode = c.plotMode, bitmap.overlayOn = c.overlayOn;
        drop(300, 100);
        EXPECT_EQ(bitmap.plotMode, c.plotMode);
        // Looks at a margin around the 15 x 10 object as well, so that a pixel changed just
        // outside it is noticed.
        for (int y = 90; y < 120; ++y)
            for (int x = 290; x < 330; ++x) {
                bool inside = x >= 300 && x < 315 && y >= 100 && y < 110;
                // The object came from (10, 20) and lies at (300, 100): taking off 290 and 80
                // leads back to its source pixel.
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
        // Where the drop starts, how far keys then move it, and where the object's top-left pixel
        // must end up. The box counts the grab's last column and row too, so the furthest place is
        // 639 - 15 = 624 and 199 - 10 = 189.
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
    // Moves right and down before Esc, so that whatever the move shows on the screen must also be
    // gone again.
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
        // The area the menu bar and the status panel leave: Expand makes the object 556
        // pixels wide, nearly all of its 559.
        {"expanded", 0, 11, 559, 199, 7, 20, 285, 40, expandObject, 556, 20},
        // Rotate makes it 180 rows high, of 188.
        {"rotated", 0, 11, 559, 199, 7, 20, 187, 37, rotateObject, 17, 180},
        // A clip window 300 wide, an object 298 wide.
        {"expanded in a clip window", 100, 50, 400, 150, 7, 60, 156, 70, expandObject, 298, 10},
    };
    auto solid = [](int, int) { return true; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setClipRect(c.xMin, c.yMin, c.xMax, c.yMax);
        // Lights the whole screen, beyond the clip window too: the later check needs every pixel
        // outside the area lit.
        draw(0, 0, 639, 199, solid);
        grab(c.x1, c.y1, c.x2, c.y2);
        c.command();
        ASSERT_EQ(objects.objectWidth, c.width);
        ASSERT_EQ(objects.objectHeight, c.height);
        // A solid object dropped by inversion: a pixel it reached outside the area
        // would go dark there.
        draw(c.xMin, c.yMin, c.xMax, c.yMax, [](int, int) { return false; });
        // In this mode the solid object turns lit pixels dark and dark ones lit, so it shows both
        // inside the cleared area and wherever it would leave it.
        bitmap.plotMode = 128;
        drop(300, 100);
        bitmap.plotMode = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 640; ++x)
                if (x < c.xMin || x > c.xMax || y < c.yMin || y > c.yMax) {
                    ASSERT_TRUE(pixel(x, y)) << x << ", " << y;
                }
        // The right side is the number of pixels outside the area, for the first case 128000 - 560
        // * 189 = 22160. More lit pixels than that prove that some of the object was drawn at all.
        EXPECT_GT(setPixelCount(), 640 * 200 - (c.xMax - c.xMin + 1) * (c.yMax - c.yMin + 1));
        EXPECT_GE(reader.cursorX, bitmap.clipRect.xMin);
        EXPECT_GE(reader.cursorY, bitmap.clipRect.yMin);
    }
}

// Each pair of cases sits on the two sides of a limit, and reaching the limit already refuses.
// With 639 as the right edge, half is 319: a width of 319 is refused and 318 passes. Large refuses
// 99 rows against 199 / 2 = 99 and takes 98. Rotate compares undoubled: 199 columns are refused as
// rows in an area ending at row 199, and 198 pass.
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
            // 16 is the length of the expected text. A refusal must leave both the block and the
            // placement as they were.
            EXPECT_EQ(messageOf(c.command, 16), "Object too large");
            EXPECT_EQ(block(), before);
            EXPECT_EQ(objects.objectWidth, p.objectWidth);
            EXPECT_EQ(objects.objectHeight, p.objectHeight);
        } else {
            int beeps = screen.beeps;
            c.command();
            EXPECT_EQ(screen.beeps, beeps);
            // Nothing was drawn before the grab, but the transform changes the header words, so
            // the blocks differ even when the pixels do not.
            EXPECT_NE(block(), before);
        }
    }
}

TEST_F(ObjectTest, SmallGivesTheMemoryBack) {
    grab(0, 0, 639, 100);  // 101 rows of 80 bytes
    size_t heapAtStart = heapSize();
    // Each new block holds the picture's rows and one more; an odd last row stays.
    for (int16_t height : {50, 25, 13, 7, 4, 2, 1, 1}) {
        smallObject();
        // Halving rounds up, so 25 rows become 13 and a single row stays one.
        EXPECT_EQ(objects.objectHeight, height);
        EXPECT_EQ(objectBlockSize(objects.objectBlock), (height + 1) * 80 + 10);
        // Free bytes and the object's own block make up the whole heap after every step, so each
        // old block has been freed and nothing else is held.
        EXPECT_EQ(heapFreeTotal() + size_t(objectBlockSize(objects.objectBlock)), heapAtStart);
    }
}

// Both objects pass the size test first (80 rows are below 99, 310 columns below 319), so memory
// is what stops them. The new block is needed while the old one is still held: 6490 + 12890 and
// 7810 + 15610 bytes both exceed 16384, though each result alone would fit.
TEST_F(ObjectTest, TransformShortOfMemoryKeepsTheObject) {
    struct Case {
        const char* name;
        int x2, y2;  // the grab from (0, 0)
        void (*command)();
    } cases[] = {
        // 6490 bytes: a block twice as high does not fit beside it in 16 KB.
        {"large", 639, 80, largeObject},
        // 7810 bytes; twice as wide is 15610.
        {"expand", 310, 199, expandObject},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the reset, so that the fresh program state gets the small heap.
        options.heapKB = 16;
        resetProgramState();
        grab(0, 0, c.x2, c.y2);
        auto before = block();
        EXPECT_EQ(messageOf(c.command, 13), "Out of memory");
        EXPECT_EQ(block(), before);
        EXPECT_EQ(objects.objectWidth, c.x2);
        EXPECT_EQ(objects.objectHeight, c.y2);
    }
}

TEST_F(ObjectTest, NoHeaderWordPassesWhatAFileHoldsBack) {
    // A loaded object far down and far right: doubling its height or width would take
    // rowB or right past 32767, which no object file may hold.
    struct Case {
        const char* name;
        int left, rowA, right, rowB;
        // Null marks the case that fits and runs Large. Each object is 40 pixels long in the
        // direction that doubles, and 80 is well within the screen's limits; only the header limit
        // can refuse, as 32700 + 80 = 32780 is past 32767.
        void (*command)();
    } cases[] = {
        {"large", 0, 32700, 7, 32740, largeObject},
        {"large from bottom to top", 0, 32740, 7, 32700, nullptr},  // fits: rowB goes to 32660
        {"expand", 32700, 0, 32740, 5, expandObject},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // More than any of these headers needs; the largest describes 41 rows of one byte and the
        // 10 header bytes.
        uint8_t* b = heapAlloc(200);
        ASSERT_NE(b, nullptr);
        std::fill(b, b + 200, 0xFF);
        setObjectWord(b, wordLeft, c.left), setObjectWord(b, wordRowA, c.rowA);
        setObjectWord(b, wordRight, c.right), setObjectWord(b, wordRowB, c.rowB);
        setObjectWord(b, wordSize, 200);
        // Hands the block to the object buffer; the test does not free it.
        holdObjectBlock(b);
        auto before = block();
        if (c.command) {
            EXPECT_EQ(messageOf(c.command, 16), "Object too large");
            EXPECT_EQ(block(), before);
        } else {
            largeObject();
            // Grabbed upward, so rowA stays at 32740 and rowB moves down in number: 32740 - 2 * 40
            // = 32660.
            EXPECT_EQ(objectWord(objects.objectBlock, wordRowB), 32660);
            EXPECT_EQ(objects.objectHeight, 80);
        }
    }
}

TEST_F(ObjectTest, CommandsWithoutAnObjectDoNothing) {
    draw(0, 0, 639, 199, scatter);
    auto before = shot();
    // Set so that a command clearing the flag without an object to work on would be noticed.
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
    // The second mirroring undoes the first, and the menu left with Esc in between must not have
    // changed the block.
    EXPECT_EQ(block(), grabbed);
    fillScreen(0);
    reader.cursorX = 100, reader.cursorY = 50;
    type("\r");
    runPlainKeyCommand('D');
    EXPECT_GT(setPixelCount(), 0);
    // 15 x 10 pixels from (100, 50) end at column 114 and row 59.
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
    // The box runs from (320, 100) to (330, 110), and the cursor goes back to its first corner.
    // The grab moves 11 each way, not 10, because its last column and row are not part of the
    // object; this leaves the cursor at (331, 111). Fifty columns to the right puts the copy at
    // (381, 111).
    auto r = runScript(" b10^M10^P\r10^K10^Ho11^M11^P\rd50^M\r", o);
    EXPECT_EQ(r->exitCode, 0);
    PixelSet lit;
    // Skips the menu bar's rows and the status panel's columns, whose own pixels are not part of
    // the drawing.
    for (int y = 11; y < 200; ++y)
        for (int x = 0; x < 560; ++x)
            if (r->pixel(x, y)) lit.insert({x, y});
    PixelSet expected;
    for (int ox : {320, 381})
        for (int k = 0; k <= 10; ++k) {
            int oy = ox == 320 ? 100 : 111;
            // Only the four sides are expected, so the inside of both boxes must be dark.
            expected.insert({ox + k, oy}), expected.insert({ox + k, oy + 10});
            expected.insert({ox, oy + k}), expected.insert({ox + 10, oy + k});
        }
    EXPECT_EQ(lit, expected);
}

}  // namespace
}  // namespace kesto::test
