/*
 * Turns the program's binary layouts (display memory, drawing tiles, object blocks, glyph records,
 * pattern tables) into images of one pixel per element, and such images back into those layouts.
 * Most functions come in pairs that walk the same geometry in opposite directions, so a change to
 * offsets or gaps in one must be made in its partner. Writers start from zeroed bytes and only set
 * bits, or build each byte whole. What pixels cannot carry, such as coordinates, tile presence and
 * spacing, passes beside the image in DrawingPixels, ObjectHeader or separate arguments.
 */
#include "convert/file_images.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "files/object_format.h"
#include "objects/object_blocks.h"

namespace kesto {

namespace {

bool bitAt(const uint8_t* row, int x) { return row[x / 8] & pixelMask[x & 7]; }

// The eight pixels (0 or 1, leftmost first) of every byte value, as they lie in memory.
constexpr std::array<uint64_t, 256> pixelsOfBytes = [] {
    // Byte 0x81 gives 0x0100000000000001: bit 7 lands in the lowest byte and bit 0 in the highest.
    // Copied out on a little-endian machine, that reads 1,0,0,0,0,0,0,1 from left to right.
    std::array<uint64_t, 256> table{};
    for (int b = 0; b < 256; ++b)
        for (int i = 0; i < 8; ++i) table[b] |= uint64_t((b >> (7 - i)) & 1) << (8 * i);  // little-endian
    return table;
}();

// Writes eight elements at once, so the target needs eight consecutive pixels left in its row.
void unpackByte(uint8_t b, uint8_t* to) { std::memcpy(to, &pixelsOfBytes[b], 8); }

}  // namespace

OneBitImage doubledRows(const OneBitImage& image) {
    OneBitImage out(image.width, image.height * 2);
    const size_t row = size_t(image.width);
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* from = image.pixels.data() + size_t(y) * row;
        std::copy(from, from + row, out.pixels.begin() + ptrdiff_t(2 * size_t(y) * row));
        std::copy(from, from + row, out.pixels.begin() + ptrdiff_t((2 * size_t(y) + 1) * row));
    }
    return out;
}

// Undoes doubledRows by keeping rows 0, 2, 4 and so on; the second row of a pair is dropped even
// if it differs. The height rounds up, so five rows give three and an unpaired last row survives.
OneBitImage firstOfRowPairs(const OneBitImage& image) {
    OneBitImage out(image.width, (image.height + 1) / 2);
    const size_t row = size_t(image.width);
    for (int y = 0; y < out.height; ++y) {
        const uint8_t* from = image.pixels.data() + 2 * size_t(y) * row;
        std::copy(from, from + row, out.pixels.begin() + ptrdiff_t(size_t(y) * row));
    }
    return out;
}

// Each row is found through rowOffset, so display rows need not follow one another in memory.
// Bytes outside the shown rows leave no trace in the image.
OneBitImage pictureImage(const uint8_t display[displayBytes]) {
    OneBitImage out(screenWidth, screenHeight);
    for (int y = 0; y < screenHeight; ++y)
        for (int b = 0; b < bytesPerRow; ++b) unpackByte(display[rowOffset(y) + b], &out.at(8 * b, y));
    return out;
}

// Reads the whole screen area without consulting the image's own size. Clearing first matters
// twice: the loop only sets bits, and bytes that no row covers must come out as zero.
void pictureFromImage(const OneBitImage& image, uint8_t display[displayBytes]) {
    std::memset(display, 0, displayBytes);
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x)
            if (image.at(x, y)) display[rowOffset(y) + x / 8] |= pixelMask[x & 7];
}

// Tiles are numbered from 1, and a null slot means an absent one. Presence is recorded apart from
// the pixels because a present tile may be entirely blank.
DrawingPixels drawingPixels(const TileSlots& slots) {
    DrawingPixels out;
    for (int t = 1; t <= tileCount; ++t) {
        if (!slots[t]) continue;
        out.present[size_t(t)] = true;
        const auto [x0, y0] = tileOrigin(t);
        const uint8_t* data = slots[t] + blockHeaderBytes;
        for (int y = 0; y < tileHeight; ++y)
            for (int b = 0; b < tileRowBytes; ++b)
                unpackByte(data[y * tileRowBytes + b], &out.image.at(x0 + 8 * b, y0 + y));
    }
    return out;
}

