// The program's files as one-bit images and back: a picture is its 640x200 screen, a
// drawing the whole 1280x700, an object the region its placement values describe, a font a
// sheet of its glyphs, a pattern file its ten patterns as swatches. Images here have one
// row per pixel row; doubling the rows for viewers is the caller's business.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "drawing/tiles.h"
#include "files/drawing_format.h"
#include "fonts/font_record.h"
#include "platform/display_layout.h"
#include "screen/images.h"
#include "screen/patterns.h"

namespace kesto {

OneBitImage doubledRows(const OneBitImage& image);
OneBitImage firstOfRowPairs(const OneBitImage& image);  // the first row of every pair

// The screen of display memory; and display memory of a 640x200 image, the unshown
// tails of both banks zero.
OneBitImage pictureImage(const uint8_t display[displayBytes]);
void pictureFromImage(const OneBitImage& image, uint8_t display[displayBytes]);

// The whole drawing, absent tiles blank, and which tiles are present.
struct DrawingPixels {
    OneBitImage image{drawingWidth, drawingHeight};
    std::array<bool, tileCount + 1> present{};  // slots 1..28
};
DrawingPixels drawingPixels(const TileSlots& slots);
// The drawing file of those pixels with the tiles marked present.
std::vector<uint8_t> encodeDrawingPixels(const DrawingPixels& pixels, bool compressed);
// The window of the drawing that a picture takes: the top left one.
OneBitImage topLeftWindow(const OneBitImage& drawingImage);
DrawingPixels drawingOfPicture(const OneBitImage& screen);  // its tiles 1, 2, 5 and 6

// An object's header words as its file holds them, and the records of the file.
struct ObjectHeader {
    int left = 0, rowA = 0, right = 0, rowB = 0;
    long size = 0;       // the size word
    size_t records = 1;  // the file's length in 128-byte records
};
ObjectHeader objectHeaderOf(const uint8_t* file, size_t n);
// The region: columns left to right and rows rowA to rowB, both edges included. False
// when it is larger than maxObjectImageSide either way.
constexpr int maxObjectImageSide = 8192;
bool objectRegion(const ObjectHeader& p, int& width, int& height);
// The region's pixels from the stored rows (pixel 0 is bit left mod 8 of a row's first
// byte); bytes beyond the block read as zero.
OneBitImage objectImage(const uint8_t* block, size_t blockLength, const ObjectHeader& p);
// The object file of a region image: the stored rows hold the image, the other pixels of
// their end bytes zero, the rows past what the size word counts kept all the same; at least
// as many records as p.records.
std::vector<uint8_t> objectFileOfImage(const OneBitImage& region, const ObjectHeader& p);

// Glyph sheets: 16 glyphs to a row in character order, each in a cell of the glyph's
// width x height, cells one pixel apart.
constexpr int sheetColumns = 16;
struct SheetSize {
    int width = 0, height = 0;
};
SheetSize glyphSheetSize(int glyphWidth, int glyphHeight, int count);
OneBitImage fontSheet(const FontRecord& font);
// A start-up font record with the given geometry and spacing and the sheet's glyphs.
FontRecord fontOfSheet(const OneBitImage& sheet, int glyphWidth, int glyphHeight, int first,
                       int last, const std::array<uint8_t, 96>& spacing);

// Pattern sheets: the ten patterns as 32x32 swatches side by side.
constexpr int swatchSide = 32;
OneBitImage patternSheet(const uint8_t table[patternCount][8]);
// Each pattern from the top left 8x8 of its swatch.
void patternsOfSheet(const OneBitImage& sheet, uint8_t table[patternCount][8]);

}  // namespace kesto
