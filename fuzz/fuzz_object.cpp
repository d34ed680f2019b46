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

// One transform into a block of exactly its size; false when it could not be held.
static bool transform(int which, Block& b) {
    if (which == 5) {
        reverseObjectBlock(b.data());
        return true;
    }
    ObjectTransform t = ObjectTransform(which);
    ObjectShape shape = transformedShape(b.data(), t);
    if (!shapeFits(shape)) return false;
    long size = shapeBlockSize(shape);
    Block out(size_t(size), 0xEE);
    buildTransformed(b.data(), t, out.data());
    check(objectBlockSize(out.data()) == size);
    // What it builds reads back as it was built.
    std::vector<uint8_t> file = encodeObject(out.data());
    check(checkObjectFile(file.data(), file.size()) == ObjectFileStatus::usable);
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
        transform(which, b);
    }
    Block b = block;
    unsigned pick = data[0];
    for (int step = 0; step < 4; ++step, pick /= 6) transform(int(pick % 6), b);
    return 0;
}
