#include "files/points_format.h"

#include "platform/le_words.h"

namespace kesto {

std::array<uint8_t, pointsFileBytes> encodePoints(const PointsTable& table) {
    std::array<uint8_t, pointsFileBytes> out{};
    for (int i = 0; i < pointCount; ++i) {
        putWord(&out[4 * i], uint16_t(table.points[i].x));
        putWord(&out[4 * i + 2], uint16_t(table.points[i].y));
    }
    for (size_t i = 0; i < unusedPointBytes; ++i) out[pointCount * 4 + i] = table.unused[i];
    return out;
}

size_t decodePoints(const uint8_t* bytes, size_t n, PointsTable& table) {
    // Whole points only: a file that ends inside a point leaves that point as it was, and
    // every point after it, instead of giving it an X from the file and a Y from before.
    std::array<uint8_t, pointsFileBytes> image = encodePoints(table);
    size_t had = n < pointsFileBytes ? n : pointsFileBytes;
    const size_t pointBytes = pointCount * 4;
    size_t taken = had < pointBytes ? had - had % 4 : had;
    for (size_t i = 0; i < taken; ++i) image[i] = bytes[i];
    for (int i = 0; i < pointCount; ++i) {
        table.points[i].x = int16_t(wordAt(&image[4 * i]));
        table.points[i].y = int16_t(wordAt(&image[4 * i + 2]));
    }
    for (size_t i = 0; i < unusedPointBytes; ++i) table.unused[i] = image[pointCount * 4 + i];
    return had;
}

}  // namespace kesto
