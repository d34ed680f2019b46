// Random key scripts of every drawing command, with and without a mouse, in random clip
// windows, draw modes, steps, patterns, fonts and points: no command changes a pixel
// outside the clip rectangle it started with, none writes outside display memory, and
// wherever a command leaves the cursor it lies inside the clip rectangle.
#include <cctype>
#include <cstring>
#include <memory>
#include <random>

#include "drawing/overlays.h"
#include "drawing/tiles.h"
#include "fonts/font_record.h"
#include "graphs/charts.h"
#include "input/command_key.h"
#include "screen/patterns.h"
#include "shell/command_loop.h"
#include "test_support.h"

namespace kesto::test {
namespace {

// Display memory with room around it: a row or column far off the screen lands in a guard
// instead of memory that happens to belong to something else, and the guard shows it.
struct GuardedPlatform {
    static constexpr size_t guardBytes = 72 * 1024;  // beyond any row offset + byte column
    uint8_t before[8192];
    HeadlessPlatform p;
    uint8_t after[guardBytes];
    GuardedPlatform() {
        std::memset(before, 0xA5, sizeof before);
        std::memset(after, 0xA5, sizeof after);
    }
    bool guardsIntact() const {
        for (uint8_t b : before)
            if (b != 0xA5) return false;
        for (uint8_t b : after)
            if (b != 0xA5) return false;
        return true;
    }
};

struct Command {
    const char* name;
    uint8_t code;
    bool extended;
    bool draws;  // a drawing command; the others only place the cursor or change the clip
};

const Command commands[] = {
    {"box", 'B', false, true},        {"rectangle", 'R', false, true},
    {"circle", 'C', false, true},     {"ellipse", key::altE, true, true},
    {"line", 'L', false, true},       {"multiple line", 'M', false, true},
    {"arc", 'A', false, true},        {"paint", 'P', false, true},
    {"free draw", 'F', false, true},  {"erase", 'E', false, true},
    {"spray", 'Y', false, true},      {"just paint", 'J', false, true},
    {"text", 'T', false, true},       {"curve", 'V', false, true},
    {"write font", 'W', false, true}, {"transfer font", 'X', false, true},
    {"grab", 'O', false, true},       {"drop", 'D', false, true},
    {"chart", 'G', false, true},      {"quick view", 'Q', false, true},
    {"zoom", 'Z', false, true},       {"erase window", key::f9, true, true},
    {"home", 'H', false, false},      {"bookmark", key::shiftF1, true, false},
    {"go to bookmark", key::altF1, true, false}, {"panel", key::altP, true, false},
    {"menu bar", key::f1, true, false},          {"window right", key::ctrlRight, true, false},
    {"window left", key::ctrlLeft, true, false},
};

class ClipPropertyTest : public ::testing::Test {
protected:
    TempFolder folder;
    std::unique_ptr<GuardedPlatform> guarded;
    std::mt19937 rng{20261226};

    int any(int n) { return int(rng() % uint32_t(n)); }
    int between(int low, int high) { return low + any(high - low + 1); }
    HeadlessPlatform& screen() { return guarded->p; }

    void freshProgram(bool withMouse) {
        guarded = std::make_unique<GuardedPlatform>();
        platform = &screen();
        options = Options{};
        mouse.mousePresent = false;
        resetProgramState();
        screen().setVideoMode(VideoMode::Graphics);
        if (withMouse) {
            screen().installMouse();
            mouse.mousePresent = detectMouse();
            mouse.driverCursor = true;
        }
    }

    void randomState() {
        for (int i = 0; i < displayBytes; ++i) screen().display[i] = any(3) ? 0 : uint8_t(rng());
        patterns.currentPattern = int16_t(between(1, 10));
        switch (any(3)) {
            case 0: break;
            case 1: bitmap.overlayOn = true; break;
            default: bitmap.plotMode = plotToggle; break;
        }
        if (any(3)) toggleMenuBar();
        if (any(3)) togglePanel();
        if (any(2)) {
            int x1 = any(640), y1 = any(200);
            int x2 = std::min(639, x1 + any(any(2) ? 40 : 400)), y2 = std::min(199, y1 + any(any(2) ? 12 : 150));
            setClipRect(int16_t(x1), int16_t(y1), int16_t(x2), int16_t(y2));
            bitmap.userClipOn = true;
        }
        const ClipRect& c = bitmap.clipRect;
        reader.cursorX = int16_t(between(c.xMin, c.xMax));
        reader.cursorY = int16_t(between(c.yMin, c.yMax));
        reader.gridStep = int16_t(any(4) ? between(1, 20) : between(21, 120));
        reader.suspendOn = any(4) == 0;
        userFont.glyphWidth = int16_t(between(1, 56));
        userFont.glyphHeight = int16_t(between(1, 32));
        static const uint8_t ranges[][2] = {{'A', 'Z'}, {32, 126}, {'0', '9'}};
        const auto& r = ranges[any(3)];
        userFont.firstChar = r[0], userFont.lastChar = r[1];
        for (int i = 0; i < 64; ++i) userFont.glyphs[size_t(any(int(userFont.glyphs.size())))] = uint8_t(rng());
        pointsTable = {};
        int n = any(8);
        for (int i = 0; i < n; ++i) {
            bool large = any(3) == 0;
            pointsTable.points[i] = {int16_t(large ? between(1, 32767) : between(1, 40)),
                                     int16_t(large ? between(-32768, 32767) : between(-20, 60))};
        }
        charts.chartType = int16_t(any(4));
        charts.keepScale = any(3) == 0;
    }

