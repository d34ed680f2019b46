#include "objects/object_blocks.h"

#include <cstring>

namespace kesto {

namespace {

// The data of a block, bounded: reads beyond it give zero, writes beyond it are dropped.
struct Data {
    uint8_t* bytes;
    long length;
    uint8_t get(long i) const { return i >= 0 && i < length ? bytes[i] : 0; }
    void set(long i, uint8_t v) const {
        if (i >= 0 && i < length) bytes[i] = v;
    }
};

Data dataOf(const uint8_t* block) {
    return {const_cast<uint8_t*>(block) + objectHeaderBytes, objectDataLength(block)};
}

// Pascal's div: truncates toward zero, as the stored headers were computed.
long rowBytes(long left, long right) {
    long n = right / 8 - left / 8 + 1;
    return n < 1 ? 1 : n;
}

constexpr uint8_t reversedBits(uint8_t b) {
    uint8_t r = 0;
    for (int i = 0; i < 8; ++i)
        if (b & (1 << i)) r = uint8_t(r | (0x80 >> i));
    return r;
}

struct ByteTable {
    uint8_t v[256];
};
constexpr ByteTable reversedTable() {
    ByteTable t{};
    for (int b = 0; b < 256; ++b) t.v[b] = reversedBits(uint8_t(b));
    return t;
}
constexpr ByteTable reversed = reversedTable();

// Four pixels, each doubled: pixel i of the nibble becomes pixels 2i and 2i + 1.
constexpr uint8_t doubledNibble(unsigned nibble) {
    uint8_t r = 0;
    for (int i = 0; i < 4; ++i)
        if (nibble & (8 >> i)) r = uint8_t(r | (0xC0 >> (2 * i)));
    return r;
}

// Four pixels from eight: P0, P1 or P2, P3 or P4, P5 or P6; P7 is not used.
constexpr uint8_t halvedByte(uint8_t b) {
    return uint8_t(((b & 0x80) ? 8 : 0) | ((b & 0x60) ? 4 : 0) | ((b & 0x18) ? 2 : 0) |
                   ((b & 0x06) ? 1 : 0));
}

// The new block starts as a copy of the old header with the new size and zero data.
void startBlock(const uint8_t* block, uint8_t* out, long size) {
    std::memcpy(out, block, objectHeaderBytes);
    std::memset(out + objectHeaderBytes, 0, size_t(size - objectHeaderBytes));
    setObjectWord(out, wordSize, int(size));
}

long doubledDataSize(const uint8_t* block) { return 2 * objectDataLength(block) + objectHeaderBytes; }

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
    long d = long(objectWord(block, wordRowB)) - objectWord(block, wordRowA);
    return (d < 0 ? -d : d) + 1;
}

long placementRowBytes(const ObjectPlacement& p) {
    return rowBytes(p.objectLeft, long(p.objectLeft) + p.objectWidth);
}

uint8_t objectDataByte(const uint8_t* block, long i) { return dataOf(block).get(i); }

void reverseRows(uint8_t* block, const ObjectPlacement& p) {
    Data data = dataOf(block);
    long n = placementRowBytes(p);
    for (long row = 0; row <= p.objectHeight && row * n < data.length; ++row) {
        long first = row * n;
        for (long j = 0, k = n - 1; j <= k; ++j, --k) {
            uint8_t a = data.get(first + j), b = data.get(first + k);
            data.set(first + j, reversed.v[b]);
            data.set(first + k, reversed.v[a]);
        }
    }
}

long rotatedBlockSize(const uint8_t* block, const ObjectPlacement& p) {
    long h = p.objectHeight < 0 ? 0 : p.objectHeight;
    long k = h / 8 + 1;
    return (8 * objectRowBytes(block) + 1) * k + objectHeaderBytes;
}

void buildRotated(const uint8_t* block, uint8_t* out, ObjectPlacement& p) {
    long size = rotatedBlockSize(block, p);
    startBlock(block, out, size);
    Data from = dataOf(block), to{out + objectHeaderBytes, size - objectHeaderBytes};
    long n = objectRowBytes(block);
    long h = p.objectHeight < 0 ? 0 : p.objectHeight;
    long k = h / 8 + 1, r = h % 8;
    // Source row i becomes new column 8k - 1 - i; source pixel q becomes new row q. The
    // rows from H on count as blank, stored row H among them.
    for (long i = 0; i < h && i * n < from.length; ++i) {
        long column = 8 * k - 1 - i;
        uint8_t bit = uint8_t(0x80 >> (column % 8));
        for (long j = 0; j < n; ++j) {
            uint8_t b = from.get(i * n + j);
            if (!b) continue;
            for (int q = 0; q < 8; ++q) {
                if (!(b & (0x80 >> q))) continue;
                long at = (8 * j + q) * k + column / 8;
                to.set(at, uint8_t(to.get(at) | bit));
            }
        }
    }
    setObjectWord(out, wordLeft, int(r));
    setObjectWord(out, wordRowA, 0);
    setObjectWord(out, wordRight, int(8 * k - 1));
    setObjectWord(out, wordRowB, int(8 * n));
    p.objectLeft = int16_t(r);
    p.objectWidth = int16_t(8 * k - r - 1);
    p.objectHeight = int16_t(8 * n);
}

long expandedBlockSize(const uint8_t* block) { return doubledDataSize(block); }

void buildExpanded(const uint8_t* block, uint8_t* out, ObjectPlacement& p) {
    long size = expandedBlockSize(block);
    startBlock(block, out, size);
    Data from = dataOf(block);
    uint8_t* to = out + objectHeaderBytes;
    for (long i = 0; i < from.length; ++i) {
        uint8_t b = from.bytes[i];
        to[2 * i] = doubledNibble(b >> 4);
        to[2 * i + 1] = doubledNibble(b & 15);
    }
    long width = 16 * (objectRowBytes(block) - 1) + 8;
    setObjectWord(out, wordRight, int(objectWord(block, wordLeft) + width));
    p.objectWidth = int16_t(width);
}

namespace {

long contractedWidth(long n) {
    long d = n - 1;
    return d % 2 ? 4 * d - 4 : 4 * d - 5;
}

// The new header's row length; wider than n div 2 when left mod 8 >= 5 and n is odd.
long contractedRowBytes(const uint8_t* block) {
    long left = objectWord(block, wordLeft);
    return rowBytes(left, left + contractedWidth(objectRowBytes(block)));
}

}  // namespace

long contractedBlockSize(const uint8_t* block) {
    long n = objectRowBytes(block);
    if (n <= 1) return 0;
    long d = objectDataLength(block);
    long length = d / 2;
    long newN = contractedRowBytes(block);
    if (newN != n / 2) {
        // Room for every row the old data holds at the wider row length.
        long heldRows = (d + n - 1) / n;
        long rows = objectRows(block) < heldRows ? objectRows(block) : heldRows;
        if (rows * newN > length) length = rows * newN;
    }
    return length + objectHeaderBytes;
}

void buildContracted(const uint8_t* block, uint8_t* out, ObjectPlacement& p) {
    long size = contractedBlockSize(block);
    if (size == 0) return;
    startBlock(block, out, size);
    Data from = dataOf(block), to{out + objectHeaderBytes, size - objectHeaderBytes};
    long n = objectRowBytes(block), newN = contractedRowBytes(block);
    long rows = objectRows(block);
    for (long row = 0; row < rows && row * n < from.length && row * newN < to.length; ++row) {
        for (long j = 0; j < n / 2; ++j) {
            uint8_t b1 = from.get(row * n + 2 * j), b2 = from.get(row * n + 2 * j + 1);
            to.set(row * newN + j, uint8_t(halvedByte(b1) << 4 | halvedByte(b2)));
        }
    }
    long width = contractedWidth(n);
    setObjectWord(out, wordRight, int(objectWord(block, wordLeft) + width));
    p.objectWidth = int16_t(width);
}

long doubledBlockSize(const uint8_t* block) { return doubledDataSize(block); }

void buildLarge(const uint8_t* block, uint8_t* out, ObjectPlacement& p) {
    long size = doubledBlockSize(block);
    startBlock(block, out, size);
    Data from = dataOf(block), to{out + objectHeaderBytes, size - objectHeaderBytes};
    long n = objectRowBytes(block), rows = objectRows(block);
    for (long row = 0; row < rows && row * n < from.length; ++row)
        for (long j = 0; j < n; ++j) {
            uint8_t b = from.get(row * n + j);
            to.set(2 * row * n + j, b);
            to.set((2 * row + 1) * n + j, b);
        }
    setObjectWord(out, wordRowB, 2 * objectWord(block, wordRowB));
    p.objectHeight = int16_t(2 * p.objectHeight);
}

void buildSmall(const uint8_t* block, uint8_t* out, ObjectPlacement& p) {
    long size = doubledBlockSize(block);
    startBlock(block, out, size);
    Data from = dataOf(block), to{out + objectHeaderBytes, size - objectHeaderBytes};
    long n = objectRowBytes(block), rows = objectRows(block);
    for (long k = 0; 2 * k < rows && 2 * k * n < from.length; ++k)
        for (long j = 0; j < n; ++j) {
            uint8_t b = from.get(2 * k * n + j);
            if (2 * k + 1 < rows) b = uint8_t(b | from.get((2 * k + 1) * n + j));
            to.set(k * n + j, b);
        }
    setObjectWord(out, wordRowB, objectWord(block, wordRowB) / 2);
    p.objectHeight = int16_t(p.objectHeight / 2);
}

}  // namespace kesto
