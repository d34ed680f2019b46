#include "files/points_format.h"

namespace kesto {

std::array<uint8_t, pointsFileBytes> encodePoints(const PointsTable& table) {
    std::array<uint8_t, pointsFileBytes> out{};
    for (int i = 0; i < pointCount; ++i) {
        const GraphPoint& p = table.points[i];
        for (int k = 0; k < 2; ++k) {
            uint16_t v = uint16_t(k == 0 ? p.x : p.y);
            out[4 * i + 2 * k] = uint8_t(v);
            out[4 * i + 2 * k + 1] = uint8_t(v >> 8);
        }
    }
    for (size_t i = 0; i < unusedPointBytes; ++i) out[pointCount * 4 + i] = table.unused[i];
    return out;
}

size_t decodePoints(const uint8_t* bytes, size_t n, PointsTable& table) {
    // Byte by byte over the record's image, so that a file ending inside a value changes
    // only the low byte, as a transfer over the record would.
    std::array<uint8_t, pointsFileBytes> image = encodePoints(table);
    size_t taken = n < pointsFileBytes ? n : pointsFileBytes;
    for (size_t i = 0; i < taken; ++i) image[i] = bytes[i];
    for (int i = 0; i < pointCount; ++i) {
        table.points[i].x = int16_t(image[4 * i] | (image[4 * i + 1] << 8));
        table.points[i].y = int16_t(image[4 * i + 2] | (image[4 * i + 3] << 8));
    }
    for (size_t i = 0; i < unusedPointBytes; ++i) table.unused[i] = image[pointCount * 4 + i];
    return taken;
}

}  // namespace kesto
