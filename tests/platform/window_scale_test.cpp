#include "platform/window_scale.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace kesto {

// Found by the test's messages next to the type.
static void PrintTo(const PictureRect& r, std::ostream* os) {
    *os << r.width << "x" << r.height << " at " << r.x << "," << r.y;
}

namespace {

struct WindowCase {
    const char* name;
    int windowWidth, windowHeight;
    PictureRect picture;
    friend void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }
};

// The picture is 640x400. A whole multiple n is kept while n*640 x n*400 covers at least
// 80 % of the largest aspect-kept picture for the window.
const WindowCase windowCases[] = {
    {"ExactlyTwice", 1280, 800, {0, 0, 1280, 800}},
    {"ExactlyOnce", 640, 400, {0, 0, 640, 400}},
    // 10 pixels narrower: 1x would cover a quarter; fit to the width, 1270 x 793.
    {"TenPixelsNarrowerThanTwice", 1270, 800, {0, 3, 1270, 793}},
    {"TenPixelsLowerThanTwice", 1280, 790, {8, 0, 1264, 790}},
    {"TwiceWithAMargin", 1300, 820, {10, 10, 1280, 800}},
    // 1280 x 800 against the 1440 x 900 fit is 79 %: fit.
    {"TwiceJustTooSmall", 1500, 900, {30, 0, 1440, 900}},
    // 1280 x 800 against 1430 x 893 is 80.2 %: twice.
    {"TwiceJustLargeEnough", 1430, 894, {75, 47, 1280, 800}},
    {"WideWindowKeepsTheAspect", 2000, 850, {360, 25, 1280, 800}},
    {"FourK", 3840, 2160, {320, 80, 3200, 2000}},
    {"SmallerThanOnce", 500, 300, {10, 0, 480, 300}},
    {"NoArea", 0, 0, {0, 0, 1, 1}},
};

class PictureInWindow : public ::testing::TestWithParam<WindowCase> {};

TEST_P(PictureInWindow, IsAWholeMultipleOrFitsTheWindow) {
    const WindowCase& c = GetParam();
    EXPECT_EQ(pictureRect(c.windowWidth, c.windowHeight), c.picture);
}

INSTANTIATE_TEST_SUITE_P(Windows, PictureInWindow, ::testing::ValuesIn(windowCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OpeningScale, LargestWholeMultipleThatFitsTheUsableDisplay) {
    struct Case {
        int usableWidth, usableHeight, scale;
    } cases[] = {
        {1280, 1024, 2}, {1920, 1050, 2}, {2560, 1400, 3},
        {3840, 2100, 5}, {800, 600, 1},   {600, 300, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(openingScale(c.usableWidth, c.usableHeight), c.scale)
            << c.usableWidth << "x" << c.usableHeight;
}

// Each screen row is shown on whole output rows: twice at 400 rows, four times at 800; a
// picture of 625 rows shows row s from ceil(s * 625 / 200) on.
TEST(NearestNeighbour, RowsAreDoubledAndScaled) {
    for (int s : {0, 1, 99, 199}) {
        EXPECT_EQ(firstOutputPixel(s, 200, 400), 2 * s);
        EXPECT_EQ(firstOutputPixel(s, 200, 800), 4 * s);
    }
    EXPECT_EQ(firstOutputPixel(1, 200, 625), 4);    // 3.125 up
    EXPECT_EQ(firstOutputPixel(8, 200, 625), 25);   // exactly 25
    EXPECT_EQ(firstOutputPixel(200, 200, 625), 625);
    EXPECT_EQ(sourcePixel(3, 200, 625), 0);
    EXPECT_EQ(sourcePixel(4, 200, 625), 1);
    EXPECT_EQ(sourcePixel(624, 200, 625), 199);
}

// Whatever the sizes, the output pixels firstOutputPixel(s) .. firstOutputPixel(s + 1) are
// exactly those that show s, so a changed source rectangle is redrawn without a gap.
TEST(NearestNeighbour, SourceSpansAndOutputPixelsAgree) {
    for (int source : {200, 640})
        for (int place : {1, 199, 200, 333, 400, 625, 640, 793, 1000, 1264, 1280, 3200}) {
            int shown = 0;
            for (int s = 0; s < source; ++s) {
                const int begin = firstOutputPixel(s, source, place), end = firstOutputPixel(s + 1, source, place);
                ASSERT_EQ(begin, shown) << source << " across " << place;
                for (int o = begin; o < end; ++o) ASSERT_EQ(sourcePixel(o, source, place), s);
                shown = end;
            }
            EXPECT_EQ(shown, place) << source << " across " << place;
        }
}

}  // namespace
}  // namespace kesto
