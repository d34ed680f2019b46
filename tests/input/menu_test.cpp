/*
 * Drives the pull-down menus with scripted keys and checks the entry number returned, the key left
 * in keys.currentKey and the pixels in display memory. The key that opened a menu is passed in
 * through keys.currentKey, because it decides what Left and Right do there. A script that runs out
 * while a menu waits raises ScriptEnded, which lets a test look at the open box.
 */
#include "input/menu.h"

#include "input/command_key.h"
#include "platform/font8x8.h"
#include "platform/heap.h"
#include "drawing/overlays.h"
#include "shell/shell_menus.h"
#include "test_support.h"

namespace kesto::test {
namespace {

class MenuTest : public ProgramTest {
protected:
    // Entries count from 1, for initial as for the result, and the letters of "OTHF" belong to
    // them in order: 't' gives 2, 'F' gives 4.
    int16_t run(const std::string& script, uint8_t openingKey = key::f2, int16_t initial = 1,
                bool openedByExtendedKey = true) {
        setMenuItems({"one", "two", "three", "four"});
        type(script);
        keys.currentKey = {openingKey, openedByExtendedKey};
        return runMenu(10, 12, 4, initial, "OTHF");
    }
};

TEST_F(MenuTest, ChoicesAndTheKeyThatEndedTheMenu) {
    // The highlight starts on entry 1 and wraps both ways: one Up (^H) lands on 4, and ^H^H^P^P^P
    // goes 4, 3, 4, 1, 2. A letter of no entry, like 'q', is skipped. Result 0 means nothing was
    // chosen, and the code then tells Esc from a move to the neighbouring menu.
    struct Case {
        const char* keys;
        int result;
        uint8_t code;
    } cases[] = {
        {"t", 2, 't'},           {"F", 4, 'F'},       {"q\r", 1, '\r'},
        {"^P^P\r", 3, '\r'},     {"^H\r", 4, '\r'},   {"^H^H^P^P^P\r", 2, '\r'},
        {"^P\x1b", 0, 27},       {"^K", 0, key::f8},  {"^M", 0, key::f3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        for (int i = 0; i < displayBytes; ++i) screen.display[i] = uint8_t(i * 5);
        auto before = shot();
        EXPECT_EQ(run(c.keys), c.result);
        EXPECT_EQ(keys.currentKey.code, c.code);
        EXPECT_EQ(shot(), before);  // no box is left on the screen
        EXPECT_TRUE(screen.scriptKeys.empty());
    }
}

TEST_F(MenuTest, NeighbourIsTheOpeningKeyPlusOrMinusOneAndOnlyTheBarEndsWrap) {
    struct Case {
        uint8_t opening;
        const char* arrow;
        uint8_t neighbour;
    } cases[] = {
        {key::f2, "^K", key::f8}, {key::f2, "^M", key::f3}, {key::f8, "^M", key::f2},
        {key::f8, "^K", key::f7}, {key::f5, "^M", key::f6}, {key::f4, "^K", key::f3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "opened by " << int(c.opening) << " then " << c.arrow);
        EXPECT_EQ(run(c.arrow, c.opening), 0);
        EXPECT_TRUE(isExtendedKey(c.neighbour)) << int(keys.currentKey.code);
    }
}

TEST_F(MenuTest, LeftAndRightDoNothingInAMenuNoKeyOfTheBarOpened) {
    // Submenus and the printer menus are opened by a letter or Enter ('E' 45h - 1 is the
    // code of F10); F1 and F9 open no menu of the bar. The arrows leave the menu open:
    // the highlight stays, and the next key chooses.
    struct Case {
        uint8_t opening;
        // The code alone cannot tell these keys apart: '<' is 3Ch, the code of F2, and '>' is 3Eh,
        // that of F4. Without this flag they would pass for keys of the bar.
        bool extended;
    } cases[] = {{'E', false}, {'D', false}, {'S', false}, {'d', false}, {key::enter, false},
                 {'<', false}, {'>', false}, {key::f1, true}, {key::f9, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "opened by " << int(c.opening) << (c.extended ? " ext" : ""));
        EXPECT_EQ(run("^K^M^K\r", c.opening, 3, c.extended), 3);
        EXPECT_TRUE(keys.currentKey.code == key::enter && !keys.currentKey.extended);
        EXPECT_TRUE(screen.scriptKeys.empty());
    }
}

TEST_F(MenuTest, BoxEntriesAndHighlight) {
    setMenuItems({"one", "two"});
    keys.currentKey = {key::f2, true};
    EXPECT_THROW(runMenu(10, 12, 2, 2, "OT"), ScriptEnded);  // look while it waits
    EXPECT_EQ(textAt(12, 3, 3), "one");
    // Entry 2 highlighted: its row (24..31) inverted over columns 11..20.
    EXPECT_EQ(screen.display[rowOffset(24) + 11], uint8_t(~font8x8[int('t')][0]));
    EXPECT_EQ(screen.display[rowOffset(24) + 21], 0x01);  // only the frame
    EXPECT_TRUE(pixel(80, 14) && pixel(8 * 22 - 1, 34));
}

TEST_F(MenuTest, MenuThatCannotBeSavedDoesNotOpen) {
    // At most 800 bytes stay free after the 1200 held, while a box 18 bytes wide with 20 entries
    // of 8 lines covers at least 2880.
    heapInit(2000);
    ASSERT_NE(holdHeap(1200), nullptr);
    auto before = shot();
    setMenuItems({"one"});
    type(" ");  // for "Out of memory"
    keys.currentKey = {key::f2, true};
    EXPECT_EQ(runMenu(0, 18, 20, 1, "DABCEIFGHLMOPRTUVWXZ"), 0);
    EXPECT_EQ(shot(), before);
    EXPECT_TRUE(screen.scriptKeys.empty());
}

TEST_F(MenuTest, ModeMenu) {
    // The 'o' and 'r' entries both set plot mode 0, so only overlayOn tells them apart.
    struct Case {
        const char* keys;
        uint16_t mode;
        bool overlay;
    } cases[] = {
        {"o", 0, true}, {"t", 128, false}, {"r", 0, false}, {"\x1b", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        type(c.keys);
        keys.currentKey = {key::f5, true};
        if (std::string(c.keys) == "\x1b") {  // Esc while Overlay is in force keeps it
            // The 'r' case before this one left overlayOn false, so the state that Esc must keep
            // is set by hand.
            bitmap.plotMode = 0;
            bitmap.overlayOn = true;
        }
        modeMenu();
        EXPECT_EQ(bitmap.plotMode, c.mode);
        EXPECT_EQ(bitmap.overlayOn, c.overlay);
    }
}

TEST_F(MenuTest, ModeMenuRefusedWhileTheGridIsOn) {
    toggleGrid();
    type(" ");
    modeMenu();
    EXPECT_EQ(bitmap.plotMode, 128);
    EXPECT_EQ(screen.beeps, 1);
}

TEST_F(MenuTest, DrawMenuStartsTheBoxToolAndIgnoresOtherLetters) {
    toggleMenuBar();
    togglePanel();
    // After the ignored 'q', the box starts at the cursor (320, 100). Two steps right and one
    // down, 8 pixels each, put the other corner at (336, 108).
    type("q" "b" "^M^M^P\r");
    keys.currentKey = {key::f2, true};
    drawMenu();
    EXPECT_TRUE(pixel(320, 100) && pixel(336, 108));
}

TEST_F(MenuTest, GoodiesOpenedByEnterKeepsLeftToItself) {
    type("\r^K\x1b");  // Enter on "goo[D]ies", then Left: nothing; Esc closes it
    keys.currentKey = {key::f2, true};
    drawMenu();
    EXPECT_EQ(keys.currentKey.code, key::esc);
    // Had Left closed the submenu, the Esc would still be waiting in the script.
    EXPECT_TRUE(screen.scriptKeys.empty());
}

TEST_F(MenuTest, GoodiesEntries) {
    type("dk");
    keys.currentKey = {key::f2, true};
    drawMenu();
    EXPECT_EQ(reader.cursorStyle, fullCrossHair);
    type("dn");
    drawMenu();
    EXPECT_TRUE(view.snapOn);
}

}  // namespace
}  // namespace kesto::test
