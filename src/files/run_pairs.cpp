/*
 * Packs bytes into count and value pairs and unpacks them within the limits of both buffers.
 */
#include "files/run_pairs.h"

#include <cstring>

namespace kesto {

void appendRunPairs(std::vector<uint8_t>& out, const uint8_t* data, size_t n) {
    size_t i = 0;
    while (i < n) {
        uint8_t value = data[i];
        // A count must fit one byte, so 300 equal bytes become a pair of 255 and a pair of 45.
        size_t limit = n - i < 255 ? n - i : 255;
        size_t count = 1;
        while (count < limit && data[i + count] == value) ++count;
        out.push_back(uint8_t(count));
        out.push_back(value);
        i += count;
    }
}

RunPairsRead decodeRunPairs(const uint8_t* in, size_t inSize, uint8_t* out, size_t outSize) {
    RunPairsRead r;
    size_t pairs = 0;
    // consumed never passes inSize, so the unsigned subtraction cannot wrap.
    while (r.filled < outSize && pairs++ < outSize && inSize - r.consumed >= 2) {
        size_t count = in[r.consumed];
        uint8_t value = in[r.consumed + 1];
        r.consumed += 2;
        if (count > outSize - r.filled) count = outSize - r.filled;
        std::memset(out + r.filled, value, count);
        r.filled += count;
    }
    return r;
}

}  // namespace kesto
