// The program's cross laid over a frame: a white cross with a black outline whose
// centre lets the picture through.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "input/mouse.h"
#include "platform/pointer_image.h"

namespace kesto {
namespace {

constexpr uint32_t on = 0xFFFFFFFF, off = 0xFF000000;
constexpr int width = 640, height = 200;

using Pixels = std::set<std::pair<int, int>>;

Pixels setPixels(const std::vector<uint32_t>& frame) {
    Pixels p;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (frame[y * width + x] == on) p.insert({x, y});
    return p;
}

// The cross's white pixels, relative to the hot spot: the bar 2 wide (columns 7, 8) in
// rows 1 to 7 and the bar in row 4 from column 1 to 14, less the centre (columns 7, 8 of
// row 4), which shows the picture.
Pixels crossAt(int x, int y) {
    Pixels p;
    for (int r = 1; r <= 7; ++r)
        if (r != 4)
            for (int c : {7, 8}) p.insert({x - 7 + c, y - 4 + r});
    for (int c = 1; c <= 14; ++c)
        if (c != 7 && c != 8) p.insert({x - 7 + c, y});
    return p;
}

TEST(PointerImage, CrossOnABlankPicture) {
    std::vector<uint32_t> frame(width * height, off);
    overlayPointer(frame.data(), width, width, height, on, off, 100, 50, crossHotX, crossHotY,
                   crossMasks);
    EXPECT_EQ(setPixels(frame), crossAt(100, 50));
}

TEST(PointerImage, CrossOnASetPictureHasItsBlackOutline) {
    std::vector<uint32_t> frame(width * height, on);
    overlayPointer(frame.data(), width, width, height, on, off, 100, 50, crossHotX, crossHotY,
                   crossMasks);
    Pixels lit = setPixels(frame);
    // Rows 0..8 of the shape: cleared where the screen mask has a 0 and the cursor mask
    // does not set them again; rows 9..15 keep the picture.
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c) {
            int x = 100 - 7 + c, y = 50 - 4 + r;
            bool keep = (crossMasks[r] >> (15 - c)) & 1;
            bool white = (crossMasks[16 + r] >> (15 - c)) & 1;
            EXPECT_EQ(lit.count({x, y}) == 1, keep != white) << c << "," << r;
        }
    EXPECT_TRUE(lit.count({100, 50})) << "the centre shows the picture";
    EXPECT_FALSE(lit.count({98, 49})) << "the outline above the bar of row 4";
}

TEST(PointerImage, ShapeOffTheFrameIsCut) {
    std::vector<uint32_t> frame(width * height, off);
    overlayPointer(frame.data(), width, width, height, on, off, 0, 199, crossHotX, crossHotY,
                   crossMasks);
    Pixels expected;
    for (auto [x, y] : crossAt(0, 199))
        if (x >= 0 && y < height) expected.insert({x, y});
    EXPECT_EQ(setPixels(frame), expected);
}

}  // namespace
}  // namespace kesto
