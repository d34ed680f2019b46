// Conversions between the program's files and images: each file made into a PNG and back
// gives its bytes again; images come in pixel for pixel or fitted; damaged inputs are refused
// with their reason and leave no output.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "convert/conversion.h"
#include "drawing/tiles.h"
#include "files/drawing_format.h"
#include "files/font_format.h"
#include "files/object_format.h"
#include "files/pattern_format.h"
#include "files/picture_format.h"
#include "platform/display_layout.h"
#include "platform/le_words.h"
#include "platform/png_codec.h"
#include "screen/images.h"
#include "screen/patterns.h"
#include "test_support.h"

namespace kesto {
namespace {

using Bytes = std::vector<uint8_t>;

// Display memory with a few things drawn in the shown rows and the tails left zero.
Bytes samplePicture() {
    // The buffer has the layout of display memory: rowOffset finds a row's start and x / 8 the
    // byte within it. Bytes that no shown row reaches stay zero, so a difference after the round
    // trip can only come from the conversion.
    Bytes d(displayBytes, 0);
    // Sets the bit with OR, so shapes that cross add to each other and the order of the loops
    // below does not matter.
    auto set = [&](int x, int y) { d[rowOffset(y) + x / 8] |= pixelMask[x & 7]; };
    for (int x = 0; x < 640; ++x) set(x, 0), set(x, 199);
    // The two side edges and a slanted line. The line's x ends at 199 * 3 = 597, so the modulo
    // does not wrap here; it only keeps x within the row.
    for (int y = 0; y < 200; ++y) set(0, y), set(639, y), set((y * 3) % 640, y);
    // A chequerboard of 4 x 4 pixel squares: bit 2 of x differs from bit 2 of y in every other
    // square. It gives the compressed layout something other than long runs.
    for (int y = 50; y < 90; ++y)
        for (int x = 100; x < 300; ++x)
            if ((x ^ y) & 4) set(x, y);
    return d;
}

// A drawing with some tiles present: two drawn on, one present but blank (as the shown
// window's tiles always are), the others absent.
Bytes sampleDrawing(bool compressed) {
    // Tiles are numbered from 1, hence one element more than there are tiles. The slots hold plain
    // pointers into these blocks, so the blocks must live, and the outer vector must not grow,
    // until encodeDrawing has returned.
    std::vector<Bytes> blocks(tileCount + 1);
    TileSlots slots = {};
    for (int t : {1, 2, 6, 28}) {
        blocks[t].assign(tileBytes, 0);
        // Tile 6 is present but stays zero, so the round trip shows that a blank tile is still
        // there afterwards. Tiles 1, 2 and 28 get 0xF0 in every seventh byte. Tiles 1 and 2 also
        // get 0x81 where i % 13 equals the tile number, which tells them apart; 28 is not a
        // possible remainder, so that tile has only the 0xF0 bytes.
        if (t != 6)
            for (int i = 0; i < int(tileDataBytes); ++i)
                blocks[t][blockHeaderBytes + i] = uint8_t(i % 7 == 0 ? 0xF0 : i % 13 == t ? 0x81 : 0);
        // An absent tile keeps the null pointer that the empty initialiser gave its slot.
        slots[t] = blocks[t].data();
    }
    return encodeDrawing(slots, compressed);
}

// An object grabbed from (10, 20) to (25, 30): 11 rows of 3 bytes, pixels only in its
// columns (stored pixels 2 to 17).
Bytes sampleObject(int left, int rowA, int right, int rowB, bool wholeRecords) {
    // Bytes per row count every byte the columns touch: for 10 to 25 that is 3 - 1 + 1 = 3. The
    // rows may be given bottom first, hence the absolute value: 40 to 1 is 40 rows.
    const int n = right / 8 - left / 8 + 1, rows = std::abs(rowB - rowA) + 1;
    Bytes block(10 + size_t(n) * size_t(rows), 0);
    // The header is five words: left, first row, right, last row, and the block's size including
    // these ten bytes. The rows go in as given, not sorted, so an object grabbed upwards must come
    // back with its rows still reversed.
    putWord(&block[0], uint16_t(left));
    putWord(&block[2], uint16_t(rowA));
    putWord(&block[4], uint16_t(right));
    putWord(&block[6], uint16_t(rowB));
    putWord(&block[8], uint16_t(block.size()));
    // Rows are stored from a byte boundary, so the region begins left % 8 pixels into them: 2 for
    // left = 10, with a width of 16. The stored pixels on either side stay zero, since an image of
    // the region has no place for them.
    const int start = left % 8, width = right - left + 1;
    for (int r = 0; r < rows; ++r)
        for (int x = 0; x < width; ++x)
            if ((x + r) % 3 == 0 || r == 0 || x == width - 1)
                block[10 + size_t(r) * n + (start + x) / 8] |= pixelMask[(start + x) & 7];
    // Rounds up to whole 128-byte records. The case from (100, 0) to (400, 60) has 61 rows of 39
    // bytes, 2389 with the header, and so becomes 2432, which is also what its size word then
    // says.
    if (wholeRecords) {  // as the program saves an object it has loaded: the size is the block's
        block.resize((block.size() + 127) / 128 * 128, 0);
        putWord(&block[8], uint16_t(block.size()));
    }
    return encodeObject(block.data());
}

// A file whose size word counts fewer rows than its header describes, with the other rows
// there all the same: a loaded block is as long as its file, so Drop shows them.
Bytes objectPastItsSizeWord() {
    Bytes file = sampleObject(0, 0, 15, 3, false);  // 4 rows of 2 bytes
    // The size word now says 14 bytes, the header and two rows, while the block holds 18. The
    // round trip must keep both the understated size and the two rows beyond it.
    putWord(&file[8], 10 + 2 * 2);
    return file;
}

Bytes sampleFont(int width, int height, uint8_t first, uint8_t last) {
    FontRecord f;
    f.glyphWidth = int16_t(width);
    f.glyphHeight = int16_t(height);
    f.firstChar = first;
    f.lastChar = last;
    // The advances run from the glyph width to four more, so they cannot be recovered from the
    // width alone and have to travel with the image in some other way.
    for (size_t i = 0; i < f.spacing.size(); ++i) f.spacing[i] = uint8_t(width + i % 5);
    const int rowBytes = fontRowBytes(f);
    for (int c = first; c <= last; ++c) {
        uint8_t* g = glyphOf(f, uint8_t(c));
        // The character code is part of the condition, so neighbouring glyphs differ and one put
        // in the wrong cell would show. The diagonal gives even the 1 x 1 glyph a set pixel.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if ((x * y + c) % 4 == 0 || x == y) g[y * rowBytes + x / 8] |= pixelMask[x & 7];
    }
    FontImage image = encodeFontRecord(f);
    // The encoded image is cut to the number of records this font's file takes, because the round
    // trip compares whole files, length included.
    return Bytes(image.begin(), image.begin() + ptrdiff_t(fontFileRecords(f) * fontFileRecordBytes));
}

Bytes samplePatterns() {
    uint8_t table[patternCount][8];
    // A freshly made PatternState supplies the starting patterns, so changes that other tests make
    // to the shared patterns do not reach this sample.
    std::memcpy(table, PatternState{}.patternTable, sizeof table);
    table[3][2] = 0x5A;  // an edited one
    auto bytes = encodePatterns(table);
    return Bytes(bytes.begin(), bytes.end());
}

// An eight-bit grey PNG, as a scanner or a photo program writes one.
Bytes greyPng(const GreyImage& g) {
    png_image image;
    // libpng's simplified interface requires the structure to be zeroed and its version set before
    // any call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(g.width);
    image.height = png_uint_32(g.height);
    image.format = PNG_FORMAT_GRAY;
    png_alloc_size_t size = 0;
    // With a null buffer this call only works out the size needed. The second call writes the data
    // and sets size to the bytes really used, which is why the vector is resized once more. The
    // row stride of 0 means rows packed without gaps.
    png_image_write_to_memory(&image, nullptr, &size, 0, g.grey.data(), 0, nullptr);
    Bytes png(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, png.data(), &size, 0, g.grey.data(), 0, nullptr));
    png.resize(size);
    png_image_free(&image);
    return png;
}

// One file to take to PNG and back. The compressed flag must agree with how the file was encoded,
// because the way back writes that layout and the result is compared byte for byte.
struct RoundTrip {
    const char* name;
    FileFormat format;
    Bytes file;
    bool compressed = false;
    int aspect = 2;
    int color = 15;
};

// Helpers shared by the conversion tests. Their checks are not fatal: after a failure the test
// goes on with whatever was produced, so a caller that indexes into a result should assert its
// size first.
class ConversionTest : public test::ProgramTest {
protected:
    Bytes convert(FileFormat from, const Bytes& in, FileFormat to, const ConvertOptions& o = {}) {
        Bytes out;
        std::string reason;
        EXPECT_TRUE(convertBytes(from, in, to, o, out, reason)) << reason;
        return out;
    }
    // The grey levels of a PNG.
    GreyImage grey(const Bytes& png) {
        GreyImage g;
        std::string error;
        EXPECT_TRUE(decodePngGrey(png.data(), png.size(), g.width, g.height, g.grey, error)) << error;
        return g;
    }
    // Index 0 is black and 1 is white, so a pixel set in the image is also the brighter one and
    // comes in as set.
    Bytes pngOf(const OneBitImage& im) {
        const uint32_t palette[2] = {0x000000, 0xFFFFFF};
        Bytes png;
        std::string error;
        EXPECT_TRUE(encodeOneBitPng(im.width, im.height, im.pixels.data(), palette, png, error));
        return png;
    }
};

class FileImageRoundTrip : public ConversionTest, public ::testing::WithParamInterface<RoundTrip> {};

// Converts the file with the case's options, checks the kind of PNG, then converts back and
// compares with the original bytes. Aspect and colour are not given again on the way back.
TEST_P(FileImageRoundTrip, ToPngAndBackGivesTheSameBytes) {
    const RoundTrip& c = GetParam();
    ConvertOptions o;
    o.aspect = c.aspect;
    o.color = c.color;
    o.compressed = c.compressed;
    const Bytes png = convert(c.format, c.file, FileFormat::png, o);
    // Guards the two reads below. After the 8-byte signature come the chunk's length and type and
    // the image's width and height, four bytes each, so byte 24 is the bit depth and byte 25 the
    // colour type.
    ASSERT_GT(png.size(), 26u);
    EXPECT_EQ(png[24], 1) << "one bit a pixel";
    EXPECT_EQ(png[25], 3) << "a palette";
    // Back with no options but the layout: the image and its note say the rest.
    ConvertOptions back;
    back.compressed = c.compressed;
    EXPECT_EQ(convert(FileFormat::png, png, c.format, back), c.file);
}

// Values after the file are, in order, compressed, aspect and colour. The names become test names,
// so each must be unique and made of letters and digits. The font cases run from a 1 x 1 glyph to
// 56 x 32, and the object cases include reversed rows and an understated size word.
INSTANTIATE_TEST_SUITE_P(
    EveryFormat, FileImageRoundTrip,
    ::testing::Values(RoundTrip{"PictureNormal", FileFormat::picture, encodePictureNormal(samplePicture().data())},
                      RoundTrip{"PictureCompressed", FileFormat::picture,
                                encodePictureCompressed(samplePicture().data()), true},
                      RoundTrip{"PictureOneRowPerRow", FileFormat::picture,
                                encodePictureNormal(samplePicture().data()), false, 1},
                      RoundTrip{"PictureInColour", FileFormat::picture,
                                encodePictureNormal(samplePicture().data()), false, 2, 1},
                      RoundTrip{"DrawingNormal", FileFormat::drawing, sampleDrawing(false)},
                      RoundTrip{"DrawingCompressed", FileFormat::drawing, sampleDrawing(true), true},
                      RoundTrip{"DrawingOneRowPerRow", FileFormat::drawing, sampleDrawing(false), false, 1},
                      RoundTrip{"ObjectAsGrabbed", FileFormat::object, sampleObject(10, 20, 25, 30, false)},
                      RoundTrip{"ObjectGrabbedUpwards", FileFormat::object, sampleObject(3, 40, 3, 1, false)},
                      RoundTrip{"ObjectPastItsSizeWord", FileFormat::object, objectPastItsSizeWord()},
                      RoundTrip{"ObjectAsReSaved", FileFormat::object, sampleObject(100, 0, 400, 60, true), false, 1},
                      RoundTrip{"FontNarrow", FileFormat::font, sampleFont(9, 12, '0', '9')},
                      RoundTrip{"FontLargest", FileFormat::font, sampleFont(56, 32, 32, 126)},
                      RoundTrip{"FontOneCharacter", FileFormat::font, sampleFont(1, 1, 'A', 'A'), false, 1},
                      RoundTrip{"Patterns", FileFormat::patterns, samplePatterns()},
                      RoundTrip{"PatternsOneRowPerRow", FileFormat::patterns, samplePatterns(), false, 1}),
    [](const ::testing::TestParamInfo<RoundTrip>& info) { return std::string(info.param.name); });

// What each file looks like as an image: pixels that must be set and pixels that must not.
struct Look {
    const char* name;
    FileFormat format;
    Bytes file;
    int aspect;
    int width, height;
    // Coordinates in the finished image, after any doubling of rows: with aspect 2, stored row 1
    // is found at rows 2 and 3.
    std::vector<std::pair<int, int>> set, clear;
};

Bytes pictureWith(std::vector<std::pair<int, int>> pixels) {
    Bytes d(displayBytes, 0);
    for (auto [x, y] : pixels) d[rowOffset(y) + x / 8] |= pixelMask[x & 7];
    return d;
}

// Tiles are 320 x 100 and four make a row of the 1280 x 700 drawing. Tile 7 is therefore the third
// of the second row, with its corner at (640, 100), or rows 200 and 201 once doubled.
Bytes drawingWithPixelInTile7() {
    std::vector<uint8_t> tile(tileBytes, 0);
    tile[blockHeaderBytes] = 0x80;  // the tile's pixel (0, 0)
    TileSlots slots = {};
    slots[7] = tile.data();
    return encodeDrawing(slots, false);
}

Bytes objectWithCorners() {
    // Grabbed from (10, 20) to (25, 30): stored pixel 2 of the first row and pixel 17 of
    // the last are the region's corners; stored pixels 0 and 23 lie outside it.
    Bytes block(10 + 33, 0);
    putWord(&block[0], 10), putWord(&block[2], 20), putWord(&block[4], 25), putWord(&block[6], 30);
    // Ten header bytes and 11 rows of 3 bytes make 43.
    putWord(&block[8], 43);
    block[10] = 0x20;               // row 0, pixel 2
    block[10 + 10 * 3 + 2] = 0x40;  // row 10, pixel 17
    return encodeObject(block.data());
}

Bytes fontWithOneDot() {
    FontRecord f;
    f.glyphWidth = 3, f.glyphHeight = 2, f.firstChar = 'A', f.lastChar = 'T';  // 20 glyphs
    // R is 17 after A: column 17 % 16 = 1 and row 17 / 16 = 1. Cells are one pixel apart, so this
    // 3 x 2 glyph starts at x = 1 * 4 and y = 1 * 3. The sheet is 16 * 4 - 1 = 63 wide and 2 * 3 -
    // 1 = 5 high.
    glyphOf(f, 'R')[0] = 0x80;  // the 18th glyph: second row of the sheet, second cell
    FontImage image = encodeFontRecord(f);
    return Bytes(image.begin(), image.begin() + ptrdiff_t(fontFileRecords(f) * fontFileRecordBytes));
}

class FileImageLook : public ConversionTest, public ::testing::WithParamInterface<Look> {};

TEST_P(FileImageLook, ImagesShowWhatTheScreenWouldShow) {
    const Look& c = GetParam();
    ConvertOptions o;
    o.aspect = c.aspect;
    const GreyImage g = grey(convert(c.format, c.file, FileFormat::png, o));
    // Fatal checks, because the pixel lookups below index the grey levels by this width and height
    // without testing the range.
    ASSERT_EQ(g.width, c.width);
    ASSERT_EQ(g.height, c.height);
    for (auto [x, y] : c.set) EXPECT_EQ(g.grey[size_t(y) * g.width + x], 255) << x << "," << y;
    for (auto [x, y] : c.clear) EXPECT_EQ(g.grey[size_t(y) * g.width + x], 0) << x << "," << y;
}

// In the swatch case each pattern takes 32 columns, so the sixth begins at x = 160. Its first row,
// 01, sets x = 167; the next, 02, sets 166 at doubled row 2; and image row 16 is pattern row 8,
// which repeats the first.
INSTANTIATE_TEST_SUITE_P(
    EveryFormat, FileImageLook,
    ::testing::Values(
        Look{"PictureRowsDoubled", FileFormat::picture,
             encodePictureNormal(pictureWith({{0, 0}, {639, 199}, {5, 1}}).data()), 2, 640, 400,
             {{0, 0}, {0, 1}, {639, 398}, {639, 399}, {5, 2}, {5, 3}}, {{5, 1}, {1, 0}, {5, 4}}},
        Look{"PictureOneRowPerRow", FileFormat::picture,
             encodePictureCompressed(pictureWith({{5, 1}}).data()), 1, 640, 200, {{5, 1}}, {{5, 2}, {5, 0}}},
        Look{"DrawingTilesInPlace", FileFormat::drawing, drawingWithPixelInTile7(), 2, 1280, 1400,
             {{640, 200}, {640, 201}}, {{0, 0}, {641, 200}, {640, 202}}},
        Look{"ObjectItsRegion", FileFormat::object, objectWithCorners(), 1, 16, 11, {{0, 0}, {15, 10}},
             {{1, 0}, {15, 9}}},
        Look{"FontSheetSixteenToARow", FileFormat::font, fontWithOneDot(), 1, 63, 5, {{4, 3}},
             {{0, 0}, {3, 3}, {5, 3}, {4, 2}}},
        Look{"PatternSwatches", FileFormat::patterns, samplePatterns(), 2, 320, 64,
             // pattern 6 (rows 01 02 04 ...) in the sixth swatch, repeated every 8 pixels
             {{167, 0}, {167, 1}, {166, 2}, {175, 16}, {0, 0}, {31, 63}}, {{160, 0}, {166, 0}, {32, 0}}}),
    [](const ::testing::TestParamInfo<Look>& info) { return std::string(info.param.name); });

TEST_F(ConversionTest, PngsAreTwoColoursWithTheScreenColourAndANote) {
    ConvertOptions o;
    o.color = 4;
    const Bytes png = convert(FileFormat::font, fontWithOneDot(), FileFormat::png, o);
    // The palette: black, then colour 4 (red, AA0000).
    const std::string text(png.begin(), png.end());
    const size_t plte = text.find("PLTE");
    ASSERT_NE(plte, std::string::npos);
    // The palette's data follows the four letters of the chunk type: two entries of three bytes,
    // six in all.
    EXPECT_EQ(Bytes(png.begin() + ptrdiff_t(plte + 4), png.begin() + ptrdiff_t(plte + 10)),
              (Bytes{0, 0, 0, 0xAA, 0, 0}));
    // rfind from position 0 tests only the beginning, so what follows the first advance is left
    // open. The codes 65 and 84 are A and T.
    EXPECT_EQ(pngNote(png.data(), png.size()).rfind("font width=3 height=2 first=65 last=84 spacing=32,", 0), 0u);
}

// Images from elsewhere into a picture: the screen's size and doubled rows pixel for pixel,
// any other size fitted at the top left.
TEST_F(ConversionTest, ImagesComeInPixelForPixelOrFitted) {
    OneBitImage exact(640, 200), doubled(640, 400), small(320, 100);
    std::vector<std::pair<int, int>> expected;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 640; ++x)
            if ((x * 5 + y * 3) % 11 < 3) {
                exact.at(x, y) = 1;
                doubled.at(x, 2 * y) = 1;
                expected.push_back({x, y});
            }
    // Row 1 is the second of the first pair. If it counted, picture row 0 would come out solid
    // instead of matching the expected pixels.
    for (int x = 0; x < 640; ++x) doubled.at(x, 1) = 1;  // second rows of a pair do not count
    // A solid image shows exactly which area the fitting covers. Twice its size is 640 x 200, and
    // since a picture row stands for two image rows, that fills 100 rows.
    for (uint8_t& p : small.pixels) p = 1;
    std::vector<std::pair<int, int>> topHalf;
    for (int y = 0; y < 100; ++y)  // 320 x 100 grows twice: 640 columns, 100 rows
        for (int x = 0; x < 640; ++x) topHalf.push_back({x, y});
    const struct {
        const char* name;
        OneBitImage image;
        std::vector<std::pair<int, int>> set;
    } cases[] = {{"exact", exact, expected}, {"doubled", doubled, expected}, {"other size", small, topHalf}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(convert(FileFormat::png, pngOf(c.image), FileFormat::picture),
                  encodePictureNormal(pictureWith(c.set).data()));
    }
}

