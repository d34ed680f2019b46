// Zoom and the font commands reached by their keys and menus, in whole runs.
#include "test_support.h"

namespace kesto::test {
namespace {

TEST(FontScenarioTest, FontEditorSitsBetweenTheModeAndGraphMenus) {
    TempFolder folder;
    // Right in the Mode menu opens the font editor, which waits for its first key.
    auto r = runScript(" ^?^M", headlessOptions());
    EXPECT_EQ(screenText(r->screen.display, 27, 4, 10), "HEIGHT: 32");
    // Left in the font editor opens the Mode menu.
    auto back = runScript(" ^@^K", headlessOptions());
    EXPECT_EQ(screenText(back->screen.display, 34, 4, 14), "[O]verlay mode");  // not highlighted
    EXPECT_NE(screenText(back->screen.display, 27, 4, 10), "HEIGHT: 32");
    // Right in the font editor opens the Graph menu.
    auto on = runScript(" ^@^M", headlessOptions());
    EXPECT_EQ(screenText(on->screen.display, 53, 4, 13), "[L]oad Points");
}

TEST(FontScenarioTest, ZoomFromTheKeyAndFromTheDrawMenu) {
    TempFolder folder;
    for (const char* open : {"z", "^<z", "/z"}) {
        SCOPED_TRACE(open);
        // Ins on the cursor's pixel, right twice and Ins again; then a box from the cursor.
        auto r = runScript(std::string(" ") + open + "^R^M^M^R\rb^P\r", headlessOptions());
        EXPECT_TRUE(r->pixel(320, 100));
        EXPECT_FALSE(r->pixel(321, 100));
        // The cursor stood on the last cell: the box goes down from (322, 100).
        for (int y = 100; y <= 108; ++y) EXPECT_TRUE(r->pixel(322, y)) << y;
    }
}

TEST(FontScenarioTest, TransferAndWriteByTheirKeys) {
    TempFolder folder;
    // A box of 17 x 17 at the cursor, taken as A, written 48 rows lower.
    auto r = runScript(" b^M^M^P^P\r^K^K^H^HxA\r^P^P^P^P^P^PwA\r", headlessOptions());
    for (int d = 0; d <= 16; ++d) {
        EXPECT_TRUE(r->pixel(320 + d, 148)) << d;
        EXPECT_TRUE(r->pixel(320 + d, 164)) << d;
        EXPECT_TRUE(r->pixel(320, 148 + d)) << d;
        EXPECT_TRUE(r->pixel(336, 148 + d)) << d;
    }
    EXPECT_FALSE(r->pixel(337, 148));
    EXPECT_TRUE(r->pixel(320, 100));  // the box itself is still there
}

}  // namespace
}  // namespace kesto::test
