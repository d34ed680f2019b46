// Bytes that a reader takes in order, from memory or from an open file a buffer at a
// time, so that no reader ever holds more of a file than the layout it reads can use.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "files/run_pairs.h"

namespace kesto {

struct ByteSource {
    // Puts up to n more bytes at buf and says how many; 0 at the end. Empty for memory.
    std::function<size_t(uint8_t* buf, size_t n)> more;
    const uint8_t* memory = nullptr;  // the bytes of a memory source
    std::vector<uint8_t> buffer;      // what a file source has read and not handed out
    size_t size = 0, at = 0;          // bytes there and bytes taken
    bool ended = false;               // `more` has said 0
    size_t taken = 0;                 // all bytes handed out so far
};

constexpr size_t sourceBufferBytes = 8192;

ByteSource memorySource(const uint8_t* bytes, size_t n);
ByteSource streamSource(std::function<size_t(uint8_t*, size_t)> more);

// Whether n more bytes are there (reading ahead; n up to sourceBufferBytes).
bool bytesAhead(ByteSource& s, size_t n);
// The next n bytes without taking them, or null when fewer are there.
const uint8_t* peekBytes(ByteSource& s, size_t n);
// Up to n bytes into out; fewer only at the end.
size_t takeBytes(ByteSource& s, uint8_t* out, size_t n);
// Hands out and forgets up to n bytes.
size_t skipBytes(ByteSource& s, size_t n);

// Run pairs into out[0..outSize), whole pairs as they come, as decodeRunPairs does. At
// most outSize pairs are read: a file the program writes never needs more, and only
// pairs of count 0 could make a longer one, so a reader never runs through a huge file.
RunPairsRead takeRunPairs(ByteSource& s, uint8_t* out, size_t outSize);

}  // namespace kesto
