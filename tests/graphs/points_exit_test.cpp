// Whole runs: the exit question for unsaved graph points.
#include "test_support.h"

namespace kesto::test {
namespace {

TEST(PointsExitQuestion, AskedAfterTheEditorAndEscCancelsTheExitEvenInTheSave) {
    TempFolder folder;
    std::filesystem::create_directory("PTS");
    std::filesystem::create_directory("PIC");
    writeFileBytes("PTS/OLD.PTS", std::vector<uint8_t>(128, 9));
    struct Case {
        const char* name;
        const char* keys;  // F7, Edit, a value, Enter; then F10 and the answers
        bool ended;
        const char* written;  // the file that holds the points afterwards, if any
    } cases[] = {
        {"N ends without saving", "^Ae7\r^Dn", true, nullptr},
        {"Esc at the question", "^Ae7\r^D\x1b", false, nullptr},
        {"Esc at the name prompt", "^Ae7\r^Dy\x1b", false, nullptr},
        {"Esc at Overwrite", "^Ae7\r^Dy^SPTS\\OLD\r\x1b", false, nullptr},
        {"saved, then the program ends", "^Ae7\r^Dy^SPTS\\NEW\r", true, "PTS/NEW.PTS"},
        {"saved from the menu: no question", "^Ae7\r^As^SPTS\\MENU\r^D", true, "PTS/MENU.PTS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = runScript(c.keys, headlessOptions());
        EXPECT_EQ(r->exitCode, 0);
        EXPECT_EQ(r->screen.videoMode, c.ended ? VideoMode::Text : VideoMode::Graphics);
        EXPECT_TRUE(r->screen.scriptKeys.empty());
        EXPECT_EQ(readFileBytes("PTS/OLD.PTS"), std::vector<uint8_t>(128, 9));
        if (c.written) {
            auto bytes = readFileBytes(c.written);
            ASSERT_EQ(bytes.size(), 128u);
            EXPECT_EQ(bytes[0], 7);
        }
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("PTS"), {}), 3);
}

}  // namespace
}  // namespace kesto::test