// Presence decides what is stored: a blank tile marked present still gets a block, while set
// pixels inside an absent tile are dropped.
std::vector<uint8_t> encodeDrawingPixels(const DrawingPixels& pixels, bool compressed) {
    // The encoder reads only the data behind each block's header.
    std::vector<std::vector<uint8_t>> blocks(tileCount + 1);
    // Slots only borrow pointers into blocks, which must therefore live until encodeDrawing has
    // returned.
    TileSlots slots = {};
    for (int t = 1; t <= tileCount; ++t) {
        if (!pixels.present[size_t(t)]) continue;
        std::vector<uint8_t>& block = blocks[size_t(t)];
        block.assign(tileBytes, 0);
        const auto [x0, y0] = tileOrigin(t);
        uint8_t* data = block.data() + blockHeaderBytes;
        for (int y = 0; y < tileHeight; ++y)
            for (int x = 0; x < tileWidth; ++x)
                if (pixels.image.at(x0 + x, y0 + y)) data[y * tileRowBytes + x / 8] |= pixelMask[x & 7];
        slots[t] = block.data();
    }
    return encodeDrawing(slots, compressed);
}

OneBitImage topLeftWindow(const OneBitImage& drawingImage) {
    OneBitImage out(screenWidth, screenHeight);
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x) out.at(x, y) = drawingImage.at(x, y);
    return out;
}

// Puts the screen at the drawing's top left, where topLeftWindow reads it back, and marks just the
// four tiles of that window as present.
DrawingPixels drawingOfPicture(const OneBitImage& screen) {
    DrawingPixels out;
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x) out.image.at(x, y) = screen.at(x, y);
    for (int quarter = 0; quarter < 4; ++quarter) out.present[size_t(windowSlot(1, quarter))] = true;
    return out;
}

// The header words are read without checking n, so the caller must supply at least a full header.
// The record count is at least 1, even for a very short file.
ObjectHeader objectHeaderOf(const uint8_t* file, size_t n) {
    ObjectHeader p;
    p.left = objectWord(file, wordLeft);
    p.rowA = objectWord(file, wordRowA);
    p.right = objectWord(file, wordRight);
    p.rowB = objectWord(file, wordRowB);
    p.size = objectBlockSize(file);
    p.records = std::max<size_t>(1, objectBlockLength(n) / objectRecordBytes);
    return p;
}

// The rows may come in either order, hence the absolute difference: rowA 20 and rowB 11 give
// height 10. Columns must ascend, as a right edge left of the left edge gives a width below 1 and
// is refused. Width and height are set even when the result is false.
bool objectRegion(const ObjectHeader& p, int& width, int& height) {
    width = p.right - p.left + 1;
    height = std::abs(p.rowB - p.rowA) + 1;
    return width >= 1 && width <= maxObjectImageSide && height <= maxObjectImageSide;
}

// Rows keep the byte alignment of the screen columns. With left 5 and right 12, a row takes 2
// bytes and start is 5, so x = 3 falls on the first pixel of the second byte. Pixels beyond the
// block's end read as clear.
OneBitImage objectImage(const uint8_t* block, size_t blockLength, const ObjectHeader& p) {
    int w, h;
    if (!objectRegion(p, w, h)) return {};
    OneBitImage out(w, h);
    const size_t rowBytes = size_t(p.right / 8 - p.left / 8 + 1);
    // The subtraction is unsigned and would wrap to a huge length for a block shorter than its
    // header.
    const size_t dataBytes = blockLength > size_t(objectHeaderBytes) ? blockLength - objectHeaderBytes : 0;
    const uint8_t* data = block + objectHeaderBytes;
    const int start = p.left % 8;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t at = size_t(y) * rowBytes + size_t(start + x) / 8;
            out.at(x, y) = at < dataBytes && (data[at] & pixelMask[(start + x) & 7]);
        }
    return out;
}

