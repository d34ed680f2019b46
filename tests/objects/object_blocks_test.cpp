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

bool bitAt(const Block& b, long row, long pixel, long n) {
    return b[objectHeaderBytes + row * n + pixel / 8] & (0x80 >> (pixel % 8));
}

std::vector<uint8_t> dataOf(const Block& b) { return {b.begin() + objectHeaderBytes, b.end()}; }

using Builder = void (*)(const uint8_t*, uint8_t*, ObjectPlacement&);

Block build(const Block& b, long size, Builder f, ObjectPlacement& p) {
    Block out(size_t(size), 0xEE);
    f(b.data(), out.data(), p);
    EXPECT_EQ(objectBlockSize(out.data()), size);
    return out;
}

TEST(ObjectBlocks, RotateOfAnObjectTenRowsHigh) {
    // Two bytes a row, eleven stored rows; the last one is not drawn and counts as blank.
    std::vector<uint8_t> data = someBytes(22, 7);
    data[20] = data[21] = 0xFF;
    Block b = makeBlock(3, 40, 15, 50, data);
    ObjectPlacement p{3, 12, 10};
    long size = rotatedBlockSize(b.data(), p);
    EXPECT_EQ(size, (8 * 2 + 1) * 2 + 10);
    Block r = build(b, size, buildRotated, p);
    EXPECT_EQ(objectWord(r.data(), wordLeft), 2);
    EXPECT_EQ(objectWord(r.data(), wordRowA), 0);
    EXPECT_EQ(objectWord(r.data(), wordRight), 15);
    EXPECT_EQ(objectWord(r.data(), wordRowB), 16);
    EXPECT_EQ(p.objectLeft, 2);
    EXPECT_EQ(p.objectWidth, 13);
    EXPECT_EQ(p.objectHeight, 16);
    for (int row = 0; row <= 16; ++row)
        for (int column = 0; column < 16; ++column) {
            // Source rows 0 to 9 in columns 15 down to 6; source pixel q in new row q.
            int i = 15 - column;
            bool expected = row < 16 && i < 10 && bitAt(b, i, row, 2);
            EXPECT_EQ(bitAt(r, row, column, 2), expected) << "row " << row << " column " << column;
        }
}

TEST(ObjectBlocks, ReverseMirrorsEachWholeStoredRowAndTwiceRestores) {
    Block b = makeBlock(13, 5, 34, 8, someBytes(16, 3));  // n = 4, 4 rows
    const Block unmirrored = b;
    ObjectPlacement p{13, 21, 3};
    reverseRows(b.data(), p);
    for (int row = 0; row < 4; ++row)
        for (int q = 0; q < 32; ++q) EXPECT_EQ(bitAt(b, row, q, 4), bitAt(unmirrored, row, 31 - q, 4));
    EXPECT_TRUE(std::equal(b.begin(), b.begin() + objectHeaderBytes, unmirrored.begin()));
    reverseRows(b.data(), p);
    EXPECT_EQ(b, unmirrored);
}

TEST(ObjectBlocks, SmallAfterLargeFromRowZeroGivesTheRowsBack) {
    const std::vector<uint8_t> rows = someBytes(11 * 3, 11);
    Block b = makeBlock(10, 0, 25, 10, rows);  // the grab from (10, 0) to (25, 10)
    ObjectPlacement p{10, 15, 10};
    Block large = build(b, doubledBlockSize(b.data()), buildLarge, p);
    EXPECT_EQ(objectWord(large.data(), wordRowB), 20);
    EXPECT_EQ(p.objectHeight, 20);
    for (int row = 0; row < 22; ++row)
        for (int j = 0; j < 3; ++j) EXPECT_EQ(large[10 + row * 3 + j], rows[(row / 2) * 3 + j]);
    Block small = build(large, doubledBlockSize(large.data()), buildSmall, p);
    EXPECT_EQ(objectWord(small.data(), wordRowB), 10);
    EXPECT_EQ(p.objectHeight, 10);
    // Small keeps twice the data length: the rows come back, the rest is blank.
    std::vector<uint8_t> expected = rows;
    expected.resize(4 * rows.size(), 0);
    EXPECT_EQ(dataOf(small), expected);
}

