/*
 * Hands out bytes in order from a memory block or a callback, through the same calls for both. The
 * unread bytes lie between at and size; bytesAhead refills the buffer when a stream has too few,
 * and taking or skipping moves at forward. A pointer from peekBytes into a stream's buffer holds
 * only until the next refill.
 */
#include "files/byte_source.h"

#include <cstring>

namespace kesto {

ByteSource memorySource(const uint8_t* bytes, size_t n) {
    ByteSource s;
    s.memory = bytes;
    s.size = n;
    s.ended = true;
    return s;
}

ByteSource streamSource(std::function<size_t(uint8_t*, size_t)> more) {
    ByteSource s;
    s.more = std::move(more);
    return s;
}

static const uint8_t* ahead(const ByteSource& s) {
    return (s.more ? s.buffer.data() : s.memory) + s.at;
}

bool bytesAhead(ByteSource& s, size_t n) {
    if (s.size - s.at >= n) return true;
    if (!s.more || s.ended) return false;
    if (s.buffer.size() < sourceBufferBytes) s.buffer.resize(sourceBufferBytes);
    size_t left = s.size - s.at;
    // The unread tail moves to the front to make room: with size 8192 and at 8190, two bytes move
    // and up to 8190 can follow.
    if (left > 0 && s.at > 0) std::memmove(s.buffer.data(), s.buffer.data() + s.at, left);
    s.at = 0;
    s.size = left;
    while (s.size < n && s.size < s.buffer.size() && !s.ended) {
        size_t got = s.more(s.buffer.data() + s.size, s.buffer.size() - s.size);
        if (got == 0) s.ended = true;
        s.size += got;
    }
    return s.size >= n;
}

const uint8_t* peekBytes(ByteSource& s, size_t n) { return bytesAhead(s, n) ? ahead(s) : nullptr; }

static size_t hand(ByteSource& s, uint8_t* out, size_t n) {
    size_t done = 0;
    while (done < n) {
        // Refills only when nothing unread is left, so n may exceed the buffer size.
        if (s.at == s.size && !bytesAhead(s, 1)) break;
        size_t k = s.size - s.at;
        if (k > n - done) k = n - done;
        if (out) std::memcpy(out + done, ahead(s), k);
        s.at += k;
        done += k;
    }
    s.taken += done;
    return done;
}

size_t takeBytes(ByteSource& s, uint8_t* out, size_t n) { return hand(s, out, n); }

size_t skipBytes(ByteSource& s, size_t n) { return hand(s, nullptr, n); }

RunPairsRead takeRunPairs(ByteSource& s, uint8_t* out, size_t outSize) {
    RunPairsRead r;
    size_t pairs = 0;
    while (r.filled < outSize && pairs < outSize && bytesAhead(s, 2)) {
        const uint8_t* p = ahead(s);
        size_t count = p[0];
        uint8_t value = p[1];
        s.at += 2;
        s.taken += 2;
        r.consumed += 2;
        ++pairs;
        // A run past the end of out is cut and its excess dropped: with 3900 of 4000 filled, a
        // count of 255 writes 100.
        if (count > outSize - r.filled) count = outSize - r.filled;
        std::memset(out + r.filled, value, count);
        r.filled += count;
    }
    return r;
}

}  // namespace kesto
