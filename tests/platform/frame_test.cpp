// What the frame tells a platform to present: the first frame whole, then only the
// rectangles that changed (display memory, text cells, the pointer laid over them), and
// pixels that always show the screen as it is.
#include "platform/frame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <random>
#include <vector>

#include "platform/font8x8.h"
#include "platform/headless_platform.h"

namespace kesto {

static void PrintTo(const FrameRect& r, std::ostream* os) {
    *os << r.width << "x" << r.height << " at " << r.x << "," << r.y;
}

namespace {

constexpr uint32_t black = 0xFF000000;

struct Presented {
    bool called = false;
    std::vector<FrameRect> rects;
    bool whole = false;
};

// The screen as a person sees it, worked out pixel by pixel from display memory or the
// text cells, with the driver's pointer rule on top.
uint32_t modelPixel(const Platform& screen, int x, int y) {
    if (screen.videoMode == VideoMode::Text) {
        const uint16_t cell = screen.textCells[(y / 8) * textColumns + x / 8];
        const uint8_t attribute = uint8_t(cell >> 8);
        const bool lit = (font8x8[uint8_t(cell)][y % 8] >> (7 - x % 8)) & 1;
        return 0xFF000000 | cgaPalette[lit ? attribute & 15 : (attribute >> 4) & 7];
    }
    bool lit = (screen.display[(y / 2) * 80 + (y % 2) * 8192 + x / 8] >> (7 - x % 8)) & 1;
    const Platform::MouseDriver& m = screen.mouseDriver;
    if (m.active && m.showLevel == 0) {
        const int c = x - (m.x - m.hotX), r = y - (m.y - m.hotY);
        if (c >= 0 && c < 16 && r >= 0 && r < 16) {
            const bool keep = (m.masks[r] >> (15 - c)) & 1;
            const bool invert = (m.masks[16 + r] >> (15 - c)) & 1;
            lit = (lit && keep) != invert;
        }
    }
    return lit ? 0xFF000000 | cgaPalette[screen.pixelColor & 15] : black;
}

class FrameTest : public ::testing::Test {
protected:
    HeadlessPlatform screen;
    Frame frame;

