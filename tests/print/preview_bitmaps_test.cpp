// Streams written by hand from a bitmap, each in one command of the languages other
// programs write (interleaved 216-dpi passes, 24-pin columns, nine pins, text in the 8 x 8
// font, PCL delta rows, adaptive blocks, replacement delta rows, data commands): the
// preview is that bitmap. Then pages, what a preview cannot draw, and square pixels.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "convert/conversion.h"
#include "platform/font8x8.h"
#include "print/print_preview.h"
#include "print/print_test_support.h"
#include "print/printer_codes.h"

namespace kesto::test {
namespace {

using test::operator+;

Bytes esc(const std::string& s) { return bytes({0x1B}) + text(s); }
Bytes word(size_t n) { return bytes({int(n & 0xFF), int(n >> 8)}); }
Bytes number(size_t n) { return text(std::to_string(n)); }

// A bitmap with every kind of row: random dots, runs, blank stretches, rows like the last,
// rows that differ from the last only at their right end.
OneBitImage bitmap(int width, int height, uint32_t seed) {
    OneBitImage b(width, height);
    uint32_t s = seed;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            s = s * 1103515245u + 12345u;
            bool dot = (s >> 16) & 1;
            if (x >= width / 2 && x < width / 2 + 9) dot = y % 3 != 0;  // a run
            if (x < 5) dot = false;                                   // a blank stretch
            if (y % 4 == 1 && x >= width / 4 && x < width / 4 + std::min(300, width / 2)) dot = true;
            if (y % 5 == 4) dot = b.at(x, y - 1);                     // as the row before
            if (y % 6 == 5) dot = x < width - 12 ? b.at(x, y - 1) : !b.at(x, y - 1);
            b.at(x, y) = dot;
        }
    return b;
}

bool at(const OneBitImage& b, int x, int y) { return x < b.width && y < b.height && b.at(x, y); }

// A row's bytes, most significant bit leftmost.
Bytes rowBytes(const OneBitImage& b, int y) {
    Bytes r(size_t((b.width + 7) / 8), 0);
    for (int x = 0; x < b.width; ++x)
        if (b.at(x, y)) r[size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
    return r;
}

// Column bytes of pins p (top in bit 7 of the first byte) = rows rowOf(p), pins in all.
Bytes columns(const OneBitImage& b, int pins, const std::function<int(int)>& rowOf) {
    Bytes out;
    for (int x = 0; x < b.width; ++x)
        for (int byte = 0; byte < (pins + 7) / 8; ++byte) {
            uint8_t c = 0;
            for (int k = 0; k < 8; ++k)
                if (byte * 8 + k < pins && at(b, x, rowOf(byte * 8 + k))) c |= uint8_t(0x80 >> k);
            out.push_back(c);
        }
    return out;
}

// PCL delta row (mode 3): the changed bytes against the seed, at most 8 a command, the
// offset in the command's five bits and, from 31 on, in the bytes after it.
Bytes deltaRow(const Bytes& seed, const Bytes& row) {
    Bytes out;
    size_t at = 0;
    for (size_t i = 0; i < row.size();) {
        if (i < seed.size() && seed[i] == row[i]) {
            ++i;
            continue;
        }
        size_t n = 0;
        while (i + n < row.size() && n < 8 && !(i + n < seed.size() && seed[i + n] == row[i + n])) ++n;
        size_t offset = i - at;
        out.push_back(uint8_t((n - 1) << 5 | std::min<size_t>(offset, 31)));
        if (offset >= 31) {
            for (offset -= 31; offset >= 255; offset -= 255) out.push_back(255);
            out.push_back(uint8_t(offset));
        }
        out.insert(out.end(), row.begin() + long(i), row.begin() + long(i + n));
        i += n;
        at = i;
    }
    return out;
}

// The offset or count of a replacement delta row (mode 9) command: the rest past the
// field's greatest value in the bytes after it.
void extendedField(Bytes& out, size_t value, size_t fieldMax) {
    if (value < fieldMax) return;
    for (value -= fieldMax; value >= 255; value -= 255) out.push_back(255);
    out.push_back(uint8_t(value));
}

// Mode 9: runs of three or more alike as a repeat, the rest as literal bytes.
Bytes replacementDeltaRow(const Bytes& seed, const Bytes& row) {
    Bytes out;
    size_t at = 0;
    for (size_t i = 0; i < row.size();) {
        if (i < seed.size() && seed[i] == row[i]) {
            ++i;
            continue;
        }
        size_t run = 1;
        while (i + run < row.size() && row[i + run] == row[i]) ++run;
        const size_t offset = i - at;
        if (run >= 3) {
            out.push_back(uint8_t(0x80 | std::min<size_t>(offset, 3) << 5 | std::min<size_t>(run - 2, 31)));
            extendedField(out, offset, 3);
            extendedField(out, run - 2, 31);
            out.push_back(row[i]);
            i += run;
        } else {
            size_t n = 1;
            while (i + n < row.size() && !(i + n < seed.size() && seed[i + n] == row[i + n])) ++n;
            n = std::min<size_t>(n, 20);
            out.push_back(uint8_t(std::min<size_t>(offset, 15) << 3 | std::min<size_t>(n - 1, 7)));
            extendedField(out, offset, 15);
            extendedField(out, n - 1, 7);
            out.insert(out.end(), row.begin() + long(i), row.begin() + long(i + n));
            i += n;
        }
        at = i;
    }
    return out;
}

// TIFF packbits (mode 2), literal runs only.
Bytes packbits(const Bytes& row) {
    Bytes out;
    for (size_t i = 0; i < row.size(); i += 128) {
        const size_t n = std::min<size_t>(128, row.size() - i);
        out.push_back(uint8_t(n - 1));
        out.insert(out.end(), row.begin() + long(i), row.begin() + long(i + n));
    }
    return out;
}

// The run lengths of the newer Epsons' raster: a repeat for three or more alike (counter
// 257 - n), else literal bytes (counter n - 1), at most 128 either way.
Bytes epsonRunLengths(const Bytes& data) {
    Bytes out;
    for (size_t i = 0; i < data.size();) {
        size_t run = 1;
        while (i + run < data.size() && run < 128 && data[i + run] == data[i]) ++run;
        if (run >= 3) {
            out = out + bytes({int(257 - run), data[i]});
            i += run;
            continue;
        }
        size_t n = 1;
        while (i + n < data.size() && n < 128 &&
               !(i + n + 2 < data.size() && data[i + n] == data[i + n + 1] && data[i + n] == data[i + n + 2]))
            ++n;
        out.push_back(uint8_t(n - 1));
        out.insert(out.end(), data.begin() + long(i), data.begin() + long(i + n));
        i += n;
    }
    return out;
}

struct FromBitmap {
    const char* name;
    int type;
    OneBitImage picture;
    std::function<Bytes(const OneBitImage&)> write;
};

std::vector<FromBitmap> fromBitmaps() {
    std::vector<FromBitmap> v;
    // Nine-pin printer at 216 rows an inch: three passes a 216th apart (ESC J 1), pin p of
    // pass j on row 3p + j.
    v.push_back({"Epson216Interleaved", epsonFx, bitmap(40, 24, 1), [](const OneBitImage& b) {
                     Bytes s = esc("@");
                     for (int j = 0; j < 3; ++j) {
                         s = s + esc("*") + bytes({1}) + word(size_t(b.width)) +
                             columns(b, 8, [j](int p) { return 3 * p + j; }) + bytes({0x0D});
                         if (j < 2) s = s + esc("J") + bytes({1});
                     }
                     return s;
                 }});
    // 24 pins at 180 dots an inch, three bytes a column; two lines 24/180 inch apart.
    v.push_back({"Epson24PinColumns", genericEpson, bitmap(30, 48, 2), [](const OneBitImage& b) {
                     Bytes s = esc("@") + esc("3") + bytes({24});
                     for (int line = 0; line < 2; ++line)
                         s = s + esc("*") + bytes({39}) + word(size_t(b.width)) +
                             columns(b, 24, [line](int p) { return 24 * line + p; }) + bytes({0x0D, 0x0A});
                     return s;
                 }});
    // 24 pins, 360 rows an inch: two passes 1/360 inch apart (ESC + 1, a line feed).
    v.push_back({"Epson24Pin360Interleaved", genericEpson, bitmap(24, 48, 3), [](const OneBitImage& b) {
                     Bytes s = esc("@") + esc("+") + bytes({1});
                     for (int j = 0; j < 2; ++j)
                         s = s + esc("*") + bytes({40}) + word(size_t(b.width)) +
                             columns(b, 24, [j](int p) { return 2 * p + j; }) + bytes({0x0D, 0x0A});
                     return s;
                 }});
    // Nine pins, two bytes a column: the second holds the ninth pin in its top bit.
    v.push_back({"EpsonNinePins", epsonFx, bitmap(20, 9, 4), [](const OneBitImage& b) {
                     Bytes c = columns(b, 16, [](int p) { return p; });
                     for (size_t k = 1; k < c.size(); k += 2) c[k] |= 0x3F;  // not pins
                     return esc("^") + bytes({0}) + word(size_t(b.width)) + c;
                 }});
    // The newer Epsons' raster at 360 dots an inch both ways, run lengths: two bands of 24
    // dot rows, the second after a move of 24/360 inch down in the unit ESC ( U set.
    v.push_back({"EpsonRasterRunLengths", genericEpson, bitmap(100, 48, 9), [](const OneBitImage& b) {
                     Bytes s = esc("@") + esc("(G") + word(1) + bytes({1}) + esc("(U") + word(1) + bytes({10});
                     for (int band = 0; band < 2; ++band) {
                         Bytes raster;
                         for (int y = 24 * band; y < 24 * band + 24; ++y) raster = raster + rowBytes(b, y);
                         s = s + esc(".") + bytes({1, 10, 10, 24}) + word(size_t(b.width)) +
                             epsonRunLengths(raster) + bytes({0x0D});
                         if (band == 0) s = s + esc("(v") + word(2) + word(24);
                     }
                     return s;
                 }});
    // Text: the 8 x 8 font at ten characters an inch, a cell of eight columns; IBM's
    // upper half of the chart too.
    {
        const std::string chars = "Kesto \xDB\x03";
        OneBitImage t(int(chars.size()) * 8, 8);
        for (size_t i = 0; i < chars.size(); ++i)
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    t.at(int(i) * 8 + x, y) = (font8x8[uint8_t(chars[i])][y] >> (7 - x)) & 1;
        v.push_back({"IbmTextInTheFont", ibmGraphic, t, [chars](const OneBitImage&) {
                         return esc("@") + text(chars.substr(0, 7)) + esc("\\") + word(1) + text("\x03");
                     }});
    }
    // PCL delta rows against the seed row, offsets past 31 and the repeat of a row.
    v.push_back({"PclDeltaRow", laserJet, bitmap(640, 12, 5), [](const OneBitImage& b) {
                     Bytes s = esc("E") + esc("*t300R") + esc("*r1A") + esc("*b3M");
                     Bytes seed;
                     for (int y = 0; y < b.height; ++y) {
                         const Bytes row = rowBytes(b, y);
                         const Bytes d = deltaRow(seed, row);
                         s = s + esc("*b") + number(d.size()) + text("W") + d;
                         seed = row;
                     }
                     return s + esc("*rB");
                 }});
    // Mode 9: runs and literal replacements, extended offsets and counts.
    v.push_back({"PclReplacementDeltaRow", laserJet, bitmap(960, 10, 6), [](const OneBitImage& b) {
                     Bytes s = esc("*t150R") + esc("*r0A") + esc("*b9M");
                     Bytes seed;
                     for (int y = 0; y < b.height; ++y) {
                         const Bytes row = rowBytes(b, y);
                         const Bytes d = replacementDeltaRow(seed, row);
                         s = s + esc("*b") + number(d.size()) + text("W") + d;
                         seed = row;
                     }
                     return s + esc("*rB");
                 }});
    // Mode 5: one block of rows, each with its own mode (0, 2, 3), empty rows and
    // duplicated rows; the raster width given. The picture has those rows.
    OneBitImage adaptive = bitmap(200, 14, 7);
    for (int y = 0; y < adaptive.height; ++y)
        for (int x = 0; x < adaptive.width; ++x)
            if (y % 7 == 3) adaptive.at(x, y) = 0;
            else if (y % 5 == 4) adaptive.at(x, y) = adaptive.at(x, y - 1);
    v.push_back({"PclAdaptiveBlock", laserJet, adaptive, [](const OneBitImage& b) {
                     Bytes block, seed;
                     auto header = [&](int mode, size_t n) { block = block + bytes({mode, int(n >> 8), int(n & 0xFF)}); };
                     for (int y = 0; y < b.height;) {
                         const Bytes row = rowBytes(b, y);
                         if (y % 7 == 3) {  // blank rows, seed cleared
                             header(4, 1);
                             seed.clear();
                             ++y;
                             continue;
                         }
                         if (y % 5 == 4) {  // as the row before
                             header(5, 1);
                             ++y;
                             continue;
                         }
                         Bytes data = y % 3 == 0 ? row : y % 3 == 1 ? packbits(row) : deltaRow(seed, row);
                         header(y % 3 == 0 ? 0 : y % 3 == 1 ? 2 : 3, data.size());
                         block = block + data;
                         seed = row;
                         ++y;
                     }
                     return esc("*t300R") + esc("*r200S") + esc("*r0A") + esc("*b5M") + esc("*b") +
                            number(block.size()) + text("W") + block + esc("*rB");
                 }});
    // Commands carrying data, whatever their bytes look like, are passed over by their
    // length: font headers and characters, transparent data, patterns, colour set-up.
    v.push_back({"PclDataCommandsPassedOver", laserJet, bitmap(64, 2, 8), [](const OneBitImage& b) {
                     const Bytes fake = esc("*b2W") + bytes({0xFF, 0xFF});
                     Bytes s = esc("E") + esc("*t300R");
                     for (const char* c : {")s", "(s", "&p", "*c", "*v", "&k", "*l", "&n", "*m", "*g"}) {
                         const std::string letter = std::string(c) == "&p" ? "X" : "W";
                         s = s + esc(c) + number(fake.size()) + text(letter) + fake;
                     }
                     s = s + esc("(s1p12v0s0b4099") + text("T") + esc("&k2G") + esc("*r0A");
                     for (int y = 0; y < b.height; ++y) {
                         const Bytes row = rowBytes(b, y);
                         s = s + esc("*b") + number(row.size()) + text("W") + row;
                     }
                     return s;
                 }});
    return v;
}

class StreamFromBitmap : public ::testing::TestWithParam<FromBitmap> {};

TEST_P(StreamFromBitmap, PreviewIsTheBitmap) {
    const FromBitmap& c = GetParam();
    const Bytes stream = c.write(c.picture);
    PrintPreview preview;
    std::string error;
    ASSERT_TRUE(previewPrinterPages(c.type, 0, stream.data(), stream.size(), preview, error)) << error;
    ASSERT_EQ(preview.pages.size(), 1u);
    EXPECT_EQ(preview.undrawn, 0) << preview.firstUndrawn;
    const OneBitImage& page = preview.pages[0];
    ASSERT_EQ(page.width, c.picture.width);
    // The page may run on below the bitmap (the head covers its line), blank there.
    ASSERT_GE(page.height, c.picture.height);
    int wrong = 0;
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x)
            if (page.at(x, y) != (at(c.picture, x, y) ? 1 : 0) && ++wrong < 5)
                ADD_FAILURE() << "dot " << x << ", " << y;
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, StreamFromBitmap, ::testing::ValuesIn(fromBitmaps()),
                         [](const auto& info) { return std::string(info.param.name); });

// Form feeds and page ejects: one image a page, none for a page with nothing on it.
TEST(PreviewPages, OneImageAPage) {
    const Bytes dot = esc("K") + word(1) + bytes({0x80});
    const Bytes row = esc("*b1W") + bytes({0x80});
    struct {
        const char* name;
        int type;
        Bytes stream;
        size_t pages;
    } cases[] = {
        {"Epson form feeds", epsonFx, bytes({0x0C}) + dot + bytes({0x0C, 0x0C}) + dot + dot + bytes({0x0C}), 2},
        {"IBM one page", ibmGraphic, dot + bytes({0x0D, 0x0A}) + dot, 1},
        // Text past the right margin wraps: 81 characters at ten an inch are two lines.
        {"Epson text wraps", epsonFx, text(std::string(81, 'M')), 1},
        {"PCL form feed and page eject", laserJet,
         esc("E") + row + bytes({0x0C}) + row + esc("&l0H") + row + esc("E"), 3},
        {"C.Itoh", cItoh, esc("S0001") + bytes({1, 0x0C}) + esc("S0001") + bytes({1}), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrintPreview preview;
        std::string error;
        ASSERT_TRUE(previewPrinterPages(c.type, 0, c.stream.data(), c.stream.size(), preview, error)) << error;
        ASSERT_EQ(preview.pages.size(), c.pages);
        for (const OneBitImage& p : preview.pages) EXPECT_EQ(p.at(0, 0) || p.at(1, 0), true);
    }
    PrintPreview wrapped;
    std::string error;
    const Bytes line = text(std::string(81, 'M'));
    ASSERT_TRUE(previewPrinterPages(epsonFx, 0, line.data(), line.size(), wrapped, error));
    EXPECT_EQ(wrapped.pages[0].width, 80 * 8);
    EXPECT_EQ(wrapped.pages[0].height, 12 + 8);  // a line of 1/6 inch, then the glyph
    EXPECT_EQ(pageFileName("out.png", 1), "out.png");
    EXPECT_EQ(pageFileName("out.png", 2), "out-2.png");
    EXPECT_EQ(pageFileName("a.b/out", 12), "a.b/out-12");
}

// What a preview cannot draw: how many commands, the first named; the rest is drawn.
TEST(PreviewPages, CommandsNotDrawnAreCountedAndTheFirstNamed) {
    const Bytes dot = esc("K") + word(1) + bytes({0x80});
    struct {
        const char* name;
        int type;
        Bytes stream;
        int undrawn;
        const char* first;
    } cases[] = {
        {"everything drawn", epsonFx, esc("@") + esc("E") + text("x") + dot, 0, ""},
        {"data for another language, a raster in a mode of its own", epsonFx,
         dot + esc("(^") + word(1) + bytes({1}) + esc(".") + bytes({2, 10, 10, 1}) + word(8) + bytes({0xFF}), 2,
         "ESC ( ^"},
        {"unknown ESC * mode", genericEpson, esc("*") + bytes({9}) + word(1) + bytes({0x80}) + esc("y"), 2,
         "ESC * 9"},
        {"PCL compression 7 and a plane", laserJet,
         esc("*b7M") + esc("*b1W") + bytes({1}) + esc("*b0M") + esc("*b1V") + bytes({1}) + esc("*b1W") + bytes({0x80}),
         2, "ESC *b7M"},
        {"PCL text, not PJL", laserJet,
         esc("%-12345X") + text("@PJL ENTER LANGUAGE=PCL\r\n") + esc("E") + text("Hi") + esc("*b1W") + bytes({0x80}), 2,
         "text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrintPreview preview;
        std::string error;
        ASSERT_TRUE(previewPrinterPages(c.type, 0, c.stream.data(), c.stream.size(), preview, error)) << error;
        EXPECT_EQ(preview.undrawn, c.undrawn);
        EXPECT_EQ(preview.firstUndrawn, c.first);
    }
}

// --paper: square pixels at the finer density; a GEM image by its own pixel size.
TEST(PreviewPages, SquarePixelsAtTheFinestDensity) {
    struct {
        const char* name;
        int type;
        Bytes stream;
        int width, height;        // one pixel a dot position
        int paperWidth, paperHeight;
    } cases[] = {
        // 60 dots an inch across, 72 down: five columns are six 72nds.
        {"Epson 60 x 72", epsonFx, esc("K") + word(5) + Bytes(5, 0xFF), 5, 8, 6, 8},
        // 240 across, 72 down: rows ten times... 240/72 = 3 1/3.
        {"Epson 240 x 72", epsonFx, esc("Z") + word(3) + Bytes(3, 0x80), 3, 8, 3, 27},
        // Pixels 53 by 106 micrometres: twice as high as wide.
        {"GEM", gemImage,
         bytes({0, 1, 0, 8, 0, 1, 0, 2, 0, 53, 0, 106, 0, 8, 0, 2, 0x80, 1, 0xFF, 0x80, 1, 0x81}), 8, 2, 8, 4},
        // PCL: the same both ways.
        {"PCL", laserJet, esc("*t100R") + esc("*b1W") + bytes({0xF0}), 8, 1, 8, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrintPreview preview;
        std::string error;
        ASSERT_TRUE(previewPrinterPages(c.type, 0, c.stream.data(), c.stream.size(), preview, error)) << error;
        const OneBitImage& page = preview.pages[0];
        EXPECT_EQ(page.width, c.width);
        EXPECT_EQ(page.height, c.height);
        const OneBitImage square = withSquarePixels(page, preview.dotsPerInchX, preview.dotsPerInchY);
        EXPECT_EQ(square.width, c.paperWidth);
        EXPECT_EQ(square.height, c.paperHeight);
        EXPECT_EQ(square.at(0, 0), page.at(0, 0));
        EXPECT_EQ(square.at(square.width - 1, square.height - 1), page.at(page.width - 1, page.height - 1));
    }
}

}  // namespace
}  // namespace kesto::test
