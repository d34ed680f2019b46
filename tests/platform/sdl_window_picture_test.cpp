// The window's pixels on SDL's invisible video driver: after any run of changes, each
// presented in part, every pixel of the window shows the screen pixel under it (each
// screen row on two or more window rows), at the opening size, scaled to a resized
// window, and with black bars beside the picture, whatever the new window held before.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "platform/sdl_library.h"
#include "platform/sdl_platform.h"

namespace kesto {
namespace {

class SdlWindowPicture : public ::testing::Test {
protected:
    std::unique_ptr<Platform> screen;
    SDL_Window* window = nullptr;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        screen = makeSdlPlatform(error);
        ASSERT_TRUE(screen) << error;
        for (Uint32 id = 1; id < 100 && !window; ++id) window = sdl.GetWindowFromID(id);
        ASSERT_TRUE(window);
        screen->setVideoMode(VideoMode::Graphics);
    }
    void TearDown() override {
        screen.reset();
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_AUDIODRIVER");
    }
    void setPixel(int x, int y, bool on) {
        uint8_t& byte = screen->display[(y / 2) * 80 + (y % 2) * 8192 + x / 8];
        const uint8_t bit = uint8_t(0x80 >> (x % 8));
        byte = on ? byte | bit : byte & ~bit;
    }
    // The picture at left, top, width x height in the window: window pixel (wx, wy) shows
    // screen pixel (wx - left) * 640 / width, (wy - top) * 200 / height, rounded down.
    void expectWindowShows(int left, int top, int width, int height, const char* what) {
        // A look for a key takes the window's events (a new size), a pause shows what was
        // drawn before it.
        screen->keyWaiting();
        screen->delayMs(0);
        SDL_Surface* surface = sdl.GetWindowSurface(window);
        ASSERT_TRUE(surface);
        ASSERT_EQ(surface->format->BytesPerPixel, 4);
        const uint32_t lit = 0xFFFFFF & cgaPalette[screen->pixelColor & 15];
        int wrong = 0;
        for (int wy = 0; wy < surface->h; ++wy) {
            const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + wy * surface->pitch);
            for (int wx = 0; wx < surface->w; ++wx) {
                uint32_t want = 0;
                if (wx >= left && wx < left + width && wy >= top && wy < top + height) {
                    const int x = (wx - left) * 640 / width, y = (wy - top) * 200 / height;
                    if (screen->display[(y / 2) * 80 + (y % 2) * 8192 + x / 8] & (0x80 >> (x % 8))) want = lit;
                }
                if ((row[wx] & 0xFFFFFF) != want && ++wrong <= 5)
                    ADD_FAILURE() << what << ": window pixel (" << wx << "," << wy << ") is wrong";
            }
        }
        EXPECT_EQ(wrong, 0) << what;
    }
    // A new size, and a new surface that does not come black (as some hosts give it).
    void resize(int width, int height) {
        sdl.SetWindowSize(window, width, height);
        SDL_Surface* surface = sdl.GetWindowSurface(window);
        ASSERT_TRUE(surface);
        ASSERT_EQ(surface->w, width);
        std::memset(surface->pixels, 0x5A, size_t(surface->pitch) * surface->h);
    }
    // Short lines and single pixels anywhere: each present takes a few rectangles.
    void scribble(std::mt19937& random) {
        for (int i = 0; i < 6; ++i) {
            const int x = int(random() % 620), y = int(random() % 200), n = int(random() % 20) + 1;
            for (int k = 0; k < n; ++k) setPixel(x + k, y, random() % 3 != 0);
        }
    }
};

TEST_F(SdlWindowPicture, EveryWindowPixelShowsTheScreenAfterPartialPresents) {
    std::mt19937 random(7);
    int w = 0, h = 0;
    sdl.GetWindowSize(window, &w, &h);
    ASSERT_EQ(w % 640, 0);
    ASSERT_EQ(h, w / 640 * 400);
    expectWindowShows(0, 0, w, h, "opening size");
    for (int round = 0; round < 2; ++round) {
        scribble(random);
        expectWindowShows(0, 0, w, h, "opening size, changed");
    }
    // As wide as the window: 1000 x 625 with bars of 37 and 38 rows.
    resize(1000, 700);
    expectWindowShows(0, 37, 1000, 625, "1000x700");
    for (int round = 0; round < 2; ++round) {
        scribble(random);
        expectWindowShows(0, 37, 1000, 625, "1000x700, changed");
    }
    // Twice no longer covers 80 %: as tall as the window, 1440 x 900, bars left and right.
    resize(1500, 900);
    screen->setPixelColor(10);
    expectWindowShows(30, 0, 1440, 900, "1500x900 in a new colour");
    for (int round = 0; round < 2; ++round) {
        scribble(random);
        expectWindowShows(30, 0, 1440, 900, "1500x900, changed");
    }
}

}  // namespace
}  // namespace kesto