    void SetUp() override {
        screen.setVideoMode(VideoMode::Graphics);
        present();  // the first frame
    }
    Presented present() {
        Presented got;
        const bool changed = frameChanged(frame, screen);
        const bool returned = presentFrame(frame, screen, [&](const Frame& f, std::span<const FrameRect> rects, bool whole) {
            EXPECT_EQ(&f, &frame);
            got.called = true;
            got.rects.assign(rects.begin(), rects.end());
            got.whole = whole;
        });
        EXPECT_EQ(returned, got.called);
        EXPECT_EQ(changed, got.called) << "frameChanged and presentFrame disagree";
        return got;
    }
    void setPixel(int x, int y, bool on = true) {
        uint8_t& byte = screen.display[(y / 2) * 80 + (y % 2) * 8192 + x / 8];
        const uint8_t bit = uint8_t(0x80 >> (x % 8));
        byte = on ? byte | bit : byte & ~bit;
    }
    void expectPixelsShowTheScreen() {
        int wrong = 0;
        for (int y = 0; y < screenHeight; ++y)
            for (int x = 0; x < screenWidth; ++x)
                if (frame.pixels[y * screenWidth + x] != modelPixel(screen, x, y) && ++wrong <= 5)
                    ADD_FAILURE() << "pixel (" << x << "," << y << ") is wrong";
        EXPECT_EQ(wrong, 0);
    }
    void showPointerAt(int x, int y) {
        screen.installMouse();
        ASSERT_TRUE(screen.mouseReset());
        screen.mouseShow();
        screen.mouseSetPosition(int16_t(x), int16_t(y));
    }
};

const FrameRect wholeScreen{0, 0, screenWidth, screenHeight};

TEST_F(FrameTest, FirstFrameIsWholeThenNothingUntilAChange) {
    Frame fresh;
    Presented got;
    ASSERT_TRUE(presentFrame(fresh, screen, [&](const Frame&, std::span<const FrameRect> rects, bool whole) {
        got.rects.assign(rects.begin(), rects.end());
        got.whole = whole;
    }));
    EXPECT_TRUE(got.whole);
    EXPECT_EQ(got.rects, std::vector<FrameRect>{wholeScreen});

    EXPECT_FALSE(present().called);
    setPixel(7, 7);
    EXPECT_TRUE(present().called);
    EXPECT_FALSE(present().called);
    setPixel(7, 7, false);  // back as it was shown the time before: still a change
    EXPECT_TRUE(present().called);
}

struct ChangeCase {
    const char* name;
    std::vector<std::pair<int, int>> pixels;
    std::vector<FrameRect> rects;
    friend void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }
};

class FrameChanges : public FrameTest, public ::testing::WithParamInterface<ChangeCase> {};

// Rectangles are whole bytes wide; rows after each other with the same bytes changed make
// one rectangle, across the two banks of display memory.
const ChangeCase changeCases[] = {
    {"OnePixel", {{100, 50}}, {{96, 50, 8, 1}}},
    {"TwoEndsOfARow", {{3, 7}, {637, 7}}, {{0, 7, 640, 1}}},
    {"EvenThenOddRow", {{5, 2}, {5, 3}}, {{0, 2, 8, 2}}},
    {"ColumnOfTenRows", {{20, 10}, {20, 11}, {20, 12}, {20, 13}, {20, 14}, {20, 15}, {20, 16},
                         {20, 17}, {20, 18}, {20, 19}},
     {{16, 10, 8, 10}}},
    {"DiagonalCrossingAByte", {{6, 0}, {7, 1}, {8, 2}, {9, 3}}, {{0, 0, 8, 2}, {8, 2, 8, 2}}},
    {"RowsApart", {{100, 20}, {100, 22}}, {{96, 20, 8, 1}, {96, 22, 8, 1}}},
    {"CornersOfTheScreen", {{0, 0}, {639, 199}}, {{0, 0, 8, 1}, {632, 199, 8, 1}}},
};

TEST_P(FrameChanges, OnlyTheChangedBytesArePresented) {
    for (auto [x, y] : GetParam().pixels) setPixel(x, y);
    const Presented got = present();
    EXPECT_FALSE(got.whole);
    EXPECT_EQ(got.rects, GetParam().rects);
    expectPixelsShowTheScreen();
}

INSTANTIATE_TEST_SUITE_P(Frame, FrameChanges, ::testing::ValuesIn(changeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameTest, ColourModeAndALostCopyGiveTheWholeScreen) {
    setPixel(10, 10);
    screen.setPixelColor(14);
    Presented got = present();
    EXPECT_TRUE(got.whole);
    EXPECT_EQ(got.rects, std::vector<FrameRect>{wholeScreen});
    EXPECT_EQ(frame.pixels[10 * screenWidth + 10], 0xFFFFFF55u);

    frame.redrawNeeded = true;  // the window was resized
    got = present();
    EXPECT_TRUE(got.whole);

    screen.setVideoMode(VideoMode::Text);
    got = present();
    EXPECT_TRUE(got.whole);
    expectPixelsShowTheScreen();
    screen.setPixelColor(3);  // the colour of set pixels does not show in text mode
    EXPECT_FALSE(present().called);
}

TEST_F(FrameTest, TextCellsAreEightByEight) {
    screen.setVideoMode(VideoMode::Text);
    present();
    screen.writeTextCell(10, 3, 'A', 0x1E);
    screen.writeTextCell(12, 3, 'B', 0x1E);
    screen.writeTextCell(79, 24, 'C', 0x70);
    const Presented got = present();
    EXPECT_FALSE(got.whole);
    EXPECT_EQ(got.rects, (std::vector<FrameRect>{{80, 24, 24, 8}, {632, 192, 8, 8}}));
    expectPixelsShowTheScreen();
    // Display memory is not seen in text mode.
    setPixel(0, 0);
    EXPECT_FALSE(present().called);
}

TEST_F(FrameTest, PointerIsDrawnIntoTheFrameOnly) {
    showPointerAt(100, 50);  // the arrow, its hot spot at its tip
    Presented got = present();
    EXPECT_EQ(got.rects, (std::vector<FrameRect>{{96, 50, 24, 16}}));
    expectPixelsShowTheScreen();
    for (uint8_t byte : screen.display) ASSERT_EQ(byte, 0) << "the pointer is in display memory";

    screen.mouseSetPosition(300, 150);
    got = present();
    EXPECT_EQ(got.rects, (std::vector<FrameRect>{{96, 50, 24, 16}, {296, 150, 24, 16}}));
    expectPixelsShowTheScreen();

    // A picture drawn under the pointer: the pointer stays on top.
    for (int x = 290; x < 330; ++x) setPixel(x, 155);
    got = present();
    EXPECT_EQ(got.rects, (std::vector<FrameRect>{{296, 150, 24, 5}, {288, 155, 48, 1},
                                                 {296, 156, 24, 10}}));
    expectPixelsShowTheScreen();

    screen.mouseHide();
    got = present();
    EXPECT_EQ(got.rects, (std::vector<FrameRect>{{296, 150, 24, 16}}));
    expectPixelsShowTheScreen();
    screen.mouseSetPosition(10, 10);  // moved while hidden: nothing to show
    EXPECT_FALSE(present().called);
}

TEST_F(FrameTest, PointerAtTheEdgesIsCut) {
    const uint16_t* arrow = Platform::arrowMasks;
    showPointerAt(639, 199);
    Presented got = present();
    EXPECT_EQ(got.rects, (std::vector<FrameRect>{{632, 199, 8, 1}}));
    expectPixelsShowTheScreen();
    screen.mouseSetShape(8, 8, arrow);  // hot spot in the middle: the box starts off screen
    screen.mouseSetPosition(0, 0);
    got = present();
    EXPECT_EQ(got.rects, (std::vector<FrameRect>{{0, 0, 8, 8}, {632, 199, 8, 1}}));
    expectPixelsShowTheScreen();
}

TEST_F(FrameTest, ACanvasTakesItsPixelsAsBytes) {
    Frame canvas;
    canvas.order = PixelOrder::RgbaBytes;
    setPixel(1, 0);
    screen.setPixelColor(12);  // light red, 0xFF5555
    presentFrame(canvas, screen, [](const Frame&, std::span<const FrameRect>, bool) {});
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(canvas.pixels.data());
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 8), (std::vector<uint8_t>{0, 0, 0, 0xFF, 0xFF, 0x55, 0x55, 0xFF}));
}

