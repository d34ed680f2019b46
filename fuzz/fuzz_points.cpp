// Any file read as graph points replaces at most the record's 128 bytes, from the start,
// whole points only (a file that ends inside a point leaves it and those after it), keeps
// the rest as it was, and is written back as it was read.
#include <cstdlib>
#include <cstring>

#include "files/points_format.h"

using namespace kesto;

static void check(bool ok) {
    if (!ok) std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PointsTable table;
    for (int i = 0; i < pointCount; ++i) table.points[i] = {int16_t(-i - 1), int16_t(0x4000 + i)};
    for (size_t i = 0; i < unusedPointBytes; ++i) table.unused[i] = uint8_t(0xE0 ^ i);
    auto before = encodePoints(table);
    size_t looked = decodePoints(data, size, table);
    check(looked == (size < pointsFileBytes ? size : pointsFileBytes));
    const size_t pointBytes = pointCount * 4;
    size_t taken = looked < pointBytes ? looked / 4 * 4 : looked;
    auto after = encodePoints(table);
    for (size_t i = 0; i < pointsFileBytes; ++i) check(after[i] == (i < taken ? data[i] : before[i]));
    // Written and read again, the record does not change.
    PointsTable again;
    check(decodePoints(after.data(), after.size(), again) == pointsFileBytes);
    check(encodePoints(again) == after);
    return 0;
}
