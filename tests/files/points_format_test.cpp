#include "files/points_format.h"

#include <gtest/gtest.h>

#include <vector>

namespace kesto {
namespace {

using Bytes = std::vector<uint8_t>;

TEST(PointsFormat, PointsAreSignedLittleEndianXThenYAndTheRestAsHeld) {
    PointsTable table;
    table.points[0] = {-2, 300};
    table.points[1] = {32767, -32768};
    table.points[19] = {1, -1};
    for (size_t i = 0; i < unusedPointBytes; ++i) table.unused[i] = uint8_t(0xC0 + i);
    auto file = encodePoints(table);
    ASSERT_EQ(file.size(), 128u);
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 8), (Bytes{0xFE, 0xFF, 0x2C, 0x01, 0xFF, 0x7F, 0x00, 0x80}));
    EXPECT_EQ(Bytes(file.begin() + 76, file.begin() + 80), (Bytes{0x01, 0x00, 0xFF, 0xFF}));
    EXPECT_EQ(file[80], 0xC0);
    EXPECT_EQ(file[127], 0xC0 + 47);
    for (size_t i = 8; i < 76; ++i) EXPECT_EQ(file[i], 0) << i;

    PointsTable back;
    EXPECT_EQ(decodePoints(file.data(), file.size(), back), 128u);
    EXPECT_EQ(encodePoints(back), file);
}

// A file shorter than the record replaces the whole points it has and no part of a point
// it ends inside; the unused bytes it has are taken too. A longer one gives only its
// first 128 bytes.
TEST(PointsFormat, ShortFilesGiveWholePointsOnlyLongOnesTheirFirst128Bytes) {
    struct Case {
        const char* name;
        size_t length;
        size_t looked, replaced;  // bytes of the file looked at; of the table replaced
    } cases[] = {{"empty", 0, 0, 0},
                 {"the low byte of X1", 1, 1, 0},
                 {"X1 without Y1", 2, 2, 0},
                 {"points 1 and 2, X3", 10, 10, 8},
                 {"all but the last byte of point 20", 79, 79, 76},
                 {"the points only", 80, 80, 80},
                 {"all but the last", 127, 127, 127},
                 {"exact", 128, 128, 128},
                 {"longer", 300, 128, 128}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes file(c.length);
        for (size_t i = 0; i < file.size(); ++i) file[i] = uint8_t(0x30 + i);
        PointsTable table;
        for (auto& p : table.points) p = {0x5A5A, 0x5A5A};
        for (auto& b : table.unused) b = 0x5A;
        EXPECT_EQ(decodePoints(file.data(), file.size(), table), c.looked);
        auto image = encodePoints(table);
        for (size_t i = 0; i < 128; ++i)
            EXPECT_EQ(image[i], i < c.replaced ? uint8_t(0x30 + i) : 0x5A) << "byte " << i;
    }
}

}  // namespace
}  // namespace kesto
