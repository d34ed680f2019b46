// PNG and PBM bitmaps in and out, and the fitting of other programs' images onto the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/fit_image.h"
#include "convert/netpbm.h"
#include "platform/png_codec.h"

namespace kesto {
namespace {

// Gives a repeatable pattern of period 5 that shifts from row to row. In row 0 the values for x 0
// to 4 are 0, 2, 4, 1, 3, so x 0 and 3 are set; in row 1 they are 3, 0, 2, 4, 1, so x 1 and 4 are.
// A codec or fit that slips by a row or a column therefore shows up.
OneBitImage sample(int w, int h) {
    OneBitImage im(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) im.at(x, y) = ((x * 7 + y * 3) % 5) < 2;
    return im;
}

// Grey rises from 0 in the first column to 255 in the last, the same in each row. The width must
// be at least 2, because w - 1 is the divisor; at a width of 256 the grey equals x.
GreyImage ramp(int w, int h) {
    GreyImage g{w, h, std::vector<uint8_t>(size_t(w) * h)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) g.grey[size_t(y) * w + x] = uint8_t(x * 255 / (w - 1));
    return g;
}

int setCount(const OneBitImage& im) {
    int n = 0;
    // Set pixels are stored as 1 and clear ones as 0, so their sum is their number.
    for (uint8_t p : im.pixels) n += p;
    return n;
}

TEST(Pbm, PackedRowsHaveSetPixelsAsWhiteBits) {
    OneBitImage im(10, 2);
    im.at(0, 0) = 1;  // set: a white (0) bit
    im.at(9, 1) = 1;
    std::vector<uint8_t> pbm = encodePbm(im);
    const std::string header = "P4\n10 2\n";
    ASSERT_EQ(pbm.size(), header.size() + 4);
    EXPECT_EQ(std::string(pbm.begin(), pbm.begin() + header.size()), header);
    const std::vector<uint8_t> rows(pbm.begin() + header.size(), pbm.end());
    // Ten pixels take two bytes a row, the last six bits being zero padding. Row 0 has its first
    // pixel set, giving 0111 1111 and 11 with padding, so 7F C0; row 1 has its tenth set, giving
    // FF and 10 with padding, so FF 80.
    EXPECT_EQ(rows, (std::vector<uint8_t>{0x7F, 0xC0, 0xFF, 0x80}));
}

TEST(Pbm, ReadsPackedAndPlainWithComments) {
    OneBitImage im = sample(13, 5);
    std::vector<uint8_t> packed = encodePbm(im);
    OneBitImage back;
    std::string error;
    ASSERT_TRUE(decodePbm(packed.data(), packed.size(), back, error)) << error;
    EXPECT_EQ(back.pixels, im.pixels);

    // The digits may be split over lines in any way: they read 0 1 0 and 1 1 1, and since 1 is
    // black the image comes back as 1 0 1 and 0 0 0.
    const std::string plain = "P1\n# a comment\n3 2\n0 1 0\n1\n1 1\n";
    ASSERT_TRUE(decodePbm(reinterpret_cast<const uint8_t*>(plain.data()), plain.size(), back, error));
    EXPECT_EQ(back.pixels, (std::vector<uint8_t>{1, 0, 1, 0, 0, 0}));
}

TEST(Pbm, DamagedFilesAreRefused) {
    // In order: nothing at all, a grey map instead of a bitmap, one byte where two rows need two,
    // a width of zero, three digits for four pixels, and a size whose pixels the file cannot hold.
    // None has a zero byte inside, so building a string from the pointer keeps it whole.
    const char* cases[] = {"", "P5\n1 1\n255\n\x10", "P4\n8 2\n\x01", "P4\n0 5\n", "P1\n2 2\n0 1 0",
                           "P4\n99999999 99999999\n"};
    for (const char* c : cases) {
        SCOPED_TRACE(c);
        const std::string s(c);
        OneBitImage im;
        std::string error;
        EXPECT_FALSE(decodePbm(reinterpret_cast<const uint8_t*>(s.data()), s.size(), im, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(Png, OneBitImagesWithTheirPaletteComeBackAsTheirLevels) {
    OneBitImage im = sample(37, 11);
    const uint32_t palette[2] = {0x000000, 0xFFFFFF};
    std::vector<uint8_t> png;
    std::string error;
    ASSERT_TRUE(encodeOneBitPng(im.width, im.height, im.pixels.data(), palette, png, error)) << error;
    // IHDR: bit depth 1, colour type 3 (palette).
    ASSERT_GT(png.size(), 26u);
    // The signature takes 8 bytes, the chunk's length and type 4 each, and width and height 4
    // each, so the depth stands at 24 and the colour type at 25.
    EXPECT_EQ(png[24], 1);
    EXPECT_EQ(png[25], 3);
    int w, h;
    std::vector<uint8_t> grey;
    ASSERT_TRUE(decodePngGrey(png.data(), png.size(), w, h, grey, error)) << error;
    ASSERT_EQ(w, 37);
    ASSERT_EQ(h, 11);
    // A pixel's value is its index into the palette: 0 comes back as black, 1 as white.
    for (size_t i = 0; i < grey.size(); ++i) EXPECT_EQ(grey[i], im.pixels[i] ? 255 : 0) << i;
}

TEST(Png, NotAPngIsRefused) {
    // Starts like a PNG but ends after seven bytes, one short of the signature.
    const std::vector<uint8_t> junk = {0x89, 'P', 'N', 'G', 0, 0, 0};
    int w, h;
    std::vector<uint8_t> grey;
    std::string error;
    EXPECT_FALSE(decodePngGrey(junk.data(), junk.size(), w, h, grey, error));
    EXPECT_FALSE(error.empty());
}

TEST(FitImage, TheTargetsSizeAndDoubledRowsArePixelForPixel) {
    OneBitImage im = sample(64, 20);
    EXPECT_EQ(fitImage(greyOf(im), 64, 20, {}).pixels, im.pixels);
    OneBitImage doubled(64, 40);
    // The odd rows are left blank, so they differ from the even rows wherever those have a set
    // pixel, and the result must still be the image of the even rows.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 64; ++x) doubled.at(x, y) = y % 2 ? 0 : im.at(x, y / 2);  // odd rows differ
    EXPECT_EQ(fitImage(greyOf(doubled), 64, 20, {}).pixels, im.pixels);
    EXPECT_EQ(fitImage(greyOf(im), 64, 20, {0, true}).pixels, im.pixels);  // no error to spread
}

TEST(FitImage, OtherSizesKeepTheirLookAtTheTopLeft) {
    // A square of 100 x 100 grows four times: 400 columns and, screen pixels being twice as
    // tall as wide, 200 rows.
    GreyImage white{100, 100, std::vector<uint8_t>(10000, 255)};
    // The smaller of the two scales wins: 640 / 100 is 6.4, but 200 rows count as 400, and 400 /
    // 100 is 4.
    OneBitImage out = fitImage(white, 640, 200, {});
    EXPECT_EQ(setCount(out), 400 * 200) << "only the fitted region is set";
    EXPECT_TRUE(out.at(399, 199));
    EXPECT_FALSE(out.at(400, 0));
    // Twice the screen's width: half the columns, a quarter of the rows.
    GreyImage wide{1280, 400, std::vector<uint8_t>(1280 * 400, 255)};
    // The width decides here: 640 / 1280 is a half, so the 400 rows become 200 units of height,
    // which is 100 screen rows.
    out = fitImage(wide, 640, 200, {});
    EXPECT_TRUE(out.at(639, 99));
    EXPECT_FALSE(out.at(639, 100));
}

// An image read into a fit a run at a time, in any order (an interlaced PNG's seven passes),
// gives each cell the mean of the pixels it covers, rounded.
TEST(FitImage, PixelsComeInAnyOrderAndEachCellIsTheMeanOfItsPixels) {
    GreyImage g{16, 8, std::vector<uint8_t>(16 * 8)};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) g.grey[size_t(y) * 16 + size_t(x)] = uint8_t((x * 37 + y * 11) % 256);
    // Made smaller into 4 x 2: cells of 4 x 4 pixels.
    int mean[2][4] = {};
    for (int cy = 0; cy < 2; ++cy)
        for (int cx = 0; cx < 4; ++cx) {
            int sum = 0;
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x) sum += g.grey[size_t(cy * 4 + y) * 16 + size_t(cx * 4 + x)];
            // Adding half of 16 before dividing rounds to the nearest, halves going up: a sum of
            // 24, a mean of 1.5, gives 32 / 16 = 2.
            mean[cy][cx] = (sum + 8) / 16;
        }
    // First column, column step, first row and row step of each pass. The first pass touches just
    // (0, 0) and (8, 0) of this image, and the seven together visit each pixel once, so the cells
    // are complete after the last one.
    const struct {
        int x0, dx, y0, dy;
    } adam7[] = {{0, 8, 0, 8}, {4, 8, 0, 8}, {0, 4, 4, 8}, {2, 4, 0, 4}, {0, 2, 2, 4}, {1, 2, 0, 2}, {0, 1, 1, 2}};
    for (int t : {0, 1, 127, 128, 200}) {
        ImageFit fit = startShrink(16, 8, 4);
        for (const auto& pass : adam7)
            for (int y = pass.y0; y < 8; y += pass.dy) {
                std::vector<uint8_t> run;
                for (int x = pass.x0; x < 16; x += pass.dx) run.push_back(g.grey[size_t(y) * 16 + size_t(x)]);
                // A run is given by its row, first column and column step, so its pixels can be
                // spread over several cells: in the first pass x 0 falls in cell 0 and x 8 in cell
                // 2.
                addGreyRun(fit, y, pass.x0, pass.dx, run.data(), int(run.size()));
            }
        OneBitImage out = finishFit(fit, {t, false});
        ASSERT_EQ(out.width, 4);
        ASSERT_EQ(out.height, 2);
        for (int cy = 0; cy < 2; ++cy)
            for (int cx = 0; cx < 4; ++cx) EXPECT_EQ(out.at(cx, cy), mean[cy][cx] >= t) << t << " " << cx << "," << cy;
    }
}

TEST(FitImage, ThresholdAndDitherOfAGreyRamp) {
    GreyImage g = ramp(256, 20);
    for (int t : {0, 1, 128, 255}) {
        OneBitImage out = fitImage(g, 256, 20, {t, false});
        int expected = 0;
        // At this width the grey is x itself, so a threshold of 128 sets columns 128 to 255, a
        // threshold of 0 sets all 256, and 255 sets just the last.
        for (int x = 0; x < 256; ++x) expected += (x * 255 / 255) >= t;
        EXPECT_EQ(setCount(out), expected * 20) << t;
    }
    // Dithered, each column band is set about as often as it is bright.
    OneBitImage out = fitImage(g, 256, 20, {128, true});
    for (int band = 0; band < 8; ++band) {
        int set = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = band * 32; x < band * 32 + 32; ++x) set += out.at(x, y);
        // The mean grey of 32 neighbouring columns is the first plus 15.5: band 0 gives 15.5 /
        // 255, about 0.06, and band 7 gives 239.5 / 255, about 0.94. A band has 32 x 20 = 640
        // pixels.
        const double brightness = (band * 32 + 15.5) / 255.0;
        EXPECT_NEAR(set / 640.0, brightness, 0.08) << band;
    }
}

}  // namespace
}  // namespace kesto