// Any mix of changes: after each present the pixels show the screen, and every pixel that
// differs from the frame before lies in one of the rectangles, which are byte-aligned,
// inside the screen, and do not overlap.
TEST_F(FrameTest, AnyMixOfChangesIsPresentedInFull) {
    std::mt19937 random(24);
    screen.installMouse();
    ASSERT_TRUE(screen.mouseReset());
    for (int step = 0; step < 120; ++step) {
        const std::vector<uint32_t> before = frame.pixels;
        const int changes = int(random() % 4);
        for (int i = 0; i < changes; ++i) {
            switch (random() % 8) {
            case 0: screen.mouseShow(); break;
            case 1: screen.mouseHide(); break;
            case 2: screen.mouseSetPosition(int16_t(random() % 640), int16_t(random() % 200)); break;
            case 3: screen.writeTextCell(int(random() % 80), int(random() % 25), uint8_t(random()), uint8_t(random())); break;
            case 4:
                if (random() % 10 == 0)
                    screen.setVideoMode(random() % 2 ? VideoMode::Text : VideoMode::Graphics);
                break;
            default: {
                const int x = int(random() % 600), y = int(random() % 200), n = int(random() % 40);
                for (int k = 0; k < n; ++k) setPixel(x + k, y, random() % 2);
            }
            }
        }
        const Presented got = present();
        std::vector<uint8_t> covered(screenWidth * screenHeight, 0);
        for (const FrameRect& r : got.rects) {
            ASSERT_EQ(r.x % 8, 0);
            ASSERT_EQ(r.width % 8, 0);
            ASSERT_GT(r.width, 0);
            ASSERT_GT(r.height, 0);
            ASSERT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= screenWidth && r.y + r.height <= screenHeight);
            for (int y = r.y; y < r.y + r.height; ++y)
                for (int x = r.x; x < r.x + r.width; ++x) ASSERT_EQ(covered[y * screenWidth + x]++, 0) << "overlap";
        }
        for (int i = 0; i < screenWidth * screenHeight; ++i) {
            if (before[i] != frame.pixels[i]) {
                ASSERT_TRUE(covered[i]) << "step " << step << ": pixel (" << i % screenWidth << ","
                                        << i / screenWidth << ") changed outside the rectangles";
            }
        }
        // A pixel drawn wrong stays wrong until its rectangle comes again: a look now and
        // then finds it.
        if (step % 10 == 9) expectPixelsShowTheScreen();
    }
}

}  // namespace
}  // namespace kesto
