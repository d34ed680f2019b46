#include "files/picture_format.h"

#include <algorithm>
#include <cstring>

#include "test_support.h"

namespace kesto::test {
namespace {

using Bytes = std::vector<uint8_t>;

class PictureFormatTest : public ProgramTest {
protected:
    // A few figures, and the unshown tails of both banks holding bytes of their own.
    void drawKnownPicture() {
        drawBox(0, 0, 639, 199);
        drawLine(10, 20, 600, 180);
        drawLine(320, 5, 320, 190);
        drawBox(100, 50, 200, 120);
        for (int i = 8000; i < 8192; ++i) screen.display[i] = uint8_t(i);
        for (int i = 16192; i < 16384; ++i) screen.display[i] = uint8_t(~i);
    }
};

TEST_F(PictureFormatTest, AllEqualScreenCompressesTo133Bytes) {
    std::memset(screen.display, 0x5A, displayBytes);
    Bytes file = encodePictureCompressed(screen.display);
    ASSERT_EQ(file.size(), 3u + 2 * 65);
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 3), (Bytes{0xAA, 0x55, 0xAA}));
    for (int k = 0; k < 64; ++k) {
        EXPECT_EQ(file[3 + 2 * k], 255) << k;
        EXPECT_EQ(file[4 + 2 * k], 0x5A) << k;
    }
    EXPECT_EQ(file[131], 64);
    EXPECT_EQ(file[132], 0x5A);
}

TEST_F(PictureFormatTest, NormalLayoutIsDisplayMemoryInItsOwnOrder) {
    drawKnownPicture();
    Bytes file = encodePictureNormal(screen.display);
    ASSERT_EQ(file.size(), 16384u);
    // Row 0 (the box's top) is the first 80 bytes; row 1 starts the second bank at 8192,
    // holding only the box's left and right sides.
    for (int i = 0; i < 80; ++i) EXPECT_EQ(file[i], 0xFF) << i;
    EXPECT_EQ(file[8192], 0x80);
    EXPECT_EQ(file[8192 + 79], 0x01);
    for (int i = 1; i < 79; ++i) EXPECT_EQ(file[8192 + i], 0) << i;
    // Row 199 (odd, the box's bottom) is the last shown row of the second bank.
    for (int i = 0; i < 80; ++i) EXPECT_EQ(file[8192 + 99 * 80 + i], 0xFF) << i;
    // Row 100 (even) holds the vertical line at x 320: byte 40, leftmost bit.
    EXPECT_EQ(file[50 * 80 + 40] & 0x80, 0x80);
    EXPECT_EQ(file[8000], uint8_t(8000));
    EXPECT_EQ(file[16383], uint8_t(~16383));
}

TEST_F(PictureFormatTest, BothLayoutsReadBackTheSameScreen) {
    drawKnownPicture();
    const Bytes picture = shot();
    for (bool compressed : {false, true}) {
        Bytes file = compressed ? encodePictureCompressed(screen.display)
                                : encodePictureNormal(screen.display);
        std::fill(screen.display, screen.display + displayBytes, uint8_t(0xC3));
        PictureReadResult r = decodePicture(file.data(), file.size(), screen.display);
        EXPECT_EQ(r.compressed, compressed);
        EXPECT_TRUE(r.complete) << compressed;
        EXPECT_EQ(r.bytesFilled, 16384u);
        EXPECT_EQ(shot(), picture) << compressed;
    }
}

TEST_F(PictureFormatTest, CompressedRunsNeverExceed255) {
    drawKnownPicture();
    Bytes file = encodePictureCompressed(screen.display);
    ASSERT_EQ((file.size() - 3) % 2, 0u);
    size_t total = 0;
    for (size_t i = 3; i < file.size(); i += 2) {
        ASSERT_GE(file[i], 1);
        total += file[i];
    }
    EXPECT_EQ(total, 16384u);
}

