/*
 * Places a fixed-size picture in a window and maps pixels between the two sizes, in integer
 * arithmetic that keeps no state.
 */
#include "platform/window_scale.h"

#include <algorithm>

namespace kesto {

namespace {
constexpr long pictureWidth = 640, pictureHeight = 400;
}

int openingScale(int usableWidth, int usableHeight) {
    return std::max(1, int(std::min(usableWidth / pictureWidth, usableHeight / pictureHeight)));
}

PictureRect pictureRect(int windowWidth, int windowHeight) {
    const long w = std::max(windowWidth, 1), h = std::max(windowHeight, 1);
    // The largest picture with the aspect kept: as wide as the window, or as tall.
    long fitWidth, fitHeight;
    if (w * pictureHeight <= h * pictureWidth) {
        fitWidth = w;
        fitHeight = std::max(1L, w * pictureHeight / pictureWidth);
    } else {
        fitHeight = h;
        fitWidth = std::max(1L, h * pictureWidth / pictureHeight);
    }
    long width = fitWidth, height = fitHeight;
    const long n = std::min(w / pictureWidth, h / pictureHeight);
    // A 1300x850 window fits 1300x812 and takes the multiple 2, 1280x800; a 1000x700 window fits
    // 1000x625, of which 640x400 covers only 41 %, so it is scaled.
    if (n >= 1 && 5 * (n * pictureWidth) * (n * pictureHeight) >= 4 * fitWidth * fitHeight) {
        width = n * pictureWidth;
        height = n * pictureHeight;
    }
    return {int((w - width) / 2), int((h - height) / 2), int(width), int(height)};
}

int sourcePixel(int output, int sourceSize, int placeSize) {
    return int(long(output) * sourceSize / placeSize);
}

int firstOutputPixel(int source, int sourceSize, int placeSize) {
    // Rounds up, to the first output pixel whose sourcePixel is at least source: with 640 across
    // 1000, source pixel 1 starts at 2.
    return int((long(source) * placeSize + sourceSize - 1) / sourceSize);
}

}  // namespace kesto
