#include "convert/fit_image.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kesto {

namespace {

// The source range [first, last) that target cell i of n covers, for a source of length m.
void spans(int m, int n, double perCell, std::vector<int>& first, std::vector<int>& last) {
    first.resize(n);
    last.resize(n);
    for (int i = 0; i < n; ++i) {
        int a = int(std::floor(i * perCell + 1e-9)), b = int(std::floor((i + 1) * perCell + 1e-9));
        a = std::clamp(a, 0, m - 1);
        b = std::clamp(b, a + 1, m);
        first[i] = a;
        last[i] = b;
    }
}

// The scaled grey levels of the region the image takes, by the mean of each cell's pixels.
std::vector<int> scaled(const GreyImage& g, int w, int h, double colsPerCell, double rowsPerCell) {
    std::vector<int> x0, x1, y0, y1;
    spans(g.width, w, colsPerCell, x0, x1);
    spans(g.height, h, rowsPerCell, y0, y1);
    std::vector<int> out(size_t(w) * size_t(h));
    std::vector<unsigned> column(g.width);
    for (int y = 0; y < h; ++y) {
        std::fill(column.begin(), column.end(), 0u);
        for (int sy = y0[y]; sy < y1[y]; ++sy) {
            const uint8_t* row = &g.grey[size_t(sy) * size_t(g.width)];
            for (int sx = 0; sx < g.width; ++sx) column[sx] += row[sx];
        }
        const unsigned rows = unsigned(y1[y] - y0[y]);
        for (int x = 0; x < w; ++x) {
            unsigned sum = 0;
            for (int sx = x0[x]; sx < x1[x]; ++sx) sum += column[sx];
            const unsigned count = rows * unsigned(x1[x] - x0[x]);
            out[size_t(y) * size_t(w) + size_t(x)] = int((sum + count / 2) / count);
        }
    }
    return out;
}

// Levels of a w x h region to one bit into out's top left: bright pixels set.
void reduceToOneBit(const std::vector<int>& level, int w, int h, const OneBitReduction& reduction,
                    OneBitImage& out) {
    if (!reduction.dither) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                out.at(x, y) = level[size_t(y) * size_t(w) + size_t(x)] >= reduction.threshold;
        return;
    }
    // Floyd-Steinberg: each pixel's error goes 7/16 right, 3/16, 5/16, 1/16 to the row below.
    std::vector<int> here(w + 2, 0), below(w + 2, 0);
    for (int y = 0; y < h; ++y) {
        std::fill(below.begin(), below.end(), 0);
        for (int x = 0; x < w; ++x) {
            const int v = level[size_t(y) * size_t(w) + size_t(x)] + here[x + 1] / 16;
            const bool set = v >= 128;
            out.at(x, y) = set;
            const int e = v - (set ? 255 : 0);
            here[x + 2] += 7 * e;
            below[x] += 3 * e;
            below[x + 1] += 5 * e;
            below[x + 2] += e;
        }
        std::swap(here, below);
    }
}

}  // namespace

GreyImage greyOf(const OneBitImage& image) {
    GreyImage g{image.width, image.height, std::vector<uint8_t>(image.pixels.size())};
    for (size_t i = 0; i < g.grey.size(); ++i) g.grey[i] = image.pixels[i] ? 255 : 0;
    return g;
}

OneBitImage fitImage(const GreyImage& source, int tw, int th, const OneBitReduction& reduction) {
    OneBitImage out(tw, th);
    if (source.width <= 0 || source.height <= 0) return out;
    int w, h;
    std::vector<int> level;
    if (source.width == tw && (source.height == th || source.height == 2 * th)) {
        const int rowStep = source.height / th;  // doubled rows: the first of each pair
        w = tw;
        h = th;
        level.resize(size_t(w) * size_t(h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                level[size_t(y) * size_t(w) + size_t(x)] =
                    source.grey[size_t(y) * size_t(rowStep) * size_t(source.width) + size_t(x)];
    } else {
        // Target columns per source pixel; a target row is two source pixels tall.
        const double s = std::min(double(tw) / source.width, 2.0 * th / source.height);
        w = std::clamp(int(std::lround(source.width * s)), 1, tw);
        h = std::clamp(int(std::lround(source.height * s / 2)), 1, th);
        level = scaled(source, w, h, double(source.width) / w, double(source.height) / h);
    }
    reduceToOneBit(level, w, h, reduction, out);
    return out;
}

OneBitImage shrinkImage(const OneBitImage& image, int maxSide, const OneBitReduction& reduction) {
    if (image.width <= maxSide && image.height <= maxSide) return image;
    const double s = std::min(double(maxSide) / image.width, double(maxSide) / image.height);
    const int w = std::clamp(int(std::lround(image.width * s)), 1, maxSide);
    const int h = std::clamp(int(std::lround(image.height * s)), 1, maxSide);
    const GreyImage grey = greyOf(image);
    const std::vector<int> level =
        scaled(grey, w, h, double(image.width) / w, double(image.height) / h);
    OneBitImage out(w, h);
    reduceToOneBit(level, w, h, reduction, out);
    return out;
}

}  // namespace kesto
