/*
 * Runs pattern fills and raw bit transfers and checks, pixel by pixel, what changed and what
 * stayed. The drawing mode is shared state: bitmap.plotMode and bitmap.overlayOn must be set
 * before the call, and cases that share a test refill the screen between draws. Rectangles take in
 * their left and top edges and leave out the right and bottom ones.
 */
#include "screen/bit_transfer.h"

#include "screen/patterns.h"
#include "test_support.h"

namespace kesto::test {
namespace {

class BitTransferTest : public ProgramTest {
protected:
    void fillScreen(uint8_t v) {
        for (int y = 0; y < 200; ++y)
            for (int c = 0; c < 80; ++c) screen.display[rowOffset(int16_t(y)) + c] = v;
    }
};

TEST_F(BitTransferTest, EmptyPatternClearsInReplaceAndDoesNothingInOverlay) {
    fillScreen(0xFF);
    fillWithPattern(0, 20, 16, 28, pattern(2));
    for (int y = 20; y < 28; ++y)
        for (int x = 0; x < 16; ++x) EXPECT_FALSE(pixel(x, y)) << x << "," << y;
    EXPECT_TRUE(pixel(16, 20));
    EXPECT_TRUE(pixel(0, 28));
    EXPECT_TRUE(pixel(0, 19));

    // The first fill left a hole, so the screen is filled again; the full count of 640 * 200 then
    // shows that overlay cleared nothing.
    fillScreen(0xFF);
    bitmap.overlayOn = true;
    fillWithPattern(0, 20, 16, 28, pattern(2));
    EXPECT_EQ(setPixelCount(), 640 * 200);
}

TEST_F(BitTransferTest, TransparentOverlayPairOrsWholeBytesAndInvertsPartialOnes) {
    for (int x = 0; x < 24; x += 2) plotPixel(int16_t(x), 0);  // even columns set
    bitmap.plotMode = 128;
    bitmap.overlayOn = true;
    // Columns 8..15 form the one whole byte and come out set. Columns 4..7 and 16..19 are partial
    // bytes and flip, so column 4 goes off and column 5 on.
    fillWithPattern(4, 0, 20, 1, pattern(1));
    for (int x = 0; x < 24; ++x) {
        bool was = x % 2 == 0;
        bool expected = x < 4 || x >= 20 ? was : (x >= 8 && x < 16) ? true : !was;
        EXPECT_EQ(pixel(x, 0), expected) << x;
    }
}

TEST_F(BitTransferTest, PatternIsAnchoredToTheScreen) {
    uint8_t stripes[8] = {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
    fillScreen(0x55);
    // Column 3 takes the fourth bit from the left of AAh, which is 0; a pattern started at the
    // rectangle's own corner would set it.
    fillWithPattern(3, 10, 11, 11, stripes);
    for (int x = 3; x <= 10; ++x) EXPECT_EQ(pixel(x, 10), x % 2 == 0) << x;
    EXPECT_EQ(pixel(2, 10), false);  // 55h: odd columns set outside
    EXPECT_EQ(pixel(11, 10), true);
}

TEST_F(BitTransferTest, ModesOnABlockSource) {
    // One row of 12 pixels from a block whose first pixel sits at bit 3.
    const uint8_t block[] = {0b00011111, 0b11110000, 0xFF};
    struct Case {
        const char* name;
        uint16_t mode;
        bool overlay;
        uint8_t background;
        bool inside, outsideRow;
    } cases[] = {
        {"replace over set", 0, false, 0xFF, true, true},
        {"overlay over clear", 0, true, 0x00, true, false},
        {"transparent over set", 128, false, 0xFF, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fillScreen(c.background);
        bitmap.plotMode = c.mode;
        bitmap.overlayOn = c.overlay;
        // The 3 skips three bits, so five ones from the first byte and four from the second cover
        // x 100..108, and three zeros cover 109..111.
        transferBits(100, 50, 112, 51, 3, block, nullptr, true, false, true);
        for (int x = 100; x < 109; ++x) EXPECT_EQ(pixel(x, 50), c.inside) << x;  // source bits 1
        for (int x = 109; x < 112; ++x) EXPECT_EQ(pixel(x, 50), c.mode == 128 || c.overlay ? c.background != 0 : false) << x;
        EXPECT_EQ(pixel(112, 50), c.background != 0);
        EXPECT_EQ(pixel(100, 51), c.outsideRow);
    }
}

TEST_F(BitTransferTest, BlockRowsAdvanceByTheScreenBlockStride) {
    // Two rows, w = 4, s = 6: stride (6 + 4) div 8 + 1 = 2 bytes.
    const uint8_t block[] = {0b00000011, 0b11000000, 0b00000001, 0b10000000};
    // A stride from w alone, 4 div 8 + 1 = 1, would start row 1 in the second byte and leave it
    // blank.
    transferBits(10, 10, 14, 12, 6, block, nullptr, true, false, true);
    EXPECT_TRUE(pixel(10, 10) && pixel(11, 10) && pixel(12, 10) && pixel(13, 10));
    EXPECT_TRUE(!pixel(10, 11) && pixel(11, 11) && pixel(12, 11) && !pixel(13, 11));
}

TEST_F(BitTransferTest, ScreenToBufferKeepsTheBitAlignment) {
    for (int x = 5; x < 13; ++x) plotPixel(int16_t(x), 60);
    uint8_t buffer[2] = {0, 0};
    // Row 1 starts at bit address 8 + 5 = 13, so it must merge into the second byte to keep row
    // 0's five bits there.
    transferBits(5, 60, 13, 62, 5, nullptr, buffer, false, false, false);
    // One byte per row (w = 8): row 0 lands at bit addresses 5..12, spilling into row 1's
    // byte; row 1 (clear) writes addresses 13..15, and 16 on lie beyond the buffer.
    EXPECT_EQ(buffer[0], 0b00000111);
    EXPECT_EQ(buffer[1], 0b11111000);
}

TEST_F(BitTransferTest, ZeroSizeChangesNothing) {
    fillWithPattern(10, 10, 10, 40, pattern(1));
    fillWithPattern(10, 10, 40, 10, pattern(1));
    EXPECT_EQ(setPixelCount(), 0);
}

}  // namespace
}  // namespace kesto::test
