// The mouse: the poll that turns it into keys, the driver services, and whole runs of
// the program driven by the headless platform's scripted mouse.
#include "input/command_key.h"
#include "input/mouse.h"
#include "patterns/pattern_editor.h"
#include "screen/patterns.h"
#include "test_support.h"

namespace kesto::test {
namespace {

// ---- the poll ----

class MousePoll : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        screen.installMouse();
        mouse.mousePresent = detectMouse();
        reader.cursorX = 320, reader.cursorY = 100;
        setPointer(320, 100);
    }
};

struct PollCase {
    const char* name;
    int x, y;
    uint16_t buttons;
    bool result;
    KeyEvent key;
    bool moved, left, right, both;
};

class MousePollKeys : public MousePoll, public ::testing::WithParamInterface<PollCase> {};

TEST_P(MousePollKeys, GiveTheKeyOfWhatTheMouseDid) {
    const PollCase& c = GetParam();
    screen.mouseDriver.x = int16_t(c.x), screen.mouseDriver.y = int16_t(c.y), screen.mouseDriver.buttons = c.buttons;
    keys.currentKey = {0x60, false};
    EXPECT_EQ(pollMouse(), c.result);
    EXPECT_EQ(keys.currentKey.code, c.key.code);
    EXPECT_EQ(keys.currentKey.extended, c.key.extended);
    EXPECT_EQ(mouse.mouseMoved, c.moved);
    EXPECT_EQ(mouse.leftButton, c.left);
    EXPECT_EQ(mouse.rightButton, c.right);
    EXPECT_EQ(mouse.bothButtons, c.both);
    if (c.moved) {
        EXPECT_EQ(mouse.mouseX, c.x);
        EXPECT_EQ(mouse.mouseY, c.y);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Poll, MousePollKeys,
    ::testing::Values(
        PollCase{"Still", 320, 100, 0, false, {0x60, false}, false, false, false, false},
        PollCase{"UpAndRightIsPgUp", 330, 90, 0, true, {0x49, true}, true, false, false, false},
        PollCase{"UpAndLeftIsHome", 310, 90, 0, true, {0x47, true}, true, false, false, false},
        PollCase{"DownAndRightIsPgDn", 321, 101, 0, true, {0x51, true}, true, false, false, false},
        PollCase{"DownAndLeftIsEnd", 0, 199, 0, true, {0x4F, true}, true, false, false, false},
        PollCase{"Left", 319, 100, 0, true, {0x4B, true}, true, false, false, false},
        PollCase{"Right", 639, 100, 0, true, {0x4D, true}, true, false, false, false},
        PollCase{"Up", 320, 11, 0, true, {0x48, true}, true, false, false, false},
        PollCase{"Down", 320, 101, 0, true, {0x50, true}, true, false, false, false},
        PollCase{"LeftButton", 320, 100, 1, true, {0x20, true}, false, true, false, false},
        PollCase{"RightButton", 320, 100, 2, true, {0x20, true}, false, false, true, false},
        PollCase{"MotionWinsOverTheButton", 330, 100, 2, true, {0x4D, true}, true, false, true,
                 false},
        PollCase{"BothButtonsAreEscEvenWhileMoving", 330, 90, 3, true, {27, false}, false, false,
                 false, true},
        PollCase{"MiddleButtonAlone", 320, 100, 4, true, {0x20, true}, false, false, false,
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MousePoll, AHeldButtonIsOneKeyThenRepeatsAtTheKeyboardsRate) {
    // Times since the press, and whether a poll then gives the key: at the press, after
    // 500 ms, then every 33 ms.
    struct Look {
        uint32_t ms;
        bool key;
    };
    screen.mouseDriver.buttons = 2;
    for (Look l : {Look{0, true}, {0, false}, {499, false}, {500, true}, {501, false}, {532, false},
                   {533, true}, {566, true}, {580, false}}) {
        screen.clockMs = l.ms;
        EXPECT_EQ(pollMouse(), l.key) << l.ms << " ms";
        EXPECT_EQ(mouse.rightButton, l.key) << l.ms << " ms";
        // The idle wait ends when the next repeat is due.
        EXPECT_TRUE(screen.wakeSet);
        EXPECT_GT(int32_t(screen.wakeAtMs - l.ms), 0) << l.ms << " ms";
    }
    // Let go, then pressed again: a key at once.
    screen.mouseDriver.buttons = 0;
    EXPECT_FALSE(pollMouse());
    EXPECT_FALSE(screen.wakeSet);
    screen.mouseDriver.buttons = 1;
    EXPECT_TRUE(pollMouse());
    EXPECT_TRUE(mouse.leftButton);
    // Both buttons: Esc once, and neither gives a key until both are up.
    screen.mouseDriver.buttons = 3;
    EXPECT_TRUE(pollMouse());
    EXPECT_EQ(keys.currentKey.code, 27);
    screen.clockMs = 5000;
    EXPECT_FALSE(pollMouse());
    screen.mouseDriver.buttons = 2;
    EXPECT_FALSE(pollMouse()) << "one button of the chord let go";
    screen.mouseDriver.buttons = 0;
    EXPECT_FALSE(pollMouse());
    screen.mouseDriver.buttons = 2;
    EXPECT_TRUE(pollMouse());
    screen.mouseButtons(0);
    waitButtonsUp();
    EXPECT_FALSE(pollMouse());
    EXPECT_FALSE(mouse.rightButton);
    // A press that never ends stops a script instead of hanging it.
    screen.mouseDriver.buttons = 1;
    EXPECT_THROW(waitButtonsUp(), ScriptEnded);
}

TEST_F(MousePoll, WithoutAMouseNothingIsAskedOrReported) {
    mouse.mousePresent = false;
    screen.mouseDriver.buttons = 3, screen.mouseDriver.x = 0;
    keys.currentKey = {0x60, false};
    EXPECT_FALSE(pollMouse());
    EXPECT_EQ(keys.currentKey.code, 0x60);
    setPointer(5, 5);
    setPointerLimits(0, 10, 0, 10);
    EXPECT_EQ(screen.mouseDriver.x, 0);
    EXPECT_EQ(screen.mouseDriver.xHigh, 639);
    EXPECT_EQ(buttonPressInfo(1), 0);
    HeadlessPlatform none;
    platform = &none;
    EXPECT_FALSE(detectMouse());
    EXPECT_FALSE(none.mouseDriver.active);
    platform = &screen;
}

// ---- the driver ----

TEST_F(MousePoll, DriverKeepsItsPositionInsideTheRangeAndThroughAReset) {
    setPointerLimits(0, 559, 11, 199);
    setPointer(600, 5);
    EXPECT_EQ(screen.mouseDriver.x, 559);
    EXPECT_EQ(screen.mouseDriver.y, 11);
    screen.mouseTo(-20, 400);  // the host pointer over the letterbox bars
    uint16_t b;
    int16_t x, y;
    screen.mouseStatus(b, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 199);
    // The reset gives back the arrow and the full range, hides the pointer, keeps the place.
    definePointerShape();
    screen.mouseShow();
    EXPECT_EQ(screen.mouseDriver.showLevel, 0);
    EXPECT_TRUE(screen.mouseReset());
    EXPECT_EQ(screen.mouseDriver.x, 320);  // definePointerShape put it on the cursor
    EXPECT_EQ(screen.mouseDriver.y, 100);
    EXPECT_EQ(screen.mouseDriver.xHigh, 639);
    EXPECT_EQ(screen.mouseDriver.yLow, 0);
    EXPECT_EQ(screen.mouseDriver.showLevel, -1);
    EXPECT_EQ(0, std::memcmp(screen.mouseDriver.masks, Platform::arrowMasks, sizeof screen.mouseDriver.masks));
}

TEST_F(MousePoll, PointerIsShownAndHiddenInTurnAndButtonPressesAreCounted) {
    togglePointer();
    EXPECT_TRUE(mouse.pointerVisible);
    EXPECT_EQ(screen.mouseDriver.showLevel, 0);
    togglePointer();
    EXPECT_EQ(screen.mouseDriver.showLevel, -1);
    screen.mouseClick(2);
    screen.mouseButtons(2);
    uint16_t count = 0;
    for (int i = 0; i < 3; ++i) screen.mouseButtonPress(1, count);
    EXPECT_EQ(screen.mouseButtonPress(1, count), 2) << "the buttons down now";
    EXPECT_EQ(count, 0);
    EXPECT_EQ(buttonPressInfo(1), 2);
}

// ---- editors ----

TEST_F(MousePoll, PatternEditorStepsOnceForEachMotionAndClicks) {
    const uint8_t before = pattern(patterns.currentPattern)[0];
    // Left (bit 1), then up and left (Home: one more left, up refused on row 1), a left
    // click toggles that cell once, a right click ends.
    screen.mouseTo(310, 100);
    screen.mouseTo(310, 90);
    screen.mouseButtons(1);
    type("\r");  // typed while the button is held: read after it comes up
    screen.mouseButtons(0);
    patternEditor();
    EXPECT_EQ(pattern(patterns.currentPattern)[0], uint8_t(before ^ 0x04));
    EXPECT_EQ(screen.mouseDriver.x, 320) << "the pointer is back on the drawing cursor";
}

// ---- whole runs ----

class MouseRun : public ::testing::Test {
protected:
    TempFolder folder;
    HeadlessPlatform screen;
    void SetUp() override { screen.installMouse(); }
    void type(const std::string& keys) { appendKeyScript(screen.scriptKeys, keys); }
    void run(bool noMouse = false) {
        Options o = headlessOptions();
        o.noMouse = noMouse;
        EXPECT_EQ(runProgram(screen, o), 0);
    }
    bool pixel(int x, int y) const { return displayPixel(screen.display, x, y); }
    int drawn() const { return drawingAreaPixels(screen.display); }
    void expectBox(int x0, int y0, int x1, int y1) {
        for (int x = x0; x <= x1; ++x) EXPECT_TRUE(pixel(x, y0) && pixel(x, y1)) << x;
        for (int y = y0; y <= y1; ++y) EXPECT_TRUE(pixel(x0, y) && pixel(x1, y)) << y;
    }
    std::string textAt(int column, int row, int length) const {
        return screenText(screen.display, column, row, length);
    }
};

TEST_F(MouseRun, ABoxDrawnWithThePointerAndARightClick) {
    type(" b");
    screen.mouseTo(360, 140);
    screen.mouseClick(2);
    run();
    expectBox(320, 100, 360, 140);
    EXPECT_EQ(drawn(), 160);
}

TEST_F(MouseRun, BothButtonsCancelLikeEsc) {
    type(" b");
    screen.mouseTo(360, 140);
    screen.mouseClick(3);
    run();
    EXPECT_EQ(drawn(), 0);
}

TEST_F(MouseRun, TheSprayGoesOnWhileAnyButtonIsHeldBothToo) {
    // One burst (the first after start-up) lights 9 pixels; held buttons spray more.
    auto sprayWith = [&](uint16_t buttons, int polls) {
        screen = HeadlessPlatform{};
        screen.installMouse();
        type(" y");
        for (int i = 0; i < polls; ++i) screen.mouseButtons(buttons);
        screen.mouseButtons(0);
        type("x");
        run();
        return drawn();
    };
    const int oneBurst = sprayWith(0, 0);
    EXPECT_GT(oneBurst, 0);
    EXPECT_GT(sprayWith(1, 3), oneBurst);
    EXPECT_GT(sprayWith(3, 3), oneBurst);  // both buttons are held buttons, not an Esc
}

TEST_F(MouseRun, OptionMLeavesTheDriverAlone) {
    type(" b");
    screen.mouseTo(360, 140);
    screen.mouseClick(2);
    type("^M\r");
    run(true);
    EXPECT_FALSE(screen.mouseDriver.active);
    expectBox(320, 100, 328, 100);
    EXPECT_EQ(drawn(), 9);
}

TEST_F(MouseRun, ARightClickOnTheMenuBarOpensThatMenuOnly) {
    struct Case {
        const char* name;
        int x;
        int column;  // where the menu's entries are written
        const char* second;
    };
    for (const Case& c : {Case{"Draw", 40, 2, "[A]rc"}, Case{"File", 100, 13, "[D]rawing"},
                          Case{"Mode", 300, 34, "[O]verlay mode"}}) {
        SCOPED_TRACE(c.name);
        HeadlessPlatform fresh;
        fresh.installMouse();
        appendKeyScript(fresh.scriptKeys, " ");
        fresh.mouseTo(c.x, 3);  // kept on the top row of the drawing area by the range
        fresh.mouseButtons(2);
        // A key typed while the button is still down (no hot letter of these menus): the
        // menu must not see the button that picked it.
        appendKeyScript(fresh.scriptKeys, "q");
        fresh.mouseButtons(0);
        Options o = headlessOptions();
        runProgram(fresh, o);
        // The script ends while the menu waits: its first entry did not run (that would
        // have closed it, or opened a second menu over it).
        EXPECT_EQ(screenText(fresh.display, c.column, 4, int(strlen(c.second))), c.second);
    }
}

TEST_F(MouseRun, ALeftClickOpensTheDrawMenu) {
    type(" ");
    screen.mouseClick(1);
    run();
    EXPECT_EQ(textAt(2, 4, 5), "[A]rc");
}

TEST_F(MouseRun, MenuEntriesArePickedWithThePointer) {
    // F2, the pointer on entry 3 ("[B]ox"), a right click; then the box with the pointer.
    type(" ^<");
    screen.mouseTo(60, 34);
    screen.mouseClick(2);
    screen.mouseTo(360, 140);
    screen.mouseClick(2);
    run();
    expectBox(320, 100, 360, 140);
    EXPECT_EQ(drawn(), 160);
}

TEST_F(MouseRun, TheDrawMenuFromTheMenuBarAndABoxAllWithTheMouse) {
    type(" ");
    screen.mouseTo(40, 3);  // "[F2]Draw"; the range keeps the cursor on row 11
    screen.mouseClick(2);
    screen.mouseTo(60, 34);  // "[B]ox"
    screen.mouseClick(2);
    screen.mouseTo(200, 100);
    screen.mouseClick(2);
    run();
    expectBox(40, 11, 200, 100);
}

TEST_F(MouseRun, ThePointerAboveTheFirstEntryPicksTheLast) {
    // The Mode menu (F5): above its first entry the last, Transparent, is highlighted.
    type(" ^?");
    screen.mouseTo(300, 12);
    screen.mouseClick(2);
    run();
    EXPECT_EQ(bitmap.plotMode, 128);
}

TEST_F(MouseRun, AltCTwiceKeepsThePlaceAndEndsWithTheCross) {
    // Alt-C gives the driver's arrow back by a reset: the cursor does not jump, and the
    // box starts where the cursor was. The range is then the whole screen, but the reader
    // keeps the cursor in the drawing area. The second Alt-C brings the cross back.
    type(" ^M^M^P^.b^M\r");
    screen.mouseTo(600, 3);
    type("b^K\r^.");
    run();
    expectBox(336, 108, 344, 108);
    expectBox(551, 11, 559, 11);
    EXPECT_EQ(drawn(), 18);
    EXPECT_FALSE(mouse.arrowPointer);
    EXPECT_EQ(0, std::memcmp(screen.mouseDriver.masks, crossMasks, sizeof crossMasks));
    EXPECT_EQ(screen.mouseDriver.hotX, 7);
    EXPECT_EQ(screen.mouseDriver.hotY, 4);
}

TEST_F(MouseRun, SlantingMotionsDoNotEditAFileName) {
    struct Case {
        const char* name;
        int x, y;
    };
    for (const Case& c : {Case{"End would cut the field", 310, 110},
                          Case{"Home would end the edit", 310, 90}}) {
        SCOPED_TRACE(c.name);
        HeadlessPlatform fresh;
        fresh.installMouse();
        appendKeyScript(fresh.scriptKeys, " ^=ps");  // F3, Pattern, Save
        fresh.mouseTo(c.x, c.y);
        Options o = headlessOptions();
        runProgram(fresh, o);
        EXPECT_EQ(screenText(fresh.display, 5, 8, 16), "Pattern to save:");
        EXPECT_EQ(screenText(fresh.display, 22, 8, 4), "PAT\\");
    }
}

}  // namespace
}  // namespace kesto::test

namespace kesto::test {
namespace {

// ---- a pointer resting where the hand left it ----

class ResetMouse : public MouseRun {
protected:
    void script(const std::string& s) {
        std::string error;
        ASSERT_TRUE(screen.typeScript(s, error)) << error;
    }
};

TEST_F(ResetMouse, APointerAtRestGivesNoKeysWhereverACommandPutsTheCursor) {
    // Each command moves its cell or cursor away from where the pointer was set, most
    // near the right edge; a still pointer must leave the keys to the keyboard, so
    // that Esc leaves the command and F10 (with N to "Save") ends the program.
    struct Case {
        const char* name;
        const char* keys;
    };
    for (const Case& c : {Case{"write font", " 300^MW^M^M\x1b^Dn"},
                          Case{"just paint", " 300^MJ^M^M\x1b^Dn"},
                          Case{"transfer font", " 300^MX^M^M\x1b^Dn"},
                          Case{"zoom", " 300^MZ^M^M\x1b^Dn"},
                          Case{"a menu", " ^<^P^P\x1b^Dn"},
                          // A clip window of 16 x 16 pixels (Alt-W), smaller than a glyph.
                          Case{"transfer font in a small clip window", " ^\x11^M^M^P^P\rX^M\x1b^Dn"},
                          Case{"write font in a small clip window", " ^\x11^M^M^P^P\rW^M\x1b^Dn"}}) {
        SCOPED_TRACE(c.name);
        screen = HeadlessPlatform{};
        screen.installMouse();
        script(c.keys);
        run();
        EXPECT_EQ(screen.videoMode, VideoMode::Text) << "F10 ended the program";
    }
}

TEST_F(ResetMouse, ANudgeAfterKeyMovesMovesTheCursorOnePixelFromThere) {
    // Right five times and Down twice put the cursor, and the pointer with it, at
    // (360, 116); the hand then moves the pointer one pixel right.
    script(" ^M^M^M^M^M^P^P^~361,116;");
    run();
    EXPECT_EQ(reader.cursorX, 361);
    EXPECT_EQ(reader.cursorY, 116);
}

TEST_F(ResetMouse, ClicksWhileAQuestionWaitsAreDropped) {
    // F9 asks "Erase Window [Y/N]?"; two left clicks meanwhile, then N: no Draw menu.
    script(" ^C^~1;^~0;^~1;^~0;n");
    run();
    EXPECT_NE(textAt(2, 4, 5), "[A]rc");
    EXPECT_EQ(screen.mouseStepsLeft(), 0u);
}

TEST_F(ResetMouse, MoveAndClickPairsInMultipleLinesDrawEachSegment) {
    script(" m^~340,100;^~2;^~0;^~340,120;^~2;^~0;^~360,120;^~2;^~0;\x1b");
    run();
    for (int x = 320; x <= 340; ++x) EXPECT_TRUE(pixel(x, 100)) << x;
    for (int y = 100; y <= 120; ++y) EXPECT_TRUE(pixel(340, y)) << y;
    for (int x = 340; x <= 360; ++x) EXPECT_TRUE(pixel(x, 120)) << x;
    EXPECT_EQ(drawn(), 21 + 20 + 20);
}

TEST_F(ResetMouse, MalformedMouseStepsAreRefused) {
    for (const char* bad : {"^~12;", "^~1,;", "^~x;", "^~4;", "^~w-5;", "^~1,2,3;"}) {
        HeadlessPlatform fresh;
        std::string error;
        EXPECT_FALSE(fresh.typeScript(bad, error)) << bad;
        EXPECT_NE(error.find("mouse step"), std::string::npos) << bad;
    }
    HeadlessPlatform cut;
    std::string error;
    EXPECT_TRUE(cut.typeScript("b^~12,3", error)) << "a step cut off at the end is none";
    EXPECT_EQ(cut.mouseStepsLeft(), 0u);
}

}  // namespace
}  // namespace kesto::test
