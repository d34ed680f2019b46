// The object block's transforms on blocks made by hand, each in a vector of exactly its
// size so that a read or write outside it is caught.
#include "objects/object_blocks.h"

#include <gtest/gtest.h>

#include <vector>

namespace kesto::test {
namespace {

using Block = std::vector<uint8_t>;

Block makeBlock(int left, int rowA, int right, int rowB, const std::vector<uint8_t>& data) {
    Block b(objectHeaderBytes + data.size());
    setObjectWord(b.data(), wordLeft, left);
    setObjectWord(b.data(), wordRowA, rowA);
    setObjectWord(b.data(), wordRight, right);
    setObjectWord(b.data(), wordRowB, rowB);
    setObjectWord(b.data(), wordSize, int(b.size()));
    std::copy(data.begin(), data.end(), b.begin() + objectHeaderBytes);
    return b;
}

std::vector<uint8_t> someBytes(size_t n, unsigned seed) {
    std::vector<uint8_t> v(n);
    for (auto& b : v) b = uint8_t((seed = seed * 1103515245u + 12345u) >> 16);
    return v;
}

// Stored pixel `pixel` of stored row `row`, rows n bytes long.
bool bitAt(const Block& b, long row, long pixel, long n) {
    return b[size_t(objectHeaderBytes + row * n + pixel / 8)] & (0x80 >> (pixel % 8));
}

std::vector<int> headerOf(const Block& b) {
    return {objectWord(b.data(), wordLeft), objectWord(b.data(), wordRowA), objectWord(b.data(), wordRight),
            objectWord(b.data(), wordRowB), int(objectBlockSize(b.data()))};
}

Block transformed(const Block& b, ObjectTransform t) {
    ObjectShape shape = transformedShape(b.data(), t);
    EXPECT_TRUE(shapeFits(shape));
    Block out(size_t(shapeBlockSize(shape)), 0xEE);
    buildTransformed(b.data(), t, out.data());
    EXPECT_EQ(objectBlockSize(out.data()), long(out.size()));
    return out;
}

constexpr ObjectTransform everyTransform[] = {ObjectTransform::rotate, ObjectTransform::expand,
                                              ObjectTransform::contract, ObjectTransform::large,
                                              ObjectTransform::small};

TEST(ObjectBlocks, RotateOfAnObjectTenRowsHigh) {
    // 12 x 10 pixels from stored pixel 3: two bytes a row, eleven stored rows.
    Block b = makeBlock(3, 40, 15, 50, someBytes(22, 7));
    Block r = transformed(b, ObjectTransform::rotate);
    // k = 2 bytes a row; the picture's 10 columns end at column 14, one before the byte
    // boundary, so the header's row length is the block's; 12 rows and one more.
    EXPECT_EQ(headerOf(r), (std::vector<int>{5, 0, 15, 12, 13 * 2 + 10}));
    ObjectPlacement p = placementOf(r.data());
    EXPECT_EQ(p.objectLeft, 5);
    EXPECT_EQ(p.objectWidth, 10);
    EXPECT_EQ(p.objectHeight, 12);
    for (int row = 0; row <= 12; ++row)
        for (int column = 0; column < 16; ++column) {
            // Source row i in column 14 - i; the source's picture column c in new row c.
            int i = 14 - column;
            bool expected = row < 12 && i >= 0 && i < 10 && bitAt(b, i, 3 + row, 2);
            EXPECT_EQ(bitAt(r, row, column, 2), expected) << "row " << row << " column " << column;
        }
}

TEST(ObjectBlocks, RotateRowsEndOneBeforeAByteBoundary) {
    struct Case {
        int height, left, right;
    } cases[] = {{0, 7, 7}, {1, 6, 7}, {7, 0, 7}, {8, 7, 15}, {9, 6, 15}, {16, 7, 23}, {23, 0, 23}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        Block b = makeBlock(10, 0, 19, c.height, someBytes(size_t(2 * (c.height + 1)), 3));
        Block r = transformed(b, ObjectTransform::rotate);
        EXPECT_EQ(headerOf(r), (std::vector<int>{c.left, 0, c.right, 9, 10 * (c.height / 8 + 1) + 10}));
    }
}

TEST(ObjectBlocks, ReverseMirrorsThePictureInItsOwnColumnsAndTwiceRestores) {
    Block b = makeBlock(13, 5, 34, 8, someBytes(16, 3));  // 21 x 3 from stored pixel 5, n = 4
    const Block unmirrored = b;
    reverseObjectBlock(b.data());
    for (int row = 0; row < 4; ++row)
        for (int q = 0; q < 32; ++q) {
            int from = q >= 5 && q < 26 ? 30 - q : q;  // picture column c and 20 - c swap
            EXPECT_EQ(bitAt(b, row, q, 4), bitAt(unmirrored, row, from, 4)) << row << ", " << q;
        }
    EXPECT_EQ(headerOf(b), headerOf(unmirrored));
    reverseObjectBlock(b.data());
    EXPECT_EQ(b, unmirrored);
}

TEST(ObjectBlocks, SmallAfterLargeFromRowZeroGivesTheRowsBack) {
    const std::vector<uint8_t> rows = someBytes(11 * 3, 11);
    Block b = makeBlock(8, 0, 31, 10, rows);  // the grab from (8, 0) to (31, 10): 23 x 10
    Block large = transformed(b, ObjectTransform::large);
    EXPECT_EQ(headerOf(large), (std::vector<int>{8, 0, 31, 20, 21 * 3 + 10}));
    Block small = transformed(large, ObjectTransform::small);
    EXPECT_EQ(headerOf(small), headerOf(b));
    // The ten rows of 23 pixels that Drop draws; the column and the row beyond are blank.
    std::vector<uint8_t> expected(rows.begin(), rows.begin() + 30);
    for (size_t i = 2; i < 30; i += 3) expected[i] &= 0xFE;
    expected.resize(33, 0);
    EXPECT_EQ(std::vector<uint8_t>(small.begin() + 10, small.end()), expected);
}

TEST(ObjectBlocks, LargeAndSmallKeepRowAAndTheDirectionOfTheGrab) {
    struct Case {
        const char* name;
        ObjectTransform t;
        int rowA, rowB, newRowA, newRowB;
    } cases[] = {
        {"large", ObjectTransform::large, 20, 30, 20, 40},
        {"large from bottom to top", ObjectTransform::large, 30, 20, 30, 10},
        // Twice 40 rows up from row 50 would end at row -30: both rows move down together.
        {"large up past row 0", ObjectTransform::large, 50, 10, 80, 0},
        {"small", ObjectTransform::small, 20, 30, 20, 25},
        {"small of an odd height", ObjectTransform::small, 20, 29, 20, 25},
        {"small from bottom to top", ObjectTransform::small, 29, 20, 29, 24},
        {"small of one row", ObjectTransform::small, 7, 8, 7, 8},
        {"small of no rows", ObjectTransform::small, 7, 7, 7, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int rows = std::abs(c.rowB - c.rowA) + 1;
        Block b = makeBlock(0, c.rowA, 10, c.rowB, someBytes(size_t(2 * rows), 5));
        Block t = transformed(b, c.t);
        int newRows = std::abs(c.newRowB - c.newRowA) + 1;
        EXPECT_EQ(headerOf(t), (std::vector<int>{0, c.newRowA, 10, c.newRowB, 2 * newRows + 10}));
    }
}

TEST(ObjectBlocks, ExpandAndContractWidths) {
    struct Case {
        int width, contracted;
    } cases[] = {
        // Eight pixels give four; of the rest P0 gives one, P1 one more, P3 and P5 one more each.
        {1, 1}, {2, 2}, {3, 2}, {4, 3}, {5, 3}, {6, 4}, {7, 4}, {8, 4},
        {9, 5}, {15, 8}, {16, 8}, {17, 9}, {0, 0},
    };
    for (const auto& c : cases)
        for (int s = 0; s < 8; ++s) {
            SCOPED_TRACE(testing::Message() << c.width << " from stored pixel " << s);
            int left = 16 + s, right = left + c.width;
            Block b = makeBlock(left, 3, right, 6, someBytes(size_t(4 * (right / 8 - 1)), 2));
            EXPECT_EQ(headerOf(transformed(b, ObjectTransform::expand))[2], left + 2 * c.width);
            EXPECT_EQ(headerOf(transformed(b, ObjectTransform::contract))[2], left + c.contracted);
        }
}

TEST(ObjectBlocks, ContractCountsTheEightPixelsFromTheObjectsLeftEdge) {
    // One picture pixel set: where it lands (P7 of each eight is not used).
    const int landsAt[8] = {0, 1, 1, 2, 2, 3, 3, -1};
    for (int s = 0; s < 8; ++s)
        for (int column = 0; column < 16; ++column) {
            SCOPED_TRACE(testing::Message() << "column " << column << " from stored pixel " << s);
            std::vector<uint8_t> data(3 * 2, 0);
            int q = s + column;
            data[size_t(q / 8)] = uint8_t(0x80 >> (q % 8));
            Block c = transformed(makeBlock(s, 0, s + 16, 1, data), ObjectTransform::contract);
            ObjectPlacement p = placementOf(c.data());
            ASSERT_EQ(p.objectWidth, 8);
            int expected = landsAt[column % 8] < 0 ? -1 : 4 * (column / 8) + landsAt[column % 8];
            for (int k = 0; k < 8; ++k) EXPECT_EQ(objectPixel(c.data(), 0, k), k == expected) << k;
        }
}

TEST(ObjectBlocks, WhatLiesAroundThePictureNeverComesIntoIt) {
    // Every stored pixel set but the picture's: no transform may show one of them.
    for (int w : {9, 10, 12, 13, 14})
        for (int s = 0; s < 8; ++s)
            for (ObjectTransform t : everyTransform) {
                SCOPED_TRACE(testing::Message() << w << " wide from stored pixel " << s << ", transform " << int(t));
                int n = (8 + s + w) / 8 - (8 + s) / 8 + 1;
                Block b = makeBlock(8 + s, 0, 8 + s + w, 5, std::vector<uint8_t>(size_t(6 * n), 0xFF));
                for (int row = 0; row < 5; ++row)
                    for (int c = 0; c < w; ++c)
                        b[size_t(10 + row * n + (s + c) / 8)] &= uint8_t(~(0x80 >> ((s + c) % 8)));
                Block out = transformed(b, t);
                ObjectPlacement p = placementOf(out.data());
                EXPECT_GT(p.objectWidth, 0);
                for (int row = 0; row < p.objectHeight; ++row)
                    for (int c = 0; c < p.objectWidth; ++c)
                        ASSERT_FALSE(objectPixel(out.data(), row, c)) << row << ", " << c;
            }
}

TEST(ObjectBlocks, NothingReadsOrWritesOutsideTheData) {
    // Headers that describe far more than the four data bytes the blocks hold.
    const Block sources[] = {
        makeBlock(0, 0, 639, 199, {0xFF, 0x81, 0x42, 0x24}),
        makeBlock(5, 3, 300, 9000, {0x12, 0x34, 0x56, 0x78}),
        makeBlock(7, 0, 8, 32767, {0xF0, 0x0F, 0xAA, 0x55}),
        makeBlock(3, 40, 9, 32767, {0xF0, 0x0F, 0xAA, 0x55}),
    };
    for (const Block& source : sources) {
        for (ObjectTransform t : everyTransform) {
            ObjectShape shape = transformedShape(source.data(), t);
            if (!shapeFits(shape)) continue;
            Block out(size_t(shapeBlockSize(shape)), 0xEE);
            buildTransformed(source.data(), t, out.data());
        }
        Block mirrored = source;
        reverseObjectBlock(mirrored.data());
        EXPECT_EQ(objectDataByte(source.data(), 4), 0);
        EXPECT_EQ(objectDataByte(source.data(), -1), 0);
    }
}

TEST(ObjectBlocks, ShapesThatAFileCannotHoldBack) {
    struct Case {
        const char* name;
        ObjectShape shape;
        bool fits;
    } cases[] = {
        {"the whole screen", {0, 0, 639, 199}, true},
        {"rowB at 32767", {0, 32700, 7, 32767}, true},
        {"rowB past 32767", {0, 32700, 7, 32768}, false},
        {"right past 32767", {32760, 0, 32768, 0}, false},
        {"a row below zero", {0, 10, 7, -1}, false},
        {"size past the size word", {0, 0, 639, 819}, false},
        {"size just within", {0, 0, 639, 818}, true},
    };
    for (const auto& c : cases) EXPECT_EQ(shapeFits(c.shape), c.fits) << c.name;
}

}  // namespace
}  // namespace kesto::test
