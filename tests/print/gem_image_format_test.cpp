// The GEM image encoder writes what the GEM print engine writes; the reader reads both
// back; lines longer than a record holds are split.
#include "print/gem_image_format.h"
#include "print/print_commands.h"
#include "print/print_test_support.h"
#include "print/printer_codes.h"

namespace kesto::test {
namespace {

// Checks the encoder from two sides. A print through the engine gives a reference file for each
// dot size, which the encoder must match byte for byte and the reader must turn back into the
// screen's pixels. Images of chosen widths are then encoded without the engine, their records
// walked by hand, and the result decoded again.
class GemEncoderTest : public PrintTest, public ::testing::WithParamInterface<int> {};

TEST_P(GemEncoderTest, EncoderWritesTheEnginesFile) {
    const int dotSize = GetParam();
    drawTestPicture(uint32_t(dotSize));
    OneBitImage screenImage(640, 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 640; ++x) screenImage.at(x, y) = pixel(x, y) ? 1 : 0;
    choose(gemImage, dotSize);
    type("OUT.IMG\r");
    runScreenPrint(int16_t(dotSize), true);
    const Bytes printed = file("OUT.IMG");
    EXPECT_EQ(encodeGemImage(screenImage, dotSize), printed);

    // The engine's file is decoded, not the encoder's, so the reader is still tested when the
    // comparison above fails.
    OneBitImage back;
    std::string error;
    ASSERT_TRUE(decodeGemImage(printed.data(), printed.size(), back, error)) << error;
    EXPECT_EQ(back.width, 640);
    EXPECT_EQ(back.height, 200);
    EXPECT_EQ(back.pixels, screenImage.pixels);
}

INSTANTIATE_TEST_SUITE_P(EveryDotSize, GemEncoderTest, ::testing::Values(1, 2, 3, 4),
                         [](const auto& info) { return "DotSize" + std::to_string(info.param); });

struct WidthCase {
    const char* name;
    int width;
    std::vector<int> recordLengths;  // the bit-string records of one line
};

// A line takes width / 8 bytes, rounded up, and a record's one-byte count holds at most 255: 12
// pixels need 2 bytes, 2056 need 257, split as 255 + 2.
const WidthCase widthCases[] = {
    {"InsideAByte", 5, {1}},
    {"NotAByteMultiple", 12, {2}},
    {"OneRecordFull", 2040, {255}},
    {"SplitAfter255Bytes", 2056, {255, 2}},
};

class GemWidthTest : public ::testing::TestWithParam<WidthCase> {};

TEST_P(GemWidthTest, LinesAndTheirRecords) {
    const WidthCase& c = GetParam();
    OneBitImage image(c.width, 3);
    // The set pixels start at x = 0, 1 and 2 in rows 0, 1 and 2, so swapped rows would show.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < c.width; ++x) image.at(x, y) = uint8_t((x * 7 + y * 3) % 5 == 0);
    // Sets the very last pixel, so losing the end of a line's last byte fails the round trip.
    image.at(c.width - 1, 2) = 1;
    const Bytes file = encodeGemImage(image);
    // The header's width is the image's; every line is its records, 80h and a count.
    EXPECT_EQ(file[12] << 8 | file[13], c.width);
    EXPECT_EQ(file[14] << 8 | file[15], 3);
    size_t at = gemHeaderBytes;
    for (int y = 0; y < 3; ++y)
        for (int length : c.recordLengths) {
            // Stops the test before a short file is read past its end.
            ASSERT_LT(at + 1, file.size());
            EXPECT_EQ(file[at], 0x80);
            EXPECT_EQ(file[at + 1], length);
            at += 2 + size_t(length);
        }
    // Nothing may follow the last record: at width 2056 each line takes 2 + 255 + 2 + 2 = 261
    // bytes.
    EXPECT_EQ(at, file.size());
    OneBitImage back;
    std::string error;
    ASSERT_TRUE(decodeGemImage(file.data(), file.size(), back, error)) << error;
    EXPECT_EQ(back.width, c.width);
    EXPECT_EQ(back.height, 3);
    EXPECT_EQ(back.pixels, image.pixels);
}

INSTANTIATE_TEST_SUITE_P(Widths, GemWidthTest, ::testing::ValuesIn(widthCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kesto::test