TEST_F(ConversionTest, GreyRampByThresholdAndDither) {
    GreyImage ramp{640, 200, Bytes(640 * 200)};
    // Grey rises from 0 at the left to 255, which only the last column reaches, since column 638
    // gives 254. At 640 x 200 the image is not scaled, so each column can be predicted.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 640; ++x) ramp.grey[size_t(y) * 640 + x] = uint8_t(x * 255 / 639);
    const Bytes png = greyPng(ramp);
    // Counts the set pixels in columns x0 up to but not including x1, over all 200 rows.
    auto setPixels = [](const Bytes& pic, int x0, int x1) {
        int n = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = x0; x < x1; ++x) n += displayPixel(pic.data(), x, y);
        return n;
    };
    // A grey level equal to the threshold counts as set. So 0 sets all 640 columns, 1 leaves out
    // the three black ones, 128 sets columns 321 to 639, and 255 sets just the last.
    for (int t : {0, 1, 128, 255}) {
        ConvertOptions o;
        o.reduction.threshold = t;
        o.reductionGiven = true;
        int columns = 0;
        for (int x = 0; x < 640; ++x) columns += x * 255 / 639 >= t;
        EXPECT_EQ(setPixels(convert(FileFormat::png, png, FileFormat::picture, o), 0, 640), columns * 200) << t;
    }
    ConvertOptions o;
    o.reduction.dither = o.reductionGiven = true;
    const Bytes pic = convert(FileFormat::png, png, FileFormat::picture, o);
    for (int band = 0; band < 8; ++band) {  // each band set about as often as it is bright
        // A band is 80 columns by 200 rows, 16000 pixels, and its mean grey is that of its middle,
        // 39.5 columns in: about 0.06 in the first band and 0.94 in the last. The tolerance of
        // 0.05 allows 800 pixels either way.
        const double brightness = (band * 80 + 39.5) * 255 / 639 / 255.0;
        EXPECT_NEAR(setPixels(pic, band * 80, band * 80 + 80) / 16000.0, brightness, 0.05) << band;
    }
}