TEST(ObjectBlocks, SmallOrsPairsOfRowsAndKeepsALastLoneRow) {
    Block b = makeBlock(0, 0, 7, 2, {0x81, 0x18, 0x42});  // three rows of one byte
    ObjectPlacement p{0, 7, 2};
    Block s = build(b, doubledBlockSize(b.data()), buildSmall, p);
    EXPECT_EQ(dataOf(s), (std::vector<uint8_t>{0x99, 0x42, 0, 0, 0, 0}));
    EXPECT_EQ(objectWord(s.data(), wordRowB), 1);
    EXPECT_EQ(p.objectHeight, 1);
}

TEST(ObjectBlocks, LargeOfAnObjectNotFromRowZero) {
    // Rows 20 to 30: Large doubles rowB to 60, so the header describes 41 rows while the
    // block holds 22; a second Large reads the missing rows as blank and writes only
    // what its block holds.
    const std::vector<uint8_t> rows = someBytes(11, 5);
    Block b = makeBlock(0, 20, 7, 30, rows);
    ObjectPlacement p{0, 7, 10};
    Block once = build(b, doubledBlockSize(b.data()), buildLarge, p);
    EXPECT_EQ(objectWord(once.data(), wordRowB), 60);
    Block twice = build(once, doubledBlockSize(once.data()), buildLarge, p);
    EXPECT_EQ(objectWord(twice.data(), wordRowB), 120);
    EXPECT_EQ(p.objectHeight, 40);
    ASSERT_EQ(twice.size(), 10u + 44);
    for (int row = 0; row < 44; ++row) EXPECT_EQ(twice[10 + row], rows[row / 4]) << row;
}

TEST(ObjectBlocks, ExpandDoublesEveryPixelOfEveryByte) {
    Block b = makeBlock(4, 0, 20, 1, {0xA5, 0x0F, 0x80, 0x60, 0x01, 0xFF});  // n = 3
    ObjectPlacement p{4, 16, 1};
    Block e = build(b, expandedBlockSize(b.data()), buildExpanded, p);
    EXPECT_EQ(dataOf(e), (std::vector<uint8_t>{0xCC, 0x33, 0x00, 0xFF, 0xC0, 0x00, 0x3C, 0x00,
                                                0x00, 0x03, 0xFF, 0xFF}));
    EXPECT_EQ(p.objectWidth, 16 * 2 + 8);
    EXPECT_EQ(objectWord(e.data(), wordRight), 4 + 40);
    EXPECT_EQ(objectWord(e.data(), wordLeft), 4);
    EXPECT_EQ(p.objectLeft, 4);
}

TEST(ObjectBlocks, ContractHalvesEachPairOfBytes) {
    // Each single pixel of b1 and of b2: where it lands in the new byte (P7 is not used).
    const uint8_t fromLeft[8] = {0x80, 0x40, 0x40, 0x20, 0x20, 0x10, 0x10, 0x00};
    for (int pixel = 0; pixel < 8; ++pixel) {
        SCOPED_TRACE(pixel);
        uint8_t bit = uint8_t(0x80 >> pixel);
        Block b = makeBlock(0, 0, 15, 1, {bit, 0, 0, bit});  // n = 2, two rows
        ObjectPlacement p{0, 15, 1};
        Block c = build(b, contractedBlockSize(b.data()), buildContracted, p);
        EXPECT_EQ(dataOf(c), (std::vector<uint8_t>{fromLeft[pixel], uint8_t(fromLeft[pixel] >> 4)}));
        EXPECT_EQ(p.objectWidth, 0);  // d = 1: 4d - 4
    }
}

