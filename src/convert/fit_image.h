// A grey image brought onto a one-bit screen or drawing: taken pixel for pixel when it
// has the target's size (or that size with every row doubled), otherwise scaled to fit with
// its look kept (a screen pixel is twice as tall as wide) and placed at the top left; then
// reduced to one bit, bright pixels set.
#pragma once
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

}  // namespace kesto
