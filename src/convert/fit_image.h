// A grey image brought onto a one-bit screen or drawing: taken pixel for pixel when it
// has the target's size (or that size with every row doubled), otherwise scaled to fit with
// its look kept (a screen pixel is twice as tall as wide) and placed at the top left; then
// reduced to one bit, bright pixels set.
#pragma once
#include <cstdint>
#include <vector>

#include "screen/images.h"

namespace kesto {

struct OneBitReduction {
    int threshold = 128;  // luminance from which a pixel is set
    bool dither = false;  // Floyd-Steinberg instead of the threshold
};

OneBitImage fitImage(const GreyImage& source, int targetWidth, int targetHeight,
                     const OneBitReduction& reduction);

// An image larger than maxSide x maxSide made smaller to fit, keeping its proportions:
// each new pixel the mean of the pixels it covers, reduced to one bit again.
OneBitImage shrinkImage(const OneBitImage& image, int maxSide, const OneBitReduction& reduction);

// The grey image of a one-bit one (set pixels white).
GreyImage greyOf(const OneBitImage& image);

// The same fits made a pixel at a time, in any order, so that an image too large to hold
// is read row by row into them: the memory is the target's, whatever the source's size.
struct ImageFit {
    int width = 0, height = 0;              // the target image
    int regionWidth = 0, regionHeight = 0;  // the cells the source covers, at the top left
    int sourceWidth = 0, sourceHeight = 0;
    // Per source column and row, the cells [first, last) it goes into (none for the rows a
    // doubled-row image leaves out); per cell column and row, the source pixels it covers.
    std::vector<int> colFirst, colLast, rowFirst, rowLast;
    std::vector<uint32_t> colCount, rowCount;
    bool onePixelCells = false;  // every cell one source pixel: its level kept as it is
    std::vector<uint8_t> level;  // then
    std::vector<uint64_t> sum;   // else the sum of the levels of each cell's pixels
};
// Placed as fitImage places the source in a targetWidth x targetHeight image.
ImageFit startFit(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight);
// Made smaller as shrinkImage makes it (of its own size when it fits already).
ImageFit startShrink(int sourceWidth, int sourceHeight, int maxSide);
// The grey levels of n source pixels of row y, at x0, x0 + dx, ...
void addGreyRun(ImageFit& fit, int y, int x0, int dx, const uint8_t* grey, int n);
OneBitImage finishFit(const ImageFit& fit, const OneBitReduction& reduction);

}  // namespace kesto
