// Any file read as patterns replaces at most the table's 80 bytes, from the start.
#include <cstdlib>
#include <cstring>

#include "files/pattern_format.h"

using namespace kesto;

static void check(bool ok) {
    if (!ok) std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    uint8_t table[patternCount][8];
    std::memset(table, 0xC5, sizeof table);
    size_t taken = decodePatterns(data, size, table);
    check(taken == (size < patternFileBytes ? size : patternFileBytes));
    const uint8_t* flat = &table[0][0];
    for (size_t i = 0; i < patternFileBytes; ++i) check(flat[i] == (i < taken ? data[i] : 0xC5));
    auto file = encodePatterns(table);
    check(std::memcmp(file.data(), table, patternFileBytes) == 0);
    return 0;
}
