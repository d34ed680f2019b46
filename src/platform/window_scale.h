// Where the picture goes in the window: pure arithmetic, so it is tested without a display.
// The picture is 640x400 (each screen row shown twice).
#pragma once

namespace kesto {

struct PictureRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PictureRect&) const = default;
};

// The whole multiple the window opens at: the largest whose window fits the usable part of
// the display, and at least 1.
int openingScale(int usableWidth, int usableHeight);

// The picture in a window of this size, centred. A whole multiple keeps every pixel the same
// size; it is taken when it covers at least 80 % of the area the largest picture with the
// screen's aspect could cover there. Otherwise the picture is scaled to that largest size.
PictureRect pictureRect(int windowWidth, int windowHeight);

// Nearest-neighbour scaling of sourceSize pixels across placeSize output pixels: output pixel
// o (counted from the picture's edge) shows source pixel o * sourceSize / placeSize, rounded
// down; source pixel s is shown from output pixel firstOutputPixel(s) up to, not including,
// firstOutputPixel(s + 1).
int sourcePixel(int output, int sourceSize, int placeSize);
int firstOutputPixel(int source, int sourceSize, int placeSize);

}  // namespace kesto