TEST_F(ConversionTest, ATwoColourImageHasItsBrighterColourSet) {
    OneBitImage im(640, 200);
    std::vector<std::pair<int, int>> red;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 640; ++x) {
            // The brighter colour is index 0 here, the reverse of pngOf, so taking index 1 as set
            // would give the negative of the expected picture.
            im.at(x, y) = (x / 7 + y / 3) % 2;  // 1: black
            if (!im.at(x, y)) red.push_back({x, y});
        }
    const uint32_t palette[2] = {0xAA0000, 0x000000};
    Bytes png;
    std::string error;
    ASSERT_TRUE(encodeOneBitPng(640, 200, im.pixels.data(), palette, png, error));
    EXPECT_EQ(convert(FileFormat::png, png, FileFormat::picture), encodePictureNormal(pictureWith(red).data()));
    // A threshold asked for goes by luminance: dark red stays below 128.
    ConvertOptions o;
    // Only the request is made; the threshold keeps its default. Red's weight in luminance is
    // below a third, so a red of 170 stays far under 128 and the picture comes out blank.
    o.reductionGiven = true;
    EXPECT_EQ(convert(FileFormat::png, png, FileFormat::picture, o), encodePictureNormal(pictureWith({}).data()));
}

TEST_F(ConversionTest, PicturesAndDrawingsConvertIntoEachOtherAndChangeLayout) {
    const Bytes display = samplePicture();
    const Bytes normal = encodePictureNormal(display.data());
    const Bytes drawing = convert(FileFormat::picture, normal, FileFormat::drawing);
    // A 640 x 200 picture covers two by two tiles of 320 x 100. With four tiles to a row these are
    // 1, 2, 5 and 6. The size is asserted before the header is read below.
    ASSERT_EQ(drawing.size(), drawingHeaderBytes + 4 * normalTileBytes);
    for (int t = 1; t <= tileCount; ++t) {
        const bool present = t == 1 || t == 2 || t == 5 || t == 6;  // the top left window
        // The header has four bytes for each tile, starting with tile 1, and the first word is
        // nonzero when the tile is present.
        EXPECT_EQ(wordAt(&drawing[4 * (t - 1)]) != 0, present) << t;
    }
    EXPECT_EQ(convert(FileFormat::drawing, drawing, FileFormat::picture), normal);
    ConvertOptions compressed;
    compressed.compressed = true;
    EXPECT_EQ(convert(FileFormat::picture, normal, FileFormat::picture, compressed),
              encodePictureCompressed(display.data()));
    const Bytes dwgCompressed = convert(FileFormat::drawing, drawing, FileFormat::drawing, compressed);
    EXPECT_TRUE(isCompressedDrawing(dwgCompressed.data()));
    EXPECT_EQ(convert(FileFormat::drawing, dwgCompressed, FileFormat::drawing), drawing);
}

