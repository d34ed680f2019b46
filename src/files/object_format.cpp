/*
 * Converts an object block to file bytes and back, in whole 128-byte records. checkObjectFile must
 * accept a file before decodeObject runs, which tests nothing itself.
 */
#include "files/object_format.h"

#include <cstring>

#include "objects/object_blocks.h"

namespace kesto {

std::vector<uint8_t> encodeObject(const uint8_t* block) {
    size_t size = size_t(objectBlockSize(block));
    // Rounds up: a block of 200 bytes takes 2 records, the last 56 bytes zero.
    size_t records = (size + objectRecordBytes - 1) / objectRecordBytes;
    if (records < 1) records = 1;
    std::vector<uint8_t> file(records * objectRecordBytes, 0);
    std::memcpy(file.data(), block, size);
    return file;
}

size_t objectBlockLength(size_t n) {
    return (n + objectRecordBytes - 1) / objectRecordBytes * objectRecordBytes;
}

ObjectFileStatus checkObjectFile(const uint8_t* bytes, size_t n) {
    if (n < size_t(objectHeaderBytes)) return ObjectFileStatus::damaged;
    int16_t left = objectWord(bytes, wordLeft), right = objectWord(bytes, wordRight);
    if (left < 0 || right < left || objectWord(bytes, wordRowA) < 0 || objectWord(bytes, wordRowB) < 0)
        return ObjectFileStatus::damaged;
    // The rounded length is tested, not n, because that is what goes into the size word.
    if (objectBlockLength(n) > size_t(objectMaxBlockBytes)) return ObjectFileStatus::tooLarge;
    return ObjectFileStatus::usable;
}

void decodeObject(const uint8_t* bytes, size_t n, uint8_t* block) {
    size_t length = objectBlockLength(n);
    std::memcpy(block, bytes, n);
    std::memset(block + n, 0, length - n);
    // Must follow the copy, which brings in the file's own size word.
    setObjectWord(block, wordSize, int(length));
}

}  // namespace kesto