TEST(ObjectBlocks, ContractWritesRowsAtTheNewHeadersRowLength) {
    struct Case {
        const char* name;
        int left, right;
        long newRowBytes, width, size;
    } cases[] = {
        // n = 4, d = 3: width 8, two bytes a row, D div 2.
        {"even row length", 0, 31, 2, 8, 10 + 6},
        // n = 5, d = 4: width 11; from left mod 8 = 0 that is two bytes a row, and D div 2
        // keeps the half byte left over.
        {"odd row length from column 0", 0, 39, 2, 11, 10 + 7},
        // From left mod 8 = 5 the same width spans three bytes: the rows go three apart,
        // the third byte blank.
        {"odd row length from column 5", 13, 45, 3, 11, 10 + 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        long n = c.right / 8 - c.left / 8 + 1;
        std::vector<uint8_t> data = someBytes(size_t(3 * n), 9);
        Block b = makeBlock(c.left, 0, c.right, 2, data);
        ObjectPlacement p{int16_t(c.left), int16_t(c.right - c.left), 2};
        ASSERT_EQ(contractedBlockSize(b.data()), c.size);
        Block k = build(b, c.size, buildContracted, p);
        EXPECT_EQ(p.objectWidth, c.width);
        EXPECT_EQ(objectWord(k.data(), wordRight), c.left + c.width);
        EXPECT_EQ(objectRowBytes(k.data()), c.newRowBytes);
        EXPECT_EQ(placementRowBytes(p), c.newRowBytes);
        for (long row = 0; row < 3; ++row)
            for (long j = 0; j < c.newRowBytes; ++j) {
                long at = row * c.newRowBytes + j;
                if (at >= c.size - 10) continue;
                uint8_t expected = 0;
                if (j < n / 2) {
                    uint8_t b1 = data[size_t(row * n + 2 * j)], b2 = data[size_t(row * n + 2 * j + 1)];
                    auto half = [](uint8_t v) {
                        return ((v & 0x80) ? 8 : 0) | ((v & 0x60) ? 4 : 0) | ((v & 0x18) ? 2 : 0) |
                               ((v & 0x06) ? 1 : 0);
                    };
                    expected = uint8_t(half(b1) << 4 | half(b2));
                }
                EXPECT_EQ(k[size_t(10 + at)], expected) << "row " << row << " byte " << j;
            }
    }
}

TEST(ObjectBlocks, ContractOfOneByteRowsDoesNothing) {
    Block b = makeBlock(8, 0, 12, 3, someBytes(4, 1));
    EXPECT_EQ(contractedBlockSize(b.data()), 0);
}

TEST(ObjectBlocks, NothingReadsOrWritesOutsideTheData) {
    // Headers that describe far more than the four data bytes the blocks hold.
    const Block sources[] = {
        makeBlock(0, 0, 639, 199, {0xFF, 0x81, 0x42, 0x24}),
        makeBlock(5, 3, 300, 9000, {0x12, 0x34, 0x56, 0x78}),
        makeBlock(7, 0, 8, 32767, {0xF0, 0x0F, 0xAA, 0x55}),
    };
    for (const Block& source : sources) {
        ObjectPlacement p{objectWord(source.data(), wordLeft),
                          int16_t(objectWord(source.data(), wordRight) - objectWord(source.data(), wordLeft)),
                          int16_t(objectWord(source.data(), wordRowB) - objectWord(source.data(), wordRowA))};
        struct Step {
            long size;
            Builder f;
        } steps[] = {{rotatedBlockSize(source.data(), p), buildRotated},
                     {expandedBlockSize(source.data()), buildExpanded},
                     {contractedBlockSize(source.data()), buildContracted},
                     {doubledBlockSize(source.data()), buildLarge},
                     {doubledBlockSize(source.data()), buildSmall}};
        for (const Step& s : steps) {
            if (s.size <= 0 || s.size > objectMaxBlockBytes) continue;
            ObjectPlacement q = p;
            build(source, s.size, s.f, q);
        }
        Block mirrored = source;
        reverseRows(mirrored.data(), p);
        EXPECT_EQ(objectDataByte(source.data(), 4), 0);
        EXPECT_EQ(objectDataByte(source.data(), -1), 0);
    }
}

}  // namespace
}  // namespace kesto::test