TEST_F(ConversionTest, ImagesWithoutANoteTakeTheDocumentedDefaults) {
    // An object: at the top left, rows doubled by default.
    OneBitImage im(16, 4);
    // Rows 0 and 1 become object row 0, and rows 2 and 3 become row 1. The region is then 16 x 2,
    // with a size word of 10 + 2 * 2 = 14, and the file fills one 128-byte record.
    im.at(0, 0) = im.at(0, 1) = im.at(15, 2) = im.at(15, 3) = 1;
    const Bytes object = convert(FileFormat::png, pngOf(im), FileFormat::object);
    ASSERT_EQ(object.size(), 128u);
    EXPECT_EQ(Bytes(object.begin(), object.begin() + 14), (Bytes{0, 0, 0, 0, 15, 0, 1, 0, 14, 0, 0x80, 0, 0, 1}));
    // A drawing: the tiles that hold a set pixel.
    OneBitImage whole(1280, 700);
    // Column 330 / 320 = 1 and row 120 / 100 = 1 give tile 1 + 4 + 1 = 6, and the pixel lies at
    // (10, 20) within it. This image has one row per drawing row, so y is not halved.
    whole.at(330, 120) = 1;  // tile 6
    const Bytes drawing = convert(FileFormat::png, pngOf(whole), FileFormat::drawing);
    ASSERT_EQ(drawing.size(), drawingHeaderBytes + normalTileBytes);
    EXPECT_NE(wordAt(&drawing[4 * 5]), 0);
    EXPECT_EQ(drawing[drawingHeaderBytes + 20 * 40 + 1], 0x20);  // row 20, column 10 of the tile
    // A font: the geometry from the options, every advance the glyph width.
    OneBitImage sheet(63, 5);
    sheet.at(4, 3) = 1;
    ConvertOptions o;
    Bytes out;
    std::string reason;
    // Without a note the sheet alone does not say how large a glyph is or which characters it
    // holds, so the conversion must fail and name the option to give.
    EXPECT_FALSE(convertBytes(FileFormat::png, pngOf(sheet), FileFormat::font, o, out, reason));
    EXPECT_NE(reason.find("--glyph"), std::string::npos) << reason;
    o.glyphWidth = 3, o.glyphHeight = 2, o.firstChar = 'A', o.lastChar = 'T';
    const Bytes font = convert(FileFormat::png, pngOf(sheet), FileFormat::font, o);
    ASSERT_EQ(font.size(), 256u);  // (1 x 2 x 20) div 128 + 2 records
    // The height comes before the width. The 96 advances fill bytes 6 to 101, and the glyphs start
    // at 102 with two bytes each, which puts R, number 17 from A, at 102 + 34.
    EXPECT_EQ(Bytes(font.begin(), font.begin() + 6), (Bytes{2, 0, 3, 0, 'A', 'T'}));
    for (int i = 6; i < 102; ++i) EXPECT_EQ(font[i], 3) << i;
    EXPECT_EQ(font[102 + 17 * 2], 0x80);  // the glyph of R
}

