// The graph points: a 128-byte record that is also the layout of a points file (.PTS).
// Bytes 0..79 are points 1 to 20, each an X then a Y value, signed 16-bit little-endian;
// bytes 80..127 are not used and go back to the file as they were loaded.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace kesto {

constexpr int pointCount = 20;
constexpr size_t pointsFileBytes = 128;
constexpr size_t unusedPointBytes = pointsFileBytes - pointCount * 4;  // 48

struct GraphPoint {
    int16_t x = 0, y = 0;
};

struct PointsTable {
    GraphPoint points[pointCount];  // point i is points[i - 1]
    uint8_t unused[unusedPointBytes] = {};
};

// Lives for the whole run; changed by the points editor and by loading a points file.
inline PointsTable pointsTable;

std::array<uint8_t, pointsFileBytes> encodePoints(const PointsTable& table);

// Reads the file's first 128 bytes over the table; a shorter file replaces only the whole
// points it has (and the unused bytes it has), the rest of the table stays. Returns the
// number of the file's bytes looked at, at most 128.
size_t decodePoints(const uint8_t* bytes, size_t n, PointsTable& table);

}  // namespace kesto