// Damaged and odd files: what lands on a screen that held `before`.
TEST_F(PictureFormatTest, ShortOversizedAndMarkedFilesReadAsTheRulesSay) {
    Bytes before(displayBytes), other(displayBytes);
    for (int i = 0; i < displayBytes; ++i) {
        before[i] = uint8_t(i * 13 + 1);
        other[i] = uint8_t(i / 300);  // runs of 300: pairs (255, v), (45, v)
    }
    Bytes otherNormal = encodePictureNormal(other.data());
    Bytes otherPacked = encodePictureCompressed(other.data());
    auto firstBytesOf = [&](const Bytes& src, size_t n) {
        Bytes e = before;
        std::copy(src.begin(), src.begin() + long(n), e.begin());
        return e;
    };
    Bytes markedNormal(displayBytes, 0);  // a normal picture that starts with the mark
    markedNormal[0] = 0xAA, markedNormal[1] = 0x55, markedNormal[2] = 0xAA;
    markedNormal[3] = 3, markedNormal[4] = 0x11;
    Bytes markedPhoto(displayBytes);  // dithered: every byte as likely as any other
    uint32_t seed = 12345;
    for (uint8_t& b : markedPhoto) b = uint8_t((seed = seed * 1103515245 + 12345) >> 16);
    std::copy(pictureMark, pictureMark + 3, markedPhoto.begin());
    // A compressed picture filled up with pairs of count 0 to 128 records: its pairs make
    // exactly one screen, and the lone byte at the end counts for nothing.
    Bytes paddedPacked = otherPacked;
    paddedPacked.resize(displayBytes, 0);
    // The same pairs with one count raised: they make one byte more than a screen.
    Bytes paddedTooMuch = paddedPacked;
    paddedTooMuch[3] = uint8_t(paddedTooMuch[3] - 1);
    paddedTooMuch[5] = uint8_t(paddedTooMuch[5] + 2);
    struct Case {
        const char* name;
        Bytes file;
        bool compressed;
        size_t filled;
        Bytes expected;
    } cases[] = {
        {"empty file", {}, false, 0, before},
        {"normal cut at 1000 changes nothing", Bytes(otherNormal.begin(), otherNormal.begin() + 1000),
         false, 1000, before},
        {"normal one byte short changes nothing",
         Bytes(otherNormal.begin(), otherNormal.end() - 1), false, 16383, before},
        {"normal with 128 bytes too many",
         [&] { Bytes f = otherNormal; f.resize(f.size() + 128, 0x99); return f; }(), false,
         16384, other},
        {"two bytes AA 55 are a normal picture cut short", {0xAA, 0x55}, false, 2, before},
        {"16384 bytes starting AA 55 AA whose pairs make 3 bytes are normal", markedNormal, false,
         16384, markedNormal},
        {"a dithered photo starting AA 55 AA is normal", markedPhoto, false, 16384, markedPhoto},
        {"16384 bytes whose pairs make one screen are compressed", paddedPacked, true, 16384, other},
        {"16384 bytes whose pairs make one byte more are normal", paddedTooMuch, false, 16384,
         paddedTooMuch},
        {"a marked file of 16385 bytes is compressed, its pairs making 3 bytes",
         [&] { Bytes f = markedNormal; f.push_back(0); return f; }(), true, 3,
         firstBytesOf(Bytes{0x11, 0x11, 0x11}, 3)},
        {"mark only", {0xAA, 0x55, 0xAA}, true, 0, before},
        {"compressed cut after 10 pairs",
         Bytes(otherPacked.begin(), otherPacked.begin() + 3 + 20), true, 1500,
         firstBytesOf(other, 1500)},
        {"a lone count byte at the end", {0xAA, 0x55, 0xAA, 5, 0x77, 9}, true, 5,
         firstBytesOf(Bytes(5, 0x77), 5)},
        {"zero counts write nothing", {0xAA, 0x55, 0xAA, 0, 0x44, 2, 0x66}, true, 2,
         firstBytesOf(Bytes(2, 0x66), 2)},
        {"compressed with pairs after the screen is full",
         [&] { Bytes f = otherPacked; f.insert(f.end(), {10, 0x33, 7}); return f; }(), true,
         16384, other},
    };
    for (const Case& c : cases) {
        std::copy(before.begin(), before.end(), screen.display);
        PictureReadResult r = decodePicture(c.file.data(), c.file.size(), screen.display);
        EXPECT_EQ(r.compressed, c.compressed) << c.name;
        EXPECT_EQ(r.bytesFilled, c.filled) << c.name;
        EXPECT_EQ(r.complete, c.filled == 16384) << c.name;
        EXPECT_TRUE(shot() == c.expected) << c.name;
    }
}

}  // namespace
}  // namespace kesto::test
