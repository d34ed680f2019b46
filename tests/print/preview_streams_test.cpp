// Streams written by hand the way other programs write them, with the dots their byte
// layouts put on paper; and damaged streams, which give what they hold or a clear error.
#include <gtest/gtest.h>

#include <memory>

#include "print/print_preview.h"
#include "print/print_test_support.h"
#include "print/printer_codes.h"

namespace kesto::test {
namespace {

using test::operator+;

struct Dot {
    int x, y;
};

struct HandWritten {
    const char* name;
    int type, resolution;
    Bytes stream;
    int width, height;
    std::vector<Dot> dots;  // every other dot is blank
};

Bytes esc(const std::string& s) { return bytes({0x1B}) + text(s); }
Bytes gemHeader(int headerWords, int patternBytes, int width, int lines) {
    Bytes h = bytes({0, 1, 0, headerWords, 0, 1, 0, patternBytes, 0, 0x55, 0, 0xAA, width >> 8,
                     width & 0xFF, lines >> 8, lines & 0xFF});
    return h + Bytes(size_t(2 * headerWords - 16), 0);
}
std::vector<Dot> column(int x, int from, int to) {
    std::vector<Dot> v;
    for (int y = from; y <= to; ++y) v.push_back({x, y});
    return v;
}
std::vector<Dot> operator+(std::vector<Dot> a, const std::vector<Dot>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// The set bits of row y's bytes, most significant bit leftmost.
std::vector<Dot> rowBits(int y, const Bytes& row) {
    std::vector<Dot> v;
    for (size_t x = 0; x < row.size() * 8; ++x)
        if (row[x / 8] & (0x80 >> (x % 8))) v.push_back({int(x), y});
    return v;
}

const Bytes cr = bytes({0x0D}), lf = bytes({0x0A}), crlf = cr + lf;

const HandWritten handWritten[] = {
    // ESC 3 24: 24/216 inch, eight dot rows a line; ESC * 0 and 1 are eight-pin modes at
    // 60 and 120 dots an inch: the columns are 120ths of an inch, a 60th two of them.
    {"EpsonStarWithEsc3Spacing", epsonFx, 0,
     esc("@") + esc("3") + bytes({24}) + esc("*") + bytes({0, 3, 0, 0x80, 0x01, 0xFF}) + crlf +
         esc("*") + bytes({1, 2, 0, 0x40, 0x00}) + crlf,
     6, 16, std::vector<Dot>{{0, 0}, {1, 0}, {2, 7}, {3, 7}} + column(4, 0, 7) + column(5, 0, 7) + std::vector<Dot>{{0, 9}}},
    // ESC 3 12 is four rows: the second band's bottom pin lands on row 4 + 7.
    {"EpsonEsc3HalfLinesOverlap", genericEpson, 0,
     esc("3") + bytes({12}) + esc("K") + bytes({1, 0, 0xFF}) + crlf + esc("K") + bytes({1, 0, 0x01}),
     1, 12, column(0, 0, 7) + std::vector<Dot>{{0, 11}}},
    // ESC 3 8 is 8/216 inch: the rows are 216ths of an inch, the pins three of them apart,
    // the lines on rows 0, 8, 16 and 24; the last line covers its eight rows.
    {"EpsonEsc3KeptExact", epsonFx, 0,
     esc("3") + bytes({8}) + repeat(esc("K") + bytes({1, 0, 0x81}) + lf, 3) + esc("K") + bytes({1, 0, 0x80}),
     1, 38, {{0, 0}, {0, 21}, {0, 8}, {0, 29}, {0, 16}, {0, 37}, {0, 24}}},
    // A resolution chosen stands for the line spacing its set-up sends; without one a
    // line is the printer's own 1/6 inch.
    {"EpsonResolution1Spacing", epsonFx, 1, repeat(esc("K") + bytes({1, 0, 0x80}) + crlf, 2), 1, 16,
     {{0, 0}, {0, 8}}},
    {"EpsonResolution4Spacing", epsonFx, 4, repeat(esc("K") + bytes({1, 0, 0x80}) + crlf, 2), 1, 8,
     {{0, 0}, {0, 4}}},
    {"EpsonPowerOnSpacing", epsonFx, 0, repeat(esc("K") + bytes({1, 0, 0x80}) + crlf, 2), 1, 20,
     {{0, 0}, {0, 12}}},
    // The IBM printer keeps ESC A until ESC 2; till then a line is 1/6 inch (12 rows).
    {"IbmEscAWaitsForEsc2", ibmGraphic, 0,
     esc("A") + bytes({8}) + esc("K") + bytes({1, 0, 0x80}) + crlf + esc("2") + esc("K") +
         bytes({1, 0, 0x80}) + crlf + esc("K") + bytes({1, 0, 0x80}),
     1, 28, {{0, 0}, {0, 12}, {0, 20}}},
    // The Epson takes ESC A at once; its ESC 2 is 1/6 inch.
    {"EpsonEscATakesEffectAtOnce", epsonFx, 0,
     esc("A") + bytes({8}) + esc("K") + bytes({1, 0, 0x80}) + crlf + esc("2") + esc("K") +
         bytes({1, 0, 0x80}) + crlf + esc("K") + bytes({1, 0, 0x80}),
     1, 28, {{0, 0}, {0, 8}, {0, 20}}},
    // ESC J 24 feeds eight rows and leaves the head where it is; CR returns it.
    {"EpsonEscJFeedsWithoutReturn", epsonFx, 0,
     esc("K") + bytes({1, 0, 0x80}) + esc("J") + bytes({24}) + esc("K") + bytes({1, 0, 0x80}) + cr +
         esc("K") + bytes({1, 0, 0x80}),
     2, 16, {{0, 0}, {1, 8}, {0, 8}}},
    // Commands with arguments, NUL-ended lists and length-prefixed data are passed over,
    // whatever their bytes look like.
    {"EpsonOtherCommandsKeepStep", epsonFx, 0,
     esc("!") + bytes({1}) + esc("(U") + bytes({1, 0, 0x0A}) + esc("D") +
         bytes({8, 16, 0}) + esc("x") + bytes({1}) + esc("@") + esc("A") + bytes({8}) + esc("K") +
         bytes({2, 0, 0x1B, 0x4B}) + crlf + esc("*") + bytes({5, 1, 0, 0xFF}),
     2, 16,
     std::vector<Dot>{{0, 3}, {0, 4}, {0, 6}, {0, 7}, {1, 1}, {1, 4}, {1, 6}, {1, 7}} + column(0, 8, 15)},
    // The Okidata's lead-in ESC # A ESC % 8 n sets n/288 inch a line: 10h is four rows.
    {"OkidataLeadInSetsTheSpacing", okidata, 0,
     esc("#A") + esc("%8") + bytes({0x10}) + esc("Z") + bytes({1, 0, 0x80}) + crlf + esc("#A") +
         esc("%8") + bytes({0x10}) + esc("Z") + bytes({1, 0, 0xC0}),
     1, 8, {{0, 0}, {0, 4}, {0, 5}}},
    // C.Itoh: the top pin in bit 0, ESC T16 a line of 16/144 inch; a lone CR feeds a line,
    // CR LF one line, not two.
    {"CItohCarriageReturnFeeds", cItoh, 0,
     esc(">") + esc("T16") + esc("S0002") + bytes({0x01, 0x80}) + cr + esc("S0001") + bytes({0x03}) +
         crlf + esc("S0001") + bytes({0x02}),
     2, 24, {{0, 0}, {1, 7}, {0, 8}, {0, 9}, {0, 17}}},
    {"CItohRepeatedColumn", cItoh, 0, esc("T16") + esc("V0003") + bytes({0x81}), 3, 8,
     {{0, 0}, {1, 0}, {2, 0}, {0, 7}, {1, 7}, {2, 7}}},
    // MicroPrism: 03h 03h is a column of 03h, 03h 0Eh a line of seven rows, an unknown
    // 03h command is passed over, 03h 02h ends graphics.
    {"MicroPrismEscapes", microPrism, 0,
     bytes({0x03, 0x03, 0x03, 0x80, 0x03, 0x07, 0x03, 0x0E, 0x01, 0x03, 0x02}), 2, 14,
     {{0, 0}, {0, 1}, {1, 7}, {0, 7}}},
    // DMP-400: bytes with bit 7 are columns only in graphics mode (after 12h).
    {"Dmp400GraphicsMode", dmp400, 0,
     bytes({0xC1, 0x1B, 0x13, 0x12, 0x81, 0xC0, 0x0D, 0x0A, 0x82, 0x1E, 0x0D, 0x0A, 0x81}), 2, 14,
     {{0, 0}, {1, 6}, {0, 8}}},
    // PCL: resets, page and font commands, TIFF packbits (FEh: three of AAh; 80h: nothing;
    // 00h: one literal), a mode 0 row, run-length pairs given in one combined command, a
    // blank row, and a second raster at the cursor 16/300 inch from the left.
    {"PclPackbitsRunLengthAndResets", laserJet, 0,
     esc("E") + esc("&l0O") + esc("(s0p10h12v0T") + esc("*t300R") + esc("*r0A") + esc("*b2M") +
         esc("*b5W") + bytes({0xFE, 0xAA, 0x80, 0x00, 0xF0}) + esc("*b0M") + esc("*b1W") +
         bytes({0x80}) + esc("*b1m2W") + bytes({0x01, 0x0F}) + esc("*b1Y") + esc("*rB") +
         esc("*p16X") + esc("*r1A") + esc("*b0m1W") + bytes({0xFF}) + esc("*rC") + esc("E"),
     32, 5,
     rowBits(0, bytes({0xAA, 0xAA, 0xAA, 0xF0})) + rowBits(1, bytes({0x80})) +
         rowBits(2, bytes({0x0F, 0x0F})) + rowBits(4, bytes({0x00, 0x00, 0xFF}))},
    // A raster at 150 dots an inch after one at 300 draws each of its dots as 2 x 2, its
    // eight dots sixteen columns wide.
    {"PclSecondResolutionScaled", laserJet, 0,
     esc("*t300R") + esc("*r1A") + esc("*b1W") + bytes({0x01}) + esc("*rB") + esc("*t150R") +
         esc("*r0A") + esc("*b1W") + bytes({0x40}) + esc("*rB"),
     16, 3, {{7, 0}, {2, 1}, {3, 1}, {2, 2}, {3, 2}}},
    // A raster finer than the page's starting between two page dots: each of its dots
    // on the page dot it falls in.
    {"PclFinerRasterOffTheDotGrid", laserJet, 0,
     esc("*t75R") + esc("*r0A") + esc("*b1W") + bytes({0x80}) + esc("*rB") + esc("*p1X") +
         esc("*t300R") + esc("*r1A") + esc("*b1W") + bytes({0xFF}),
     8, 2, {{0, 0}, {0, 1}, {1, 1}, {2, 1}}},
    // Resolution 4 stands for ESC *t300R: a raster at 75 after it is drawn 4 x 4 a dot.
    {"PclResolution4StandsFor300", laserJet, 4,
     esc("*b1W") + bytes({0x80}) + esc("*rB") + esc("*t75R") + esc("*r0A") + esc("*b1W") + bytes({0x40}),
     32, 5, std::vector<Dot>{{0, 0}} + column(4, 1, 4) + column(5, 1, 4) + column(6, 1, 4) + column(7, 1, 4)},
    // GEM: a header of nine words, a vertical replication of two, a pattern run, solid
    // runs black and white, bit strings.
    {"GemEveryRecordKind", gemImage, 0,
     gemHeader(9, 2, 24, 5) + bytes({0x00, 0x00, 0xFF, 0x02, 0x00, 0x01, 0xAA, 0x55, 0x81}) +
         bytes({0x80, 0x03, 0x01, 0x02, 0x03}) + bytes({0x03}) + bytes({0x00, 0x01, 0xF0, 0x0F, 0x01}),
     24, 5,
     rowBits(0, bytes({0xAA, 0x55, 0xFF})) + rowBits(1, bytes({0xAA, 0x55, 0xFF})) +
         rowBits(2, bytes({0x01, 0x02, 0x03})) + rowBits(4, bytes({0xF0, 0x0F, 0x00}))},
    {"GemPatternOfOneByte", gemImage, 0, gemHeader(8, 1, 16, 1) + bytes({0x00, 0x02, 0xC3}), 16, 1,
     rowBits(0, bytes({0xC3, 0xC3}))},
    {"GemWidthInsideAByte", gemImage, 0, gemHeader(8, 2, 4, 2) + bytes({0x80, 1, 0xF0, 0x80, 1, 0xA0}),
     4, 2, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {2, 1}}},
    {"GemReplicationCutAtTheLastLine", gemImage, 0,
     gemHeader(8, 2, 8, 2) + bytes({0x00, 0x00, 0xFF, 0x05, 0x80, 0x01, 0x81}), 8, 2,
     rowBits(0, bytes({0x81})) + rowBits(1, bytes({0x81}))},
};

class HandWrittenStream : public ::testing::TestWithParam<HandWritten> {};

TEST_P(HandWrittenStream, DotsAsTheBytesLayThemOut) {
    const HandWritten& c = GetParam();
    OneBitImage page;
    std::string error;
    ASSERT_TRUE(previewPrinterStream(c.type, c.resolution, c.stream.data(), c.stream.size(), page, error))
        << error;
    ASSERT_EQ(page.width, c.width);
    ASSERT_EQ(page.height, c.height);
    OneBitImage expected(c.width, c.height);
    for (const Dot& d : c.dots) expected.at(d.x, d.y) = 1;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            EXPECT_EQ(page.at(x, y), expected.at(x, y)) << "dot " << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P(OtherPrograms, HandWrittenStream, ::testing::ValuesIn(handWritten),
                         [](const auto& info) { return std::string(info.param.name); });

struct Damaged {
    const char* name;
    int type, resolution;
    Bytes stream;
    int width, height;         // what still prints; 0: nothing does
    const char* errorContains;  // the reason when nothing prints
};

Bytes many(const Bytes& b, int times) { return repeat(b, times); }

const Damaged damaged[] = {
    {"Empty", epsonFx, 0, {}, 0, 0, "nothing in the stream prints on the Epson FX"},
    {"CountCutShort", epsonFx, 0, esc("K") + bytes({5}), 0, 0, "nothing"},
    {"ColumnsCutShort", epsonFx, 0, esc("K") + bytes({10, 0, 0xFF, 0xFF, 0xFF}), 3, 8, ""},
    {"HugeCountFewColumns", epsonFx, 0, esc("*") + bytes({0, 0xFF, 0xFF, 0x01}), 1, 8, ""},
    {"ZeroColumns", genericEpson, 0, esc("K") + bytes({0, 0}) + crlf, 0, 0, "nothing"},
    {"EscAtTheEnd", epsonFx, 0, esc("K") + bytes({1, 0, 0x80, 0x1B}), 1, 8, ""},
    {"TooTall", epsonFx, 0, esc("K") + bytes({1, 0, 0x80}) + many(esc("J") + bytes({255}), 710) + esc("K") + bytes({1, 0, 0x80}), 0, 0,
     "too large"},
    {"TooManyDots", epsonFx, 0,
     esc("K") + bytes({0x20, 0x4E}) + Bytes(20000, 0) + many(esc("J") + bytes({255}), 80) + esc("K") +
         bytes({1, 0, 0x80}),
     0, 0, "too large"},
    {"PclTooWide", laserJet, 0, esc("*b1M") + esc("*b20W") + many(bytes({0xFF, 0x00}), 10), 0, 0,
     "too large"},
    {"PclRowCutShort", laserJet, 0, esc("*b80W") + bytes({1, 2, 3}), 24, 1, ""},
    {"PclCommandCutShort", laserJet, 0, esc("*b8"), 0, 0, "nothing"},
    {"PclUnknownCompression", laserJet, 0, esc("*b7M") + esc("*b2W") + bytes({0x12, 0x34}), 0, 0,
     "nothing"},
    {"PclPackbitsRepeatCutShort", laserJet, 0, esc("*b2m3W") + bytes({0x00, 0xFF, 0xFD}), 8, 1, ""},
    {"MicroPrismStartOnly", microPrism, 0, bytes({0x03}), 0, 0, "nothing"},
    {"MicroPrismNoEnd", microPrism, 0, bytes({0x03, 0x01, 0x02}), 2, 7, ""},
    {"CItohCountNotDigits", cItoh, 0, esc("S00x5") + bytes({1}), 0, 0, "nothing"},
    {"CItohCountPastTheEnd", cItoh, 0, esc("S9999") + bytes({1, 2, 3, 4}), 4, 8, ""},
    {"Dmp400OutsideGraphicsMode", dmp400, 0, bytes({0x81, 0x82, 0x0D, 0x0A}), 0, 0, "nothing"},
    {"GemShortHeader", gemImage, 0, Bytes(10, 0), 0, 0, "shorter than its header"},
    {"GemTwoPlanes", gemImage, 0, bytes({0, 1, 0, 8, 0, 2, 0, 2, 0, 0x55, 0, 0xAA, 0, 8, 0, 1, 0x81}), 0,
     0, "2 planes"},
    {"GemZeroWidth", gemImage, 0, gemHeader(8, 2, 0, 11) + many(bytes({0x80, 0}), 11), 0, 0, "empty"},
    {"GemHuge", gemImage, 0, gemHeader(8, 2, 0xFFFF, 0xFFFF) + bytes({0x81}), 0, 0, "too large"},
    {"GemHeaderOfThreeWords", gemImage, 0,
     bytes({0, 1, 0, 3, 0, 1, 0, 2, 0, 0x55, 0, 0xAA, 0, 8, 0, 1, 0x81}), 0, 0, "a header of 3 words"},
    {"GemLineCutShort", gemImage, 0, gemHeader(8, 2, 16, 2) + bytes({0x80, 0x02, 0xFF}), 16, 1, ""},
    {"GemNoLines", gemImage, 0, gemHeader(8, 2, 16, 2), 0, 0, "no scan lines"},
    {"TypeZero", 0, 0, bytes({0x81}), 0, 0, "printer type 0"},
    {"TypeTen", 10, 0, bytes({0x81}), 0, 0, "printer type 10"},
    {"ResolutionPastTheMenu", microPrism, 3, bytes({0x03, 0x01}), 0, 0,
     "resolution 3 is not one of 1 to 2 for MicroPrism"},
};

class DamagedStream : public ::testing::TestWithParam<Damaged> {};

TEST_P(DamagedStream, WhatPrintsOrAClearError) {
    const Damaged& c = GetParam();
    OneBitImage page;
    std::string error;
    // A copy of exactly the stream's size, so that a read past it is caught.
    std::unique_ptr<uint8_t[]> data(new uint8_t[c.stream.size()]);
    std::copy(c.stream.begin(), c.stream.end(), data.get());
    const bool ok = previewPrinterStream(c.type, c.resolution, c.stream.empty() ? nullptr : data.get(),
                                         c.stream.size(), page, error);
    if (c.width == 0) {
        EXPECT_FALSE(ok);
        EXPECT_NE(error.find(c.errorContains), std::string::npos) << error;
        EXPECT_EQ(page.width * page.height, 0);
    } else {
        ASSERT_TRUE(ok) << error;
        EXPECT_EQ(error, "");
        EXPECT_EQ(page.width, c.width);
        EXPECT_EQ(page.height, c.height);
        EXPECT_EQ(page.pixels.size(), size_t(c.width) * size_t(c.height));
    }
}

INSTANTIATE_TEST_SUITE_P(Damaged, DamagedStream, ::testing::ValuesIn(damaged),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kesto::test
