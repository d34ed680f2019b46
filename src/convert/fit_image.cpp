/*
 * Turns grey images into one-bit ones by spreading source pixels over a grid of target cells.
 * startFit or startShrink comes first: it fixes the grid, the cells for each source column and
 * row, and the storage. addGreyRun then brings in the levels, and finishFit averages each cell and
 * reduces it to a bit, leaving the ImageFit unchanged. fitImage and shrinkImage run the whole
 * sequence on an image held in memory.
 */
#include "convert/fit_image.h"

#include <algorithm>
#include <cmath>

namespace kesto {

namespace {

// Target cell i of n covers the source range [first, last) of a source of length m; per
// source index the cells it goes into, and per cell how many source pixels it covers.
void spans(int m, int n, double perCell, std::vector<int>& sourceFirst, std::vector<int>& sourceLast,
           std::vector<uint32_t>& count) {
    // Starting from the empty range [n, 0) lets the min and max below widen it. Enlarging 2
    // columns to 4 cells gives source 0 the cells [0, 2) and source 1 the cells [2, 4).
    sourceFirst.assign(size_t(m), n);
    sourceLast.assign(size_t(m), 0);
    count.assign(size_t(n), 0);
    for (int i = 0; i < n; ++i) {
        // The tiny addend keeps a product that falls just short of a whole number from being
        // floored one too low. Five pixels in two cells split as [0, 2) and [2, 5).
        int a = int(std::floor(i * perCell + 1e-9)), b = int(std::floor((i + 1) * perCell + 1e-9));
        a = std::clamp(a, 0, m - 1);
        // A cell covers at least one pixel, even when enlarging, so finishFit never divides by a
        // zero count.
        b = std::clamp(b, a + 1, m);
        count[size_t(i)] = uint32_t(b - a);
        for (int s = a; s < b; ++s) {
            sourceFirst[size_t(s)] = std::min(sourceFirst[size_t(s)], i);
            sourceLast[size_t(s)] = std::max(sourceLast[size_t(s)], i + 1);
        }
    }
}

// One source pixel a cell, each source column to its own cell, each kept source row too.
void identity(int m, int step, std::vector<int>& first, std::vector<int>& last, std::vector<uint32_t>& count) {
    first.assign(size_t(m), 0);
    last.assign(size_t(m), 0);
    // With step 2, odd rows keep the empty range [0, 0), and addGreyRun puts them nowhere.
    for (int s = 0; s < m; ++s)
        if (s % step == 0) first[size_t(s)] = s / step, last[size_t(s)] = s / step + 1;
    count.assign(size_t((m + step - 1) / step), 1);
}

// Needs colCount and rowCount filled in. When all counts are 1, a byte a cell is enough and no
// averaging is needed; this also holds for enlarged images, where several cells share one source
// pixel.
void allocate(ImageFit& f) {
    auto ones = [](const std::vector<uint32_t>& c) {
        return std::all_of(c.begin(), c.end(), [](uint32_t n) { return n == 1; });
    };
    f.onePixelCells = ones(f.colCount) && ones(f.rowCount);
    const size_t cells = size_t(f.regionWidth) * size_t(f.regionHeight);
    if (f.onePixelCells) f.level.assign(cells, 0);
    else f.sum.assign(cells, 0);
}

// The scaled fit of a sw x sh source into a w x h region with these source pixels a cell.
ImageFit scaledFit(int sw, int sh, int width, int height, int w, int h) {
    ImageFit f;
    f.width = width, f.height = height, f.regionWidth = w, f.regionHeight = h;
    f.sourceWidth = sw, f.sourceHeight = sh;
    spans(sw, w, double(sw) / w, f.colFirst, f.colLast, f.colCount);
    spans(sh, h, double(sh) / h, f.rowFirst, f.rowLast, f.rowCount);
    allocate(f);
    return f;
}

}  // namespace

ImageFit startFit(int sw, int sh, int tw, int th) {
    // An empty source leaves the region and the source size at zero, so addGreyRun ignores its
    // input and finishFit sets no pixel.
    if (sw <= 0 || sh <= 0) {
        ImageFit f;
        f.width = tw, f.height = th;
        return f;
    }
    if (sw == tw && (sh == th || sh == 2 * th)) {
        ImageFit f;
        f.width = f.regionWidth = tw, f.height = f.regionHeight = th;
        f.sourceWidth = sw, f.sourceHeight = sh;
        identity(sw, 1, f.colFirst, f.colLast, f.colCount);
        identity(sh, sh / th, f.rowFirst, f.rowLast, f.rowCount);  // doubled rows: the first of each pair
        allocate(f);
        return f;
    }
    // Target columns per source pixel; a target row is two source pixels tall.
    const double s = std::min(double(tw) / sw, 2.0 * th / sh);
    // A 1000x1000 source for a 640x200 screen gets s = min(0.64, 0.4) = 0.4 and so 400x200 cells,
    // which look square. The lower bound of 1 keeps a very thin source from vanishing.
    const int w = std::clamp(int(std::lround(sw * s)), 1, tw);
    const int h = std::clamp(int(std::lround(sh * s / 2)), 1, th);
    return scaledFit(sw, sh, tw, th, w, h);
}

// Both sides use one scale, without the halving of rows in startFit, and the region fills the
// whole target: 3000x1500 with maxSide 1000 becomes 1000x500.
ImageFit startShrink(int sw, int sh, int maxSide) {
    if (sw <= maxSide && sh <= maxSide) return startFit(sw, sh, sw, sh);
    const double s = std::min(double(maxSide) / sw, double(maxSide) / sh);
    const int w = std::clamp(int(std::lround(sw * s)), 1, maxSide);
    const int h = std::clamp(int(std::lround(sh * s)), 1, maxSide);
    return scaledFit(sw, sh, w, h, w, h);
}

// Each source pixel must come exactly once, because sums add up while the counts are fixed
// beforehand. A row outside the source is ignored; the first x outside it ends the run, whichever
// way dx points.
void addGreyRun(ImageFit& f, int y, int x0, int dx, const uint8_t* grey, int n) {
    if (y < 0 || y >= f.sourceHeight) return;
    const int r0 = f.rowFirst[size_t(y)], r1 = f.rowLast[size_t(y)];
    for (int i = 0; i < n; ++i) {
        const int x = x0 + i * dx;
        if (x < 0 || x >= f.sourceWidth) break;
        const int c0 = f.colFirst[size_t(x)], c1 = f.colLast[size_t(x)];
        for (int r = r0; r < r1; ++r) {
            const size_t at = size_t(r) * size_t(f.regionWidth);
            for (int c = c0; c < c1; ++c) {
                if (f.onePixelCells) f.level[at + size_t(c)] = grey[i];
                else f.sum[at + size_t(c)] += grey[i];
            }
        }
    }
}

OneBitImage finishFit(const ImageFit& f, const OneBitReduction& reduction) {
    OneBitImage out(f.width, f.height);
    const int w = f.regionWidth;
    std::vector<int> level(static_cast<size_t>(w));
    // Floyd-Steinberg: each pixel's error goes 7/16 right, 3/16, 5/16, 1/16 to the row below.
    std::vector<int> here(size_t(w) + 2, 0), below(size_t(w) + 2, 0);
    for (int y = 0; y < f.regionHeight; ++y) {
        const size_t at = size_t(y) * size_t(w);
        for (int x = 0; x < w; ++x) {
            if (f.onePixelCells) {
                level[size_t(x)] = f.level[at + size_t(x)];
            } else {
                const uint64_t count = uint64_t(f.rowCount[size_t(y)]) * f.colCount[size_t(x)];
                // Adding half the count rounds to the nearest level: 0 and 255 average to (255 +
                // 1) / 2 = 128, which meets the default threshold, where plain division would give
                // 127.
                level[size_t(x)] = int((f.sum[at + size_t(x)] + count / 2) / count);
            }
        }
        if (!reduction.dither) {
            for (int x = 0; x < w; ++x) out.at(x, y) = level[size_t(x)] >= reduction.threshold;
            continue;
        }
        // After the swap this buffer holds the errors already spent on the row before, so it must
        // be cleared.
        std::fill(below.begin(), below.end(), 0);
        for (int x = 0; x < w; ++x) {
            // Errors are held in sixteenths at index x + 1; the spare slot at either end catches
            // what the edge pixels push outside. A first level of 100 stays unset and passes on
            // 700, so a neighbour of 100 becomes 100 + 43 = 143 and is set.
            const int v = level[size_t(x)] + here[size_t(x) + 1] / 16;
            const bool set = v >= 128;
            out.at(x, y) = set;
            const int e = v - (set ? 255 : 0);
            here[size_t(x) + 2] += 7 * e;
            below[size_t(x)] += 3 * e;
            below[size_t(x) + 1] += 5 * e;
            below[size_t(x) + 2] += e;
        }
        std::swap(here, below);
    }
    return out;
}

GreyImage greyOf(const OneBitImage& image) {
    GreyImage g{image.width, image.height, std::vector<uint8_t>(image.pixels.size())};
    for (size_t i = 0; i < g.grey.size(); ++i) g.grey[i] = image.pixels[i] ? 255 : 0;
    return g;
}

OneBitImage fitImage(const GreyImage& source, int tw, int th, const OneBitReduction& reduction) {
    ImageFit f = startFit(source.width, source.height, tw, th);
    for (int y = 0; y < f.sourceHeight; ++y)
        addGreyRun(f, y, 0, 1, &source.grey[size_t(y) * size_t(source.width)], source.width);
    return finishFit(f, reduction);
}

OneBitImage shrinkImage(const OneBitImage& image, int maxSide, const OneBitReduction& reduction) {
    // An image that fits is returned as it is, whatever the reduction asks for.
    if (image.width <= maxSide && image.height <= maxSide) return image;
    ImageFit f = startShrink(image.width, image.height, maxSide);
    std::vector<uint8_t> row(size_t(image.width));
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) row[size_t(x)] = image.at(x, y) ? 255 : 0;
        addGreyRun(f, y, 0, 1, row.data(), image.width);
    }
    return finishFit(f, reduction);
}

}  // namespace kesto
