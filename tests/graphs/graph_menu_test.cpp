/*
 * Drives the graph menu by feeding it scripted keys through the F7 command, then checks the screen
 * text, the chart settings, the points table and the files written. A script either closes the
 * menu, so its effects can be checked, or runs out while the menu is still open, so its entries
 * can be read from the screen. Several tests run F7 repeatedly on the same state, so the order of
 * their calls matters.
 */
#include "graphs/graph_menu.h"

#include "files/points_format.h"
#include "drawing/saved_flags.h"
#include "graphs/charts.h"
#include "screen/screen_block.h"
#include "shell/command_table.h"
#include "test_support.h"

namespace kesto::test {
namespace {

class GraphMenuTest : public ProgramTest {
protected:
    // F7 through the key map, as the command loop runs it.
    void f7(const std::string& script) {
        type(script);
        keys.currentKey = {key::f7, true};
        runExtendedKeyCommand(key::f7);
    }
    // For scripts that run out inside the menu: the exception leaves it drawn for textAt. The
    // pop-up slot is then cleared by hand, so no leftover reaches the next opening.
    void f7Waiting(const std::string& script) {
        EXPECT_THROW(f7(script), ScriptEnded);
        blocks.popupSlot = nullptr;
    }
};

TEST_F(GraphMenuTest, EntriesShowTheKeepScaleSwitch) {
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        charts.keepScale = keep;
        const char* expected[] = {"[S]ave Points", "[L]oad Points", "[E]dit points", "[T]ype       ",
                                  keep ? "s[C]ale [ ON]" : "s[C]ale [OFF]"};
        // The highlighted entry is inverted: entry 1 is read with entry 2 highlighted.
        f7Waiting("^P");
        EXPECT_EQ(textAt(53, 3, 13), expected[0]);
        f7Waiting("");
        // Entry i stands in row i + 3; entry 0 is skipped because a newly opened menu highlights
        // it.
        for (int i = 1; i < 5; ++i) EXPECT_EQ(textAt(53, i + 3, 13), expected[i]) << i;
    }
}

TEST_F(GraphMenuTest, ScaleEntryTogglesTheSwitch) {
    f7("c");
    EXPECT_TRUE(charts.keepScale);
    f7("C");
    EXPECT_FALSE(charts.keepScale);
    f7("\x1b");
    EXPECT_FALSE(charts.keepScale);
}

TEST_F(GraphMenuTest, TypeMenuChoosesTheChart) {
    // Up from the first entry wraps to the last, so the first three can be read uninverted.
    f7Waiting("t^H");  // the last entry highlighted
    const char* entries[] = {"[B]ar", "[L]ine", "[D]ots"};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(textAt(53, i + 3, int(std::strlen(entries[i]))), entries[i]);
    f7Waiting("t");
    EXPECT_EQ(textAt(53, 6, 5), "[P]ie");

    struct Case {
        const char* keys;
        int16_t type;
    } cases[] = {{"tl", lineChart}, {"td", dotChart}, {"t\x1b", dotChart}, {"tp", pieChart},
                 {"t^P^P^P\r", pieChart}, {"t\r", barChart}, {"t^K\x1b", barChart}};
    // Each case starts from the type the one before left: Esc after "td" must keep dots, and Enter
    // after pie gives bar because the highlight starts on the first entry, not on the current
    // type.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        f7(c.keys);
        EXPECT_EQ(charts.chartType, c.type);
        EXPECT_EQ(keys.currentKey.code, key::space) << "nothing left for the command loop";
        EXPECT_FALSE(keys.currentKey.extended);
        EXPECT_TRUE(screen.scriptKeys.empty());
    }
}

TEST_F(GraphMenuTest, EditEntryRunsTheEditorAndFilesEntriesTheFileCommands) {
    f7("e12\r");
    EXPECT_EQ(pointsTable.points[0].x, 12);
    EXPECT_FALSE(saved.pointsSaved);
    std::filesystem::create_directory("PTS");
    f7("s^SPTS\\G\r");
    EXPECT_TRUE(saved.pointsSaved);
    EXPECT_EQ(readFileBytes("PTS/G.PTS").size(), 128u);
    // Emptied so that the 12 checked below can only come from the file.
    pointsTable = {};
    f7("l^SPTS\\G\r");
    EXPECT_EQ(pointsTable.points[0].x, 12);
    EXPECT_TRUE(screen.scriptKeys.empty());
}

}  // namespace
}  // namespace kesto::test
