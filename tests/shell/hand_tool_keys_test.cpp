// The hand tools reached through the command loop: their keys, their Draw and goodies menu
// entries, and the exit question after them.
#include "test_support.h"

namespace kesto::test {
namespace {

class HandToolKeysTest : public ::testing::Test {
protected:
    TempFolder folder;
};

// Both corners are included, and the first lit pixel ends the search. It serves marks whose exact
// pixels are not fixed: the spray check covers 316..323 x 96..99, 32 pixels of which one must be
// lit.
bool anyIn(const ProgramRun& r, int xMin, int yMin, int xMax, int yMax) {
    for (int y = yMin; y <= yMax; ++y)
        for (int x = xMin; x <= xMax; ++x)
            if (r.pixel(x, y)) return true;
    return false;
}

// Each tool is started by its key and again from a menu with the same check, so a failure of one
// alone points to that way in. Moves start at (320, 100) with a step of 8: one ^M reaches 328. A
// count replaces the step, so 40^M in the curve script ends at 360, inside the checked 359..361.
TEST_F(HandToolKeysTest, KeysAndMenuEntriesStartTheirTools) {
    struct Case {
        const char* name;
        const char* script;  // after the title key
        // A plain function pointer, so the lambdas in the table must capture nothing and judge by
        // the run alone.
        bool (*done)(const ProgramRun&);
    } cases[] = {
        {"F: free draw", "f^M\x1b", [](const ProgramRun& r) { return r.pixel(324, 100); }},
        {"Draw menu: [F]ree Draw", "^<f^M\x1b", [](const ProgramRun& r) { return r.pixel(324, 100); }},
        // A solid rectangle 320..335 x 100..115, then the eraser one step up and left.
        {"E: erase", "r^M^M^P^P\re^G\x1b",
         [](const ProgramRun& r) { return !r.pixel(330, 109) && r.pixel(322, 102); }},
        {"Draw menu: [E]rase", "r^M^M^P^P\r^<e^G\x1b",
         [](const ProgramRun& r) { return !r.pixel(330, 109) && r.pixel(322, 102); }},
        {"J: just paint", "j^M\x1b", [](const ProgramRun& r) { return r.pixel(330, 101); }},
        {"goodies: [J]ust paint", "^<dj^M\x1b", [](const ProgramRun& r) { return r.pixel(330, 101); }},
        {"Y: spray can", "yx", [](const ProgramRun& r) { return anyIn(r, 316, 96, 323, 99); }},
        {"goodies: spra[Y] can", "^<dyx", [](const ProgramRun& r) { return anyIn(r, 316, 96, 323, 99); }},
        // The box 320..328 x 100..108 appears at 160..164 x 36..38 while the view is up.
        {"Q: quick view", "b^M^P\rq",
         [](const ProgramRun& r) { return r.pixel(160, 36) && !r.pixel(320, 100); }},
        {"goodies: [Q]uick view", "b^M^P\r^<dq",
         [](const ProgramRun& r) { return r.pixel(160, 36) && !r.pixel(320, 100); }},
        {"V: curve", "v40^M\r^P\r^K\r\x1b",
         [](const ProgramRun& r) { return r.pixel(320, 100) && anyIn(r, 359, 99, 361, 101); }},
        {"Draw menu: cur[V]e", "^<v40^M\r^P\r^K\r\x1b",
         [](const ProgramRun& r) { return r.pixel(320, 100) && anyIn(r, 359, 99, 361, 101); }},
        {"T: text", "tA\x1b",
         [](const ProgramRun& r) { return screenText(r.screen.display, 41, 13, 1) == "A"; }},
        {"Draw menu: [T]ext", "^<tA\x1b",
         [](const ProgramRun& r) { return screenText(r.screen.display, 41, 13, 1) == "A"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = runScript(std::string(" ") + c.script, headlessOptions());
        EXPECT_TRUE(c.done(*r));
        // Leftover keys would mean that the run ended before its script did, even if the checked
        // pixels happen to be right.
        EXPECT_TRUE(r->screen.scriptKeys.empty());
    }
}

TEST_F(HandToolKeysTest, ExitAsksAboutThePictureAfterSprayAndText) {
    struct Case {
        const char* name;
        const char* script;
        // The closing n in a script answers the exit question. The quick view leaves the picture
        // unchanged, so its script carries no answer.
        int questions;  // each message box beeps once
    } cases[] = {
        {"after spraying", " y^Dn", 1},
        {"after text", " tA\x1b^Dn", 1},
        {"after a quick view only", " q\r^D", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = runScript(c.script, headlessOptions());
        EXPECT_EQ(r->screen.videoMode, VideoMode::Text);  // the program ended
        EXPECT_EQ(r->screen.beeps, c.questions);
        // Shows that the n was read as an answer: with no question asked, it would still be
        // waiting after the exit.
        EXPECT_TRUE(r->screen.scriptKeys.empty());
    }
}

}  // namespace
}  // namespace kesto::test
