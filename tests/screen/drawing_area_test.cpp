#include "screen/drawing_area.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace kesto {
namespace {

// Each pick edge lies within the bar's text (written from column 2), after its entry's
// name and before the next entry's "[F".
TEST(DrawingArea, MenuBarEdgesFollowTheEntriesInOrder) {
    const std::string bar = menuBarText;
    const char* names[menuBarEntries] = {"Draw", "File", "Pattern", "Mode", "Font", "Graph", "Print"};
    for (int i = 0; i < menuBarEntries; ++i) {
        const size_t at = bar.find(names[i]);
        ASSERT_NE(at, std::string::npos) << names[i];
        EXPECT_GE(menuBarEntryRight[i], (2 + int(at + std::strlen(names[i]))) * 8) << names[i];
        if (i > 0) {
            EXPECT_LT(menuBarEntryRight[i - 1], menuBarEntryRight[i]) << names[i];
        }
    }
    EXPECT_LE(menuBarEntryRight[menuBarEntries - 1], (2 + int(bar.find("[F10]"))) * 8 + 8);
}

}  // namespace
}  // namespace kesto