// A PNG that claims a size and holds no image data.
Bytes pngClaiming(uint32_t w, uint32_t h) {
    Bytes png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // Appends one chunk: length, type, data and checksum, with numbers high byte first. The
    // checksum covers type and data but not the length, so start is taken after the length is
    // written. It has to be right, or the file would be refused as damaged rather than for its
    // size.
    auto chunk = [&](const char* type, Bytes data) {
        for (int shift = 24; shift >= 0; shift -= 8) png.push_back(uint8_t(data.size() >> shift));
        const size_t start = png.size();
        png.insert(png.end(), type, type + 4);
        png.insert(png.end(), data.begin(), data.end());
        const uLong crc = crc32(0, png.data() + start, uInt(png.size() - start));
        for (int shift = 24; shift >= 0; shift -= 8) png.push_back(uint8_t(crc >> shift));
    };
    Bytes ihdr;
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) ihdr.push_back(uint8_t(v >> shift));
    ihdr.insert(ihdr.end(), {1, 0, 0, 0, 0});  // one-bit grey
    chunk("IHDR", ihdr);
    // The empty chunk means that a reader which goes on to the pixels finds none; the expected
    // "too large" must come from the claimed size.
    chunk("IDAT", {});
    chunk("IEND", {});
    return png;
}

Bytes blankPng(int w, int h) {
    const OneBitImage im(w, h);
    const uint32_t palette[2] = {0x000000, 0xFFFFFF};
    Bytes png;
    std::string error;
    encodeOneBitPng(w, h, im.pixels.data(), palette, png, error);
    return png;
}

