// Any file read as an object either is refused or becomes a block of whole records that
// writes back unchanged; every transform of such a block, and of its results, stays
// inside the blocks it reads and writes (each block is a vector of exactly its size).
#include <cstdlib>
#include <cstring>
#include <vector>

#include "files/object_format.h"
#include "objects/object_blocks.h"

using namespace kesto;

static void check(bool ok) {
    if (!ok) std::abort();
}

using Block = std::vector<uint8_t>;

static ObjectPlacement placementOf(const Block& b) {
    int left = objectWord(b.data(), wordLeft), right = objectWord(b.data(), wordRight);
    int rowA = objectWord(b.data(), wordRowA), rowB = objectWord(b.data(), wordRowB);
    return {int16_t(left), int16_t(std::abs(right - left)), int16_t(std::abs(rowB - rowA))};
}

// One transform into a block of exactly its size; false when it could not be held.
static bool transform(int which, Block& b, ObjectPlacement& p) {
    long size = 0;
    void (*build)(const uint8_t*, uint8_t*, ObjectPlacement&) = nullptr;
    switch (which) {
        case 0: size = rotatedBlockSize(b.data(), p), build = buildRotated; break;
        case 1: size = expandedBlockSize(b.data()), build = buildExpanded; break;
        case 2: size = contractedBlockSize(b.data()), build = buildContracted; break;
        case 3: size = doubledBlockSize(b.data()), build = buildLarge; break;
        case 4: size = doubledBlockSize(b.data()), build = buildSmall; break;
        default:
            reverseRows(b.data(), p);
            return true;
    }
    if (size <= 0 || size > objectMaxBlockBytes) return false;
    Block out(size_t(size), 0xEE);
    build(b.data(), out.data(), p);
    check(objectBlockSize(out.data()) == size);
    b.swap(out);
    return true;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ObjectFileStatus status = checkObjectFile(data, size);
    if (status != ObjectFileStatus::usable) {
        check(size < 10 || status == ObjectFileStatus::tooLarge ||
              objectWord(data, wordLeft) < 0 || objectWord(data, wordRight) < objectWord(data, wordLeft) ||
              objectWord(data, wordRowA) < 0 || objectWord(data, wordRowB) < 0);
        return 0;
    }
    size_t length = objectBlockLength(size);
    check(length % objectRecordBytes == 0 && length >= size && length <= 65535);
    Block block(length, 0xEE);
    decodeObject(data, size, block.data());
    check(size_t(objectBlockSize(block.data())) == length);
    check(std::memcmp(block.data() + 10, data + 10, size - 10) == 0);
    for (size_t i = size; i < length; ++i) check(block[i] == 0);
    Block file = encodeObject(block.data());
    check(file == block);

    // Each transform from the loaded block, then a chain of them picked by the first byte.
    for (int which = 0; which < 6; ++which) {
        Block b = block;
        ObjectPlacement p = placementOf(b);
        transform(which, b, p);
    }
    Block b = block;
    ObjectPlacement p = placementOf(b);
    unsigned pick = data[0];
    for (int step = 0; step < 4; ++step, pick /= 6) transform(int(pick % 6), b, p);
    return 0;
}
