#include "graphs/points_editor.h"

#include "files/points_format.h"
#include "drawing/saved_flags.h"
#include "input/line_editor.h"
#include "platform/heap.h"
#include "screen/screen_block.h"
#include "test_support.h"

namespace kesto::test {
namespace {

using Points = std::vector<std::pair<int, int>>;

Points tableNow() {
    Points p;
    for (const GraphPoint& g : pointsTable.points) p.push_back({g.x, g.y});
    return p;
}

// Point i is (10 i, i).
Points numbered() {
    Points p;
    for (int i = 1; i <= pointCount; ++i) p.push_back({10 * i, i});
    return p;
}

void load(const Points& p) {
    for (int i = 0; i < pointCount; ++i)
        pointsTable.points[i] = {int16_t(p[i].first), int16_t(p[i].second)};
}

std::string downs(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "^P";
    return s;
}

class PointsEditorTest : public ProgramTest {
protected:
    // Runs the editor on the keys; it is still waiting for one more when the script ends.
    void editWaiting(const std::string& script) {
        type(script);
        EXPECT_THROW(pointsEditor(), ScriptEnded);
        EXPECT_EQ(blocks.popupSlot, nullptr) << "the pop-up slot is given back however the editor ends";
    }
};

struct EditCase {
    const char* name;
    bool fromNumbered;  // else from the all-zero table
    std::string keys;
    Points after;
};

Points with(Points p, std::initializer_list<std::pair<int, std::pair<int, int>>> changes) {
    for (auto [i, v] : changes) p[i - 1] = v;
    return p;
}

const Points zero(pointCount, {0, 0});

Points inserted(int at) {
    Points p = numbered();
    p.insert(p.begin() + (at - 1), {0, 0});
    p.pop_back();
    return p;
}

Points deleted(int at) {
    Points p = numbered();
    p.erase(p.begin() + (at - 1));
    p.push_back({0, 0});
    return p;
}

TEST_F(PointsEditorTest, KeysEditMoveInsertAndDelete) {
    const EditCase cases[] = {
        {"typed values, Enter ends", false, "10^M5^P10^K10\r", with(zero, {{1, {10, 5}}, {2, {10, 10}}})},
        {"F9 ends like Enter", false, "4^C", with(zero, {{1, {4, 0}}})},
        {"Esc restores, a second Esc ends only the field", true, "99\x1b\x1b\r", numbered()},
        {"after Esc the same field again", false, "\x1b" "7\r", with(zero, {{1, {7, 0}}})},
        {"Home and F8 end only the field", false, "5^G^B\r", with(zero, {{1, {5, 0}}})},
        {"Up on point 1 stays", false, "^H7\r", with(zero, {{1, {7, 0}}})},
        {"Down on point 20 stays", false, downs(22) + "3\r", with(zero, {{20, {3, 0}}})},
        {"Right then Left come back to X", false, "^M^K8\r", with(zero, {{1, {8, 0}}})},
        {"not a number is 0", true, "5-\r", with(numbered(), {{1, {0, 1}}})},
        {"negative values", false, "-12^M-9999\r", with(zero, {{1, {-12, -9999}}})},
        {"Insert moves the rest down", true, "^P^P^R\r", inserted(3)},
        {"Insert at point 20 clears it", true, downs(19) + "^R\r", inserted(20)},
        {"Delete moves the rest up", true, "^P^P^S\r", deleted(3)},
        {"Delete at point 20 clears it", true, downs(19) + "^S\r", deleted(20)},
        {"Delete in the Y column too", true, "^M^S\r", deleted(1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        load(c.fromNumbered ? numbered() : zero);
        type(c.keys);
        pointsEditor();
        EXPECT_EQ(tableNow(), c.after);
        EXPECT_TRUE(screen.scriptKeys.empty()) << "the editor ended before its last key";
    }
}

TEST_F(PointsEditorTest, ListShowsTheTwoColumnsAndTheFieldBeingEdited) {
    load(with(numbered(), {{2, {-5, 12345}}}));
    editWaiting("");
    EXPECT_EQ(textAt(19, 4, 15), "[..X..] [..Y..]");
    // The field being edited: ">" before it, the value from its first cell.
    EXPECT_EQ(textAt(19, 5, 1), ">");
    EXPECT_EQ(textAt(20, 5, 13), "10          1");
    EXPECT_EQ(textAt(19, 6, 14), "    -5   12345");
    EXPECT_EQ(textAt(19, 24, 14), "   200      20");

    load(numbered());
    editWaiting("^M^P");  // point 2, column Y
    EXPECT_EQ(textAt(19, 5, 14), "    10       1");
    EXPECT_EQ(textAt(20, 6, 13), "   20  >2    ");
}

TEST_F(PointsEditorTest, SixCharacterValuesFromAFileKeepTheColumns) {
    load(with(numbered(), {{1, {10, -20000}}, {2, {-20000, 5}}}));
    // Point 1's Y and point 2's X cleared (End) and typed again; the script ends on point 3.
    editWaiting("^M^O-2^P^K^O-2^P");
    EXPECT_EQ(pointsTable.points[0].y, -2);
    EXPECT_EQ(pointsTable.points[1].x, -2);
    // Columns 20..25 and 28..33: each value right-aligned in its field of five, the sixth
    // cell blank unless the value needs it.
    EXPECT_EQ(textAt(20, 5, 14), "   10      -2 ");
    EXPECT_EQ(textAt(20, 6, 14), "   -2       5 ");
    load(with(numbered(), {{1, {-32768, -20000}}}));
    editWaiting("");
    EXPECT_EQ(textAt(20, 6, 14), "   20       2 ");
    EXPECT_EQ(textAt(19, 5, 1), ">");
    EXPECT_EQ(textAt(26, 5, 8), "  -20000");
}

TEST_F(PointsEditorTest, LeavingRestoresTheScreenAndTheLineEditorKeys) {
    const CharSet defaultKeys = lineEditor.editExitKeys;
    for (int i = 0; i < displayBytes; ++i) screen.display[i] = uint8_t(i * 7 + 3);
    auto before = shot();
    for (const char* script : {"\r", "^C", "1^R^S\r"}) {
        SCOPED_TRACE(script);
        saved.pointsSaved = true;
        type(script);
        pointsEditor();
        EXPECT_EQ(shot(), before);
        EXPECT_FALSE(saved.pointsSaved) << "even when nothing was changed";
        EXPECT_EQ(keys.currentKey.code, key::space);
        EXPECT_FALSE(keys.currentKey.extended);
        EXPECT_EQ(lineEditor.editExitKeys, defaultKeys);
        EXPECT_EQ(blocks.popupSlot, nullptr);
    }
    editWaiting("12");  // a script that ends inside the editor gives the keys back too
    EXPECT_EQ(lineEditor.editExitKeys, defaultKeys);
}

TEST_F(PointsEditorTest, BoxThatCannotBeSavedDoesNotOpen) {
    // 800 bytes free: enough for the message box (670 + 50), not the editor (3392 + 50).
    heapInit(2000);
    ASSERT_NE(holdHeap(1200), nullptr);
    load(numbered());
    auto before = shot();
    type(" 7\r");  // the answer to "Out of memory"; an editor would take the rest
    pointsEditor();
    EXPECT_EQ(screen.beeps, 1);
    EXPECT_EQ(screen.scriptKeys.size(), 2u);
    EXPECT_EQ(shot(), before);
    EXPECT_EQ(tableNow(), numbered());
    EXPECT_TRUE(saved.pointsSaved);
    EXPECT_EQ(blocks.popupSlot, nullptr);
}

}  // namespace
}  // namespace kesto::test
