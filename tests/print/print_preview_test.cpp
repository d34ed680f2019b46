// Printing and previewing: the screen, a box and the drawing printed by every engine at
// every resolution and previewed come back as the picture, rows and columns as the pins
// print them.
#include "drawing/tiles.h"
#include "print/print_commands.h"
#include "print/print_preview.h"
#include "print/print_test_support.h"
#include "print/printer_codes.h"

namespace kesto::test {
namespace {

enum class Source { screen, box, drawing };

struct PreviewCase {
    int type, resolution;
    Source source;
    bool resolutionFromStream;  // previewed with resolution 0
};

std::vector<PreviewCase> previewCases() {
    std::vector<PreviewCase> v;
    for (int t = 1; t <= printerTypeCount; ++t)
        for (int r = 1; r <= printerKind(t).resolutions; ++r)
            for (Source s : {Source::screen, Source::box, Source::drawing})
                for (bool fromStream : {false, true})
                    // One whole drawing an engine, at its finest resolution as printed.
                    if (s != Source::drawing || (r == printerKind(t).resolutions && !fromStream))
                        v.push_back({t, r, s, fromStream});
    return v;
}

// How the pins put source rows on paper: each row on two dot rows, one row a dot row, or
// two rows joined into one dot row; and the rows from one band to the next.
enum class Rows { doubled, single, paired };

Rows rowsOnPaper(int type, int res) {
    const bool columnEngine = type == ibmGraphic || type == epsonFx || type == genericEpson || type == okidata;
    if (type == laserJet || (res == 1 && (columnEngine || type == cItoh))) return Rows::doubled;
    if (columnEngine && res == 4) return Rows::paired;
    return Rows::single;
}

int bandAdvance(int type, int res) {
    if (type == laserJet || type == gemImage) return 1;
    if (type == microPrism || type == dmp400) return 7;
    return res == 1 ? 4 : 8;
}

// The box: byte columns 1 to 14 of rows 37 to 87.
constexpr int boxX = 13, boxY = 37, boxW = 100, boxH = 50;

class PreviewRoundTrip : public PrintTest, public ::testing::WithParamInterface<PreviewCase> {};

TEST_P(PreviewRoundTrip, PreviewIsThePrintedPicture) {
    const PreviewCase& c = GetParam();
    drawTestPicture(uint32_t(c.type * 10 + c.resolution));
    const Bytes picture(screen.display, screen.display + displayBytes);
    auto screenPixel = [&picture](int x, int y) {
        return y >= 0 && y < 200 && x >= 0 && x < 640 &&
               (picture[size_t(rowOffset(int16_t(y)) + x / 8)] & pixelMask[x % 8]) != 0;
    };
    choose(c.type, c.resolution);
    type("OUT.PRN\r");
    // The picture printed: a pixel at column x of row r of the source.
    std::function<bool(int, int)> source;
    int firstRow = 0, lastRow = 199, width = 640;
    if (c.source == Source::screen) {
        runScreenPrint(int16_t(c.resolution), true);
        source = screenPixel;
    } else if (c.source == Source::box) {
        runBoxPrint(int16_t(c.resolution), boxX, boxY, boxW, boxH);
        firstRow = boxY;
        lastRow = boxY + boxH;
        width = 14 * 8;
        source = [&](int x, int r) { return screenPixel(8 + x, r); };
    } else {
        // Window 21 is the last two rows of tiles: the picture is drawing rows 500..699.
        view.windowNumber = 21;
        runDrawingPrint(int16_t(c.resolution));
        lastRow = 699;
        width = 1280;
        source = [&](int x, int r) { return r >= 500 && r < 700 && screenPixel(x, r - 500); };
    }
    const Bytes stream = file("OUT.PRN");
    OneBitImage page;
    std::string error;
    ASSERT_TRUE(previewPrinterStream(c.type, c.resolutionFromStream ? 0 : c.resolution, stream.data(),
                                     stream.size(), page, error))
        << error;
    EXPECT_EQ(error, "");

    // The paper: the bands from the one holding the first row to the one holding the last.
    const int advance = bandAdvance(c.type, c.resolution);
    const int top = firstRow / advance * advance;
    int rowsCovered = (lastRow / advance + 1) * advance - top;
    // The MicroPrism's eighth pin prints the next band's first row again; below the last
    // band that row shows only where it has dots.
    const int columnPair = c.type == microPrism && c.resolution == 2 ? 2 : 1;
    auto dot = [&](int k, int r) {
        bool d = false;
        for (int x = k * columnPair; x < (k + 1) * columnPair; ++x) d |= source(x, r);
        return d;
    };
    if (c.type == microPrism)
        for (int k = 0; k < width / columnPair; ++k)
            if (dot(k, top + rowsCovered)) {
                ++rowsCovered;
                break;
            }
    const Rows rows = rowsOnPaper(c.type, c.resolution);
    OneBitImage expected(width / columnPair, rows == Rows::doubled  ? rowsCovered * 2
                                             : rows == Rows::paired ? rowsCovered / 2
                                                                    : rowsCovered);
    for (int i = 0; i < expected.height; ++i)
        for (int k = 0; k < expected.width; ++k) {
            bool d;
            if (rows == Rows::doubled) d = dot(k, top + i / 2);
            else if (rows == Rows::paired) d = dot(k, top + 2 * i) || dot(k, top + 2 * i + 1);
            else d = dot(k, top + i);
            expected.at(k, i) = d ? 1 : 0;
        }
    ASSERT_EQ(page.width, expected.width);
    ASSERT_EQ(page.height, expected.height);
    if (page.pixels != expected.pixels) {
        size_t i = 0;
        while (page.pixels[i] == expected.pixels[i]) ++i;
        FAIL() << "dot " << i % size_t(page.width) << ", " << i / size_t(page.width) << " is "
               << int(page.pixels[i]);
    }
}

const char* sourceName(Source s) { return s == Source::screen ? "Screen" : s == Source::box ? "Box" : "Drawing"; }

INSTANTIATE_TEST_SUITE_P(EveryEngine, PreviewRoundTrip, ::testing::ValuesIn(previewCases()),
                         [](const auto& info) {
                             const PreviewCase& c = info.param;
                             return "Type" + std::to_string(c.type) + "Res" + std::to_string(c.resolution) +
                                    sourceName(c.source) + (c.resolutionFromStream ? "ResolutionFromStream" : "");
                         });

}  // namespace
}  // namespace kesto::test