    // What the user types inside a command: moves with counts, the mouse, letters, and
    // Enter or Esc; Esc at the end so that most commands are over when it is used up.
    void followKeys(bool withMouse) {
        static const char plain[] = "ABKSXYZ09+-kst \r\x1b";
        static const char motion[] = "GHIKMOPQ";  // Home, Up, PgUp, Left, Right, End, Down, PgDn
        std::string script;
        for (int k = any(14); k > 0; --k) {
            switch (any(5)) {
                case 0: script += std::to_string(between(1, 300)); [[fallthrough]];
                case 1: case 2: script += std::string("^") + motion[any(8)]; break;
                case 3: script += plain[any(int(sizeof plain) - 1)]; break;
                default:
                    if (withMouse) {
                        appendKeyScript(screen().scriptKeys, script);
                        script.clear();
                        screen().mouseTo(between(-50, 700), between(-50, 250));
                    } else {
                        script += "y";
                    }
                    break;
            }
        }
        script += "y\x1b\x1b\x1b\x1b\r\x1b";
        appendKeyScript(screen().scriptKeys, script);
    }

    // The pixels outside the clip rectangle that differ, leaving out the panel's read-out
    // (position, step, Suspend, mode word, snap; the window number and free memory).
    PixelSet changedOutside(const std::vector<uint8_t>& before, const ClipRect& c, bool panel) {
        PixelSet changed;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 640; ++x) {
                if (x >= c.xMin && x <= c.xMax && y >= c.yMin && y <= c.yMax) continue;
                bool readout = panel && x >= 568 && x < 632 && ((y >= 16 && y < 80) || (y >= 160 && y < 184));
                if (readout) continue;
                if (displayPixel(before.data(), x, y) != displayPixel(screen().display, x, y)) changed.insert({x, y});
            }
        return changed;
    }
};

TEST_F(ClipPropertyTest, NoCommandDrawsOutsideItsClipRectangleOrDisplayMemory) {
    for (int round = 0; round < 500; ++round) {
        bool withMouse = round % 2 == 1;
        freshProgram(withMouse);
        randomState();
        std::vector<uint16_t> textBefore(screen().textCells, screen().textCells + textColumns * textRows);
        for (int n = 0; n < 6; ++n) {
            const Command& cmd = commands[any(int(std::size(commands)))];
            // The arc ends a clip window before it asks for its own (its circle may then
            // be drawn anywhere on the drawing area).
            if (cmd.code == 'A' && !cmd.extended && bitmap.userClipOn) continue;
            SCOPED_TRACE(std::string("round ") + std::to_string(round) + ", command " + std::to_string(n) +
                         ": " + cmd.name + (withMouse ? ", with a mouse" : ""));
            const ClipRect clip = bitmap.clipRect;
            const bool panel = view.panelOn;
            std::vector<uint8_t> before(screen().display, screen().display + displayBytes);
            // What the command before left of its keys comes first (the scripted mouse
            // counts its moves in keys, so none are dropped).
            followKeys(withMouse);
            uint8_t code = cmd.code;
            if (cmd.extended && (code == key::shiftF1 || code == key::altF1)) code = uint8_t(code + any(10));
            keys.currentKey = {code, cmd.extended};
            try {
                runCommand();
            } catch (ScriptEnded&) {
            }
            ASSERT_TRUE(guarded->guardsIntact()) << "written outside display memory";
            ASSERT_EQ(std::vector<uint16_t>(screen().textCells, screen().textCells + textColumns * textRows),
                      textBefore);
            if (cmd.draws) {
                PixelSet changed = changedOutside(before, clip, panel);
                ASSERT_TRUE(changed.empty()) << changed.size() << " pixels, the first at (" << changed.begin()->first
                                             << ", " << changed.begin()->second << "); clip " << clip.xMin << ".."
                                             << clip.xMax << ", " << clip.yMin << ".." << clip.yMax;
            }
            const ClipRect& now = bitmap.clipRect;
            ASSERT_TRUE(insideClipX(reader.cursorX) && insideClipY(reader.cursorY))
                << "cursor (" << reader.cursorX << ", " << reader.cursorY << ") outside " << now.xMin << ".."
                << now.xMax << ", " << now.yMin << ".." << now.yMax;
        }
    }
}

}  // namespace
}  // namespace kesto::test