Bytes objectHeader(int left, int rowA, int right, int rowB, size_t length) {
    Bytes b(length, 0);
    putWord(&b[0], uint16_t(left)), putWord(&b[2], uint16_t(rowA)), putWord(&b[4], uint16_t(right));
    // The size word has 16 bits. A length of 70000 would wrap round to 4464, so it is held at
    // 65535. The length must be at least 10 for the five words to fit.
    putWord(&b[6], uint16_t(rowB)), putWord(&b[8], uint16_t(std::min<size_t>(length, 65535)));
    return b;
}

Bytes drawingHeaderWithTile1(size_t after) {
    Bytes b(drawingHeaderBytes + after, 0);
    // Marks tile 1 as present, so the reader expects a whole tile after the header, however few
    // bytes follow.
    b[0] = 1;
    return b;
}

// One conversion that must be refused. The reason is a part of the expected message, and the
// options carry only what the case needs, since the test fills in both file names.
struct Failure {
    const char* name;
    const char* in;
    Bytes content;  // empty with isFolder false: no file at all
    const char* out;
    const char* reason;
    bool isFolder = false;
    ConvertOptions options = {};
};

class ConversionFailure : public ConversionTest, public ::testing::WithParamInterface<Failure> {};

// Goes through convertFile, so the handling of names and files is tested along with the bytes. A
// message may begin with either name, because some failures belong to the output, such as an
// unknown extension or a folder that does not exist.
TEST_P(ConversionFailure, OneLineNamingTheFileAndNoOutputLeft) {
    const Failure& c = GetParam();
    if (c.isFolder) std::filesystem::create_directory(c.in);
    else if (!c.content.empty()) test::writeFileBytes(c.in, c.content);
    test::writeFileBytes("KEEP.PNG", {1, 2, 3});  // an output already there stays as it was
    ConvertOptions o = c.options;
    o.input = c.in;
    o.output = c.out;
    std::string message;
    EXPECT_FALSE(convertFile(o, message));
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    EXPECT_TRUE(message.rfind(std::string(c.in) + ": ", 0) == 0 || message.rfind(std::string(c.out) + ": ", 0) == 0)
        << message;
    EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    if (std::string(c.out) == "KEEP.PNG") {
        EXPECT_EQ(test::readFileBytes("KEEP.PNG"), (Bytes{1, 2, 3}));
    } else {
        EXPECT_FALSE(std::filesystem::exists(c.out));
    }
    // Looks through the working folder for names containing .tmp, so a half-written temporary file
    // would fail the test as well as a leftover output.
    for (const auto& entry : std::filesystem::directory_iterator("."))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

ConvertOptions glyphOptions() {
    ConvertOptions o;
    // A to Z is 26 glyphs, two rows of the sheet: 16 * 9 - 1 = 143 wide and 2 * 9 - 1 = 17 high,
    // the size the refusal must state.
    o.glyphWidth = 8, o.glyphHeight = 8, o.firstChar = 'A', o.lastChar = 'Z';
    return o;
}

// The object cases show the limits: columns running backwards (20 to 10) are damage, though
// reversed rows are accepted in the round trip, and a region of 30001 by 30001 is refused even
// though its coordinates fit their words and the file is only 128 bytes long.
INSTANTIATE_TEST_SUITE_P(
    DamagedAndMissing, ConversionFailure,
    ::testing::Values(
        Failure{"Missing", "NONE.PIC", {}, "out.png", "not found"},
        Failure{"Folder", "FOLDER.PIC", {}, "out.png", "not a regular file", true},
        Failure{"UnknownInput", "notes.txt", {1}, "out.png", "notes.txt: unknown extension"},
        Failure{"UnknownOutput", "A.PIC", Bytes(16384, 0), "out.jpg", "out.jpg: unknown extension"},
        Failure{"GemImageNotYet", "A.PIC", Bytes(16384, 0), "out.img", "GEM images are not supported yet"},
        Failure{"ShortPicture", "SHORT.PIC", Bytes(100, 1), "KEEP.PNG", "damaged"},
        Failure{"ShortDrawingHeader", "SHORT.DWG", Bytes(50, 0), "out.png", "damaged"},
        Failure{"DrawingEndsInATile", "CUT.DWG", drawingHeaderWithTile1(100), "out.png", "damaged"},
        Failure{"ObjectBackwards", "BAD.OBJ", objectHeader(20, 0, 10, 5, 128), "out.png", "damaged"},
        Failure{"ObjectFileTooLarge", "BIG.OBJ", objectHeader(0, 0, 7, 5, 70000), "out.png", "too large"},
        Failure{"ObjectRegionTooLarge", "WIDE.OBJ", objectHeader(0, 0, 30000, 30000, 128), "out.png",
                "too large"},
        Failure{"FontTooLong", "LONG.FON", Bytes(21505, 1), "out.png", "too large"},
        Failure{"FontOutOfBounds", "ZERO.FON", Bytes(256, 0), "out.png", "damaged"},
        Failure{"FontEndsEarly", "CUT.FON", Bytes{32, 0, 32, 0, 'A', 'Z'}, "out.png", "damaged"},
        Failure{"ShortPatterns", "SHORT.PAT", Bytes(10, 0), "out.png", "damaged"},
        Failure{"NotAPng", "JUNK.PNG", Bytes{'n', 'o', 'p', 'e'}, "out.pic", "damaged"},
        Failure{"PngTooLarge", "HUGE.PNG", pngClaiming(20000, 20000), "out.pic", "too large"},
        Failure{"NotAPbm", "JUNK.PBM", Bytes{'P', '4', '\n', '9'}, "out.pic", "damaged"},
        Failure{"SheetWithoutGeometry", "SHEET.PNG", blankPng(63, 5), "out.fon", "--glyph=WxH and --range"},
        Failure{"SheetOfAnotherSize", "SHEET.PBM", Bytes{'P', '1', ' ', '2', ' ', '1', ' ', '0', ' ', '1'},
                "out.fon", "a sheet of 26 glyphs of 8 x 8 is 143 x 17", false, glyphOptions()},
        Failure{"SwatchesOfAnotherSize", "SHEET.PBM", Bytes{'P', '1', ' ', '1', ' ', '1', ' ', '0'},
                "out.pat", "ten swatches are 320 x 32"},
        Failure{"FontIntoAPicture", "F.FON", fontWithOneDot(), "out.pic", "a font cannot be made into a picture"},
        Failure{"OutputFolderMissing", "A.PIC", Bytes(16384, 0), "NOFOLDER/out.png", "cannot be written"}),
    [](const ::testing::TestParamInfo<Failure>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kesto
