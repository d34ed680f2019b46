// The window's mouse driver on SDL's invisible video driver, fed with the events a
// person's mouse gives: positions in screen pixels kept in the range, a quick click seen
// down and then up where it was made, two buttons pressed together seen as both, no
// button held after the window loses the focus, clicks dropped when asked.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/sdl_library.h"
#include "platform/sdl_platform.h"

namespace kesto {
namespace {

class SdlMouse : public ::testing::Test {
protected:
    std::unique_ptr<Platform> window;
    Uint32 windowId = 0;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        window = makeSdlPlatform(error);
        ASSERT_TRUE(window) << error;
        for (Uint32 id = 1; id < 100 && !windowId; ++id)
            if (sdl.GetWindowFromID(id)) windowId = id;
        ASSERT_NE(windowId, 0u);
        int w = 0, h = 0;
        sdl.GetWindowSize(sdl.GetWindowFromID(windowId), &w, &h);
        scale = std::min(w / 640, h / 400);
        ASSERT_GE(scale, 1);
        left = (w - 640 * scale) / 2;
        top = (h - 400 * scale) / 2;
        ASSERT_TRUE(window->mouseReset());
    }
    void TearDown() override {
        window.reset();
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_AUDIODRIVER");
    }
    // The host pointer at window pixel (wx, wy).
    void hostAt(int wx, int wy) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = windowId;
        e.motion.x = wx, e.motion.y = wy;
        sdl.PushEvent(&e);
    }
    // The host pointer over screen pixel (x, y): its logical row is 2y.
    void hostOver(int x, int y) { hostAt(left + x * scale + scale / 2, top + (2 * y + 1) * scale); }
    // A button change over screen pixel (x, y) (by default the middle of the screen).
    void button(Uint8 which, bool down, int x = 320, int y = 100) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = windowId;
        e.button.button = which;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = left + x * scale + scale / 2, e.button.y = top + (2 * y + 1) * scale;
        sdl.PushEvent(&e);
    }
    // Longer than the time within which a second button makes a press of both.
    void afterChordTime() { sdl.Delay(70); }
    struct Seen {
        uint16_t buttons;
        int16_t x, y;
    };
    Seen status() {
        Seen s{};
        window->mouseStatus(s.buttons, s.x, s.y);
        return s;
    }
    int scale = 1, left = 0, top = 0;
};

TEST_F(SdlMouse, PositionsAreScreenPixelsInsideTheRange) {
    hostOver(100, 25);
    Seen s = status();
    EXPECT_EQ(s.x, 100);
    EXPECT_EQ(s.y, 25);
    hostAt(left - 30, top - 9);  // over the bars beyond the screen's corner
    s = status();
    EXPECT_EQ(s.x, 0);
    EXPECT_EQ(s.y, 0);
    window->mouseHorizontalRange(0, 559);
    window->mouseVerticalRange(11, 199);
    hostOver(639, 3);
    s = status();
    EXPECT_EQ(s.x, 559);
    EXPECT_EQ(s.y, 11);
}

TEST_F(SdlMouse, SettingThePositionKeepsItUntilTheHostPointerMoves) {
    hostOver(100, 25);
    status();
    window->mouseSetPosition(300, 150);
    Seen s = status();
    EXPECT_EQ(s.x, 300);
    EXPECT_EQ(s.y, 150);
    hostOver(101, 25);
    s = status();
    EXPECT_EQ(s.x, 101);
    EXPECT_EQ(s.y, 25);
}

TEST_F(SdlMouse, AQuickClickIsSeenDownThenUp) {
    button(SDL_BUTTON_RIGHT, true);
    button(SDL_BUTTON_RIGHT, false);
    EXPECT_EQ(status().buttons, 2);
    EXPECT_EQ(status().buttons, 0);
}

TEST_F(SdlMouse, QuickMoveAndClickPairsAreEachSeenWhereTheyWereMade) {
    // Three clicks at three places, all queued before the program looks: it sees the
    // pointer arrive at each place, then the button go down and up there.
    const int places[3][2] = {{100, 50}, {200, 120}, {300, 60}};
    status();
    for (auto& p : places) {
        hostOver(p[0], p[1]);
        button(SDL_BUTTON_RIGHT, true, p[0], p[1]);
        button(SDL_BUTTON_RIGHT, false, p[0], p[1]);
    }
    for (auto& p : places) {
        Seen s = status();
        EXPECT_EQ(s.buttons, 0);
        EXPECT_EQ(s.x, p[0]);
        EXPECT_EQ(s.y, p[1]);
        s = status();
        EXPECT_EQ(s.buttons, 2) << p[0];
        EXPECT_EQ(s.x, p[0]);
        EXPECT_EQ(s.y, p[1]);
        EXPECT_EQ(status().buttons, 0) << p[0];
    }
}

TEST_F(SdlMouse, TwoButtonsPressedTogetherAreBoth) {
    // Within the chord time: one press of both, never one button alone.
    button(SDL_BUTTON_LEFT, true);
    button(SDL_BUTTON_RIGHT, true);
    EXPECT_EQ(status().buttons, 3);
    button(SDL_BUTTON_LEFT, false);
    button(SDL_BUTTON_RIGHT, false);
    EXPECT_EQ(status().buttons, 2);
    EXPECT_EQ(status().buttons, 0);
    // One button alone waits out the chord time, then is that button.
    button(SDL_BUTTON_LEFT, true);
    EXPECT_EQ(status().buttons, 0);
    afterChordTime();
    EXPECT_EQ(status().buttons, 1);
    // A second button later than that adds to the first.
    afterChordTime();
    button(SDL_BUTTON_RIGHT, true);
    EXPECT_EQ(status().buttons, 3);
}

TEST_F(SdlMouse, DroppedChangesAreNeverSeenAndTheButtonsAreAsHeld) {
    button(SDL_BUTTON_LEFT, true);
    button(SDL_BUTTON_LEFT, false);
    button(SDL_BUTTON_RIGHT, true);
    window->mouseDropButtonChanges();
    EXPECT_EQ(status().buttons, 2);
    EXPECT_EQ(status().buttons, 2);
    button(SDL_BUTTON_RIGHT, false);
    window->mouseDropButtonChanges();
    EXPECT_EQ(status().buttons, 0);
}

TEST_F(SdlMouse, LosingTheFocusReleasesTheButtons) {
    button(SDL_BUTTON_LEFT, true);
    afterChordTime();
    EXPECT_EQ(status().buttons, 1);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = windowId;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    sdl.PushEvent(&e);
    EXPECT_EQ(status().buttons, 0);
    EXPECT_EQ(status().buttons, 0);
}

}  // namespace
}  // namespace kesto
