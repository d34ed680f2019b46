#include "objects/object_blocks.h"

#include <cstring>

namespace kesto {

namespace {

// Pascal's div: truncates toward zero, as the stored headers were computed.
long rowBytes(long left, long right) {
    long n = right / 8 - left / 8 + 1;
    return n < 1 ? 1 : n;
}

long magnitude(long v) { return v < 0 ? -v : v; }

// A block's picture as bits: stored row `row`, pixel first + column; bounded by the data.
struct Picture {
    uint8_t* data;
    long length, rowBytes, first;
    long width, height;

    long byteOf(long row, long column) const { return row * rowBytes + (first + column) / 8; }
    uint8_t maskOf(long column) const { return uint8_t(0x80 >> ((first + column) % 8)); }
    bool at(long row, long column) const {
        if (row < 0 || column < 0) return false;
        long i = byteOf(row, column);
        return i < length && (data[i] & maskOf(column));
    }
    void put(long row, long column, bool v) const {
        if (row < 0 || column < 0) return;
        long i = byteOf(row, column);
        if (i >= length) return;
        data[i] = v ? uint8_t(data[i] | maskOf(column)) : uint8_t(data[i] & ~maskOf(column));
    }
};

Picture pictureOf(const uint8_t* block) {
    ObjectPlacement p = placementOf(block);
    long first = p.objectLeft % 8;
    if (first < 0) first += 8;
    return {const_cast<uint8_t*>(block) + objectHeaderBytes, objectDataLength(block), objectRowBytes(block),
            first, p.objectWidth, p.objectHeight};
}

// Contract: how many pixels a row of `width` keeps. Each whole eight give four; of a last
// q pixels P0 gives one, P1 one more, P3 one more and P5 one more.
long contractedWidth(long width) {
    static const long lastPart[8] = {0, 1, 2, 2, 3, 3, 4, 4};
    return 4 * (width / 8) + lastPart[width % 8];
}

// Contract: new pixel `column` from the source pixels that make it, within the picture.
bool contractedPixel(const Picture& from, long row, long column) {
    static const int firstOf[4] = {0, 1, 3, 5}, countOf[4] = {1, 2, 2, 2};
    long base = 8 * (column / 4) + firstOf[column % 4];
    for (int k = 0; k < countOf[column % 4]; ++k)
        if (base + k < from.width && from.at(row, base + k)) return true;
    return false;
}

bool transformedPixel(const Picture& from, ObjectTransform t, long row, long column) {
    switch (t) {
        // Source row i becomes new column H - 1 - i, source column c new row c.
        case ObjectTransform::rotate: return from.at(from.height - 1 - column, row);
        case ObjectTransform::expand: return from.at(row, column / 2);
        case ObjectTransform::contract: return contractedPixel(from, row, column);
        case ObjectTransform::large: return from.at(row / 2, column);
        case ObjectTransform::small:
            return from.at(2 * row, column) || (2 * row + 1 < from.height && from.at(2 * row + 1, column));
    }
    return false;
}

}  // namespace

long objectBlockSize(const uint8_t* block) { return uint16_t(objectWord(block, wordSize)); }

long objectDataLength(const uint8_t* block) {
    long d = objectBlockSize(block) - objectHeaderBytes;
    return d < 0 ? 0 : d;
}

long objectRowBytes(const uint8_t* block) {
    return rowBytes(objectWord(block, wordLeft), objectWord(block, wordRight));
}

long objectRows(const uint8_t* block) {
    return magnitude(long(objectWord(block, wordRowB)) - objectWord(block, wordRowA)) + 1;
}

long placementRowBytes(const ObjectPlacement& p) {
    return rowBytes(p.objectLeft, long(p.objectLeft) + p.objectWidth);
}

ObjectPlacement placementOf(const uint8_t* block) {
    long left = objectWord(block, wordLeft), right = objectWord(block, wordRight);
    long rowA = objectWord(block, wordRowA), rowB = objectWord(block, wordRowB);
    return {int16_t(left), int16_t(magnitude(right - left)), int16_t(magnitude(rowB - rowA))};
}

uint8_t objectDataByte(const uint8_t* block, long i) {
    return i >= 0 && i < objectDataLength(block) ? block[objectHeaderBytes + i] : 0;
}

bool objectPixel(const uint8_t* block, long row, long column) { return pictureOf(block).at(row, column); }

long shapeBlockSize(const ObjectShape& shape) {
    return (magnitude(shape.rowB - shape.rowA) + 1) * rowBytes(shape.left, shape.right) + objectHeaderBytes;
}

bool shapeFits(const ObjectShape& shape) {
    auto word = [](long v) { return v >= 0 && v <= objectMaxWord; };
    return word(shape.left) && word(shape.right) && shape.right >= shape.left && word(shape.rowA) &&
           word(shape.rowB) && shapeBlockSize(shape) <= objectMaxBlockBytes;
}

void reverseObjectBlock(uint8_t* block) {
    Picture p = pictureOf(block);
    for (long row = 0; row < objectRows(block) && row * p.rowBytes < p.length; ++row)
        for (long c = 0, d = p.width - 1; c < d; ++c, --d) {
            bool a = p.at(row, c), b = p.at(row, d);
            p.put(row, c, b);
            p.put(row, d, a);
        }
}

ObjectShape transformedShape(const uint8_t* block, ObjectTransform t) {
    ObjectShape s{objectWord(block, wordLeft), objectWord(block, wordRowA), objectWord(block, wordRight),
                  objectWord(block, wordRowB)};
    ObjectPlacement p = placementOf(block);
    long rise = s.rowB - s.rowA;  // keeps the sign of a grab made from bottom to top
    switch (t) {
        case ObjectTransform::rotate:
            // Columns end one before a byte boundary, so the rows are H div 8 + 1 bytes.
            s.left = 7 - p.objectHeight % 8;
            s.right = s.left + p.objectHeight;
            s.rowA = 0;
            s.rowB = p.objectWidth;
            break;
        case ObjectTransform::expand: s.right = s.left + 2L * p.objectWidth; break;
        case ObjectTransform::contract: s.right = s.left + contractedWidth(p.objectWidth); break;
        case ObjectTransform::large:
            s.rowB = s.rowA + 2 * rise;
            // Rows cannot be stored below zero: both move down together.
            if (s.rowB < 0) s.rowA -= s.rowB, s.rowB = 0;
            break;
        case ObjectTransform::small: s.rowB = s.rowA + (rise < 0 ? -1 : 1) * ((magnitude(rise) + 1) / 2); break;
    }
    return s;
}

void buildTransformed(const uint8_t* block, ObjectTransform t, uint8_t* out) {
    ObjectShape shape = transformedShape(block, t);
    long size = shapeBlockSize(shape);
    setObjectWord(out, wordLeft, int(shape.left));
    setObjectWord(out, wordRowA, int(shape.rowA));
    setObjectWord(out, wordRight, int(shape.right));
    setObjectWord(out, wordRowB, int(shape.rowB));
    setObjectWord(out, wordSize, int(size));
    std::memset(out + objectHeaderBytes, 0, size_t(size - objectHeaderBytes));
    Picture from = pictureOf(block), to = pictureOf(out);
    for (long row = 0; row < to.height; ++row)
        for (long column = 0; column < to.width; ++column)
            if (transformedPixel(from, t, row, column)) to.put(row, column, true);
}

}  // namespace kesto
