#include "screen/drawing_geometry.h"

#include <gtest/gtest.h>

namespace kesto {
namespace {

// Window w's origin is the corner of tile w; every pixel of the 2x2 tiles it shows maps
// back to one of its four slots, and its corners to the right ones.
TEST(DrawingGeometry, WindowOriginAndTileAtAgreeForEveryWindow) {
    for (int w = 1; w <= tileCount; ++w) {
        const DrawingPoint o = tileOrigin(w);
        EXPECT_EQ(o.x, (w - 1) % 4 * 320) << w;
        EXPECT_EQ(o.y, (w - 1) / 4 * 100) << w;
        EXPECT_EQ(tileAt(o.x, o.y), w) << w;
        EXPECT_EQ(tileAt(o.x + tileWidth - 1, o.y + tileHeight - 1), w) << w;
        if (w % 4 == 0 || w > 24) continue;  // no window starts in the last column or row
        EXPECT_EQ(tileAt(o.x + tileWidth, o.y), windowSlot(w, 1)) << w;
        EXPECT_EQ(tileAt(o.x, o.y + tileHeight), windowSlot(w, 2)) << w;
        EXPECT_EQ(tileAt(o.x + 639, o.y + 199), windowSlot(w, 3)) << w;
    }
}

TEST(DrawingGeometry, TheDrawingIsTwentyEightTilesOf320By100) {
    EXPECT_EQ(drawingWidth, 1280);
    EXPECT_EQ(drawingHeight, 700);
    EXPECT_EQ(tileAt(1279, 699), 28);
    EXPECT_EQ(tileDataBytes, 4000u);
}

}  // namespace
}  // namespace kesto
