// Any byte string read as run pairs (into a sequence sized by its first byte) takes whole
// pairs only, at most one per byte of the sequence, stays inside the sequence, and
// re-encodes into pairs that give it back.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "files/run_pairs.h"

using namespace kesto;

static void check(bool ok) {
    if (!ok) std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    size_t outSize = size_t(data[0]) * 16;
    std::vector<uint8_t> out(outSize, 0xEE);
    RunPairsRead r = decodeRunPairs(data + 1, size - 1, out.data(), out.size());
    check(r.consumed % 2 == 0 && r.consumed <= size - 1);
    check(r.filled <= outSize);
    // It stops when the sequence is full, the input is used up, or one pair per byte
    // of the sequence has been read.
    check(r.consumed <= 2 * outSize);
    check(r.filled == outSize || size - 1 - r.consumed < 2 || r.consumed == 2 * outSize);
    for (size_t i = r.filled; i < outSize; ++i) check(out[i] == 0xEE);

    std::vector<uint8_t> pairs;
    appendRunPairs(pairs, out.data(), r.filled);
    for (size_t i = 0; i < pairs.size(); i += 2) check(pairs[i] >= 1);
    std::vector<uint8_t> back(r.filled, 0);
    RunPairsRead again = decodeRunPairs(pairs.data(), pairs.size(), back.data(), back.size());
    check(again.consumed == pairs.size() && again.filled == r.filled);
    check(r.filled == 0 || std::memcmp(back.data(), out.data(), r.filled) == 0);
    return 0;
}