// The region must have the size objectRegion gives for p: row length comes from p but the loops
// run over the image, so a wider one would spill into the next row.
std::vector<uint8_t> objectFileOfImage(const OneBitImage& region, const ObjectHeader& p) {
    const size_t rowBytes = size_t(p.right / 8 - p.left / 8 + 1);
    const size_t held = size_t(objectHeaderBytes) + rowBytes * size_t(region.height);
    // Large enough for both the pixels and the size word's claim, since encodeObject receives a
    // bare pointer and no length.
    std::vector<uint8_t> block(std::max(held, size_t(p.size)), 0);
    setObjectWord(block.data(), wordLeft, p.left);
    setObjectWord(block.data(), wordRowA, p.rowA);
    setObjectWord(block.data(), wordRight, p.right);
    setObjectWord(block.data(), wordRowB, p.rowB);
    setObjectWord(block.data(), wordSize, p.size);
    uint8_t* data = block.data() + objectHeaderBytes;
    const int start = p.left % 8;
    for (int y = 0; y < region.height; ++y)
        for (int x = 0; x < region.width; ++x)
            if (region.at(x, y)) data[size_t(y) * rowBytes + size_t(start + x) / 8] |= pixelMask[(start + x) & 7];
    std::vector<uint8_t> file = encodeObject(block.data());
    // Rows past what the size word counts were shown all the same (a loaded block is as long
    // as its file): the file keeps them.
    const size_t length = std::max(p.records * objectRecordBytes, objectBlockLength(held));
    if (file.size() < length) file.resize(length, 0);
    // Restores the rows the size word leaves out, at the same offsets: with size 30 and held 40,
    // bytes 30 to 39 are copied.
    if (size_t(p.size) < held) std::copy(block.begin() + ptrdiff_t(p.size), block.begin() + ptrdiff_t(held),
                                         file.begin() + ptrdiff_t(p.size));
    return file;
}

// One blank pixel separates neighbouring glyphs, and the -1 drops the gap after the last: three
// glyphs of width 8 in one row take 3 * 9 - 1 = 26 pixels. A partly filled last row counts in
// full.
SheetSize glyphSheetSize(int glyphWidth, int glyphHeight, int count) {
    if (count <= 0) return {};
    const int columns = std::min(count, sheetColumns), rows = (count + sheetColumns - 1) / sheetColumns;
    return {columns * (glyphWidth + 1) - 1, rows * (glyphHeight + 1) - 1};
}

OneBitImage fontSheet(const FontRecord& font) {
    const int count = fontCharCount(font);
    const SheetSize size = glyphSheetSize(font.glyphWidth, font.glyphHeight, count);
    OneBitImage out(size.width, size.height);
    FontRecord f = font;
    const int rowBytes = fontRowBytes(f);
    for (int i = 0; i < count; ++i) {
        const uint8_t* glyph = glyphOf(f, uint8_t(f.firstChar + i));
        const int x0 = i % sheetColumns * (f.glyphWidth + 1), y0 = i / sheetColumns * (f.glyphHeight + 1);
        for (int y = 0; y < f.glyphHeight; ++y)
            for (int x = 0; x < f.glyphWidth; ++x) out.at(x0 + x, y0 + y) = bitAt(glyph + y * rowBytes, x);
    }
    return out;
}

// Cuts the sheet on the grid fontSheet draws, so glyph size and range must match those it was made
// with. Spacing is stored as given, not measured from the pixels.
FontRecord fontOfSheet(const OneBitImage& sheet, int glyphWidth, int glyphHeight, int first,
                       int last, const std::array<uint8_t, 96>& spacing) {
    FontRecord f;
    f.glyphWidth = int16_t(glyphWidth);
    f.glyphHeight = int16_t(glyphHeight);
    f.firstChar = uint8_t(first);
    f.lastChar = uint8_t(last);
    f.spacing = spacing;
    const int rowBytes = fontRowBytes(f);
    for (int i = 0; i < fontCharCount(f); ++i) {
        uint8_t* glyph = glyphOf(f, uint8_t(first + i));
        const int x0 = i % sheetColumns * (glyphWidth + 1), y0 = i / sheetColumns * (glyphHeight + 1);
        for (int y = 0; y < glyphHeight; ++y)
            for (int x = 0; x < glyphWidth; ++x)
                if (sheet.at(x0 + x, y0 + y)) glyph[y * rowBytes + x / 8] |= pixelMask[x & 7];
    }
    return f;
}

// Repeats each 8 by 8 pattern across its swatch. The bit comes from the sheet's x, not the
// swatch's, so patternsOfSheet gets the same bits back only while swatchSide is a multiple of 8.
OneBitImage patternSheet(const uint8_t table[patternCount][8]) {
    OneBitImage out(patternCount * swatchSide, swatchSide);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            out.at(x, y) = (table[x / swatchSide][y % 8] & pixelMask[x & 7]) != 0;
    return out;
}

// Only the top left 8 by 8 pixels of each swatch count; edits elsewhere in it are ignored. Every
// table byte is overwritten.
void patternsOfSheet(const OneBitImage& sheet, uint8_t table[patternCount][8]) {
    for (int k = 0; k < patternCount; ++k)
        for (int y = 0; y < 8; ++y) {
            uint8_t row = 0;
            for (int x = 0; x < 8; ++x)
                if (sheet.at(k * swatchSide + x, y)) row |= pixelMask[x];
            table[k][y] = row;
        }
}

}  // namespace kesto
