// What the user should see after each transform, worked out on a plain grid of pixels
// from the picture that was grabbed, apart from any block layout.
#pragma once
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace kesto::test {

struct PixelGrid {
    int width = 0, height = 0;
    std::vector<bool> pixels;  // row after row

    PixelGrid(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h), false) {}
    bool at(int row, int column) const { return pixels[size_t(row) * size_t(width) + size_t(column)]; }
    void set(int row, int column, bool v) { pixels[size_t(row) * size_t(width) + size_t(column)] = v; }
    bool operator==(const PixelGrid&) const = default;
    // Shown by a failing check as rows of # and .
    friend void PrintTo(const PixelGrid& g, std::ostream* os) {
        *os << g.width << " x " << g.height;
        for (int r = 0; r < g.height; ++r) {
            *os << "\n";
            for (int c = 0; c < g.width; ++c) *os << (g.at(r, c) ? '#' : '.');
        }
    }
};

// A quarter turn clockwise: the top row becomes the right column.
inline PixelGrid turned(const PixelGrid& g) {
    PixelGrid out(g.height, g.width);
    for (int r = 0; r < g.height; ++r)
        for (int c = 0; c < g.width; ++c) out.set(c, g.height - 1 - r, g.at(r, c));
    return out;
}

inline PixelGrid mirrored(const PixelGrid& g) {
    PixelGrid out(g.width, g.height);
    for (int r = 0; r < g.height; ++r)
        for (int c = 0; c < g.width; ++c) out.set(r, g.width - 1 - c, g.at(r, c));
    return out;
}

inline PixelGrid doubledWidth(const PixelGrid& g) {
    PixelGrid out(2 * g.width, g.height);
    for (int r = 0; r < g.height; ++r)
        for (int c = 0; c < g.width; ++c) out.set(r, 2 * c, g.at(r, c)), out.set(r, 2 * c + 1, g.at(r, c));
    return out;
}

// Counted from the object's left edge, each eight pixels P0..P7 give four: P0, P1 or P2,
// P3 or P4, P5 or P6; P7 is dropped. The new row is as wide as the pixels that land.
inline PixelGrid halvedWidth(const PixelGrid& g) {
    auto target = [](int c) { return 4 * (c / 8) + (c % 8 + 1) / 2; };
    int width = 0;
    for (int c = 0; c < g.width; ++c)
        if (c % 8 != 7) width = std::max(width, target(c) + 1);
    PixelGrid out(width, g.height);
    for (int r = 0; r < g.height; ++r)
        for (int c = 0; c < g.width; ++c)
            if (c % 8 != 7 && g.at(r, c)) out.set(r, target(c), true);
    return out;
}

inline PixelGrid doubledHeight(const PixelGrid& g) {
    PixelGrid out(g.width, 2 * g.height);
    for (int r = 0; r < 2 * g.height; ++r)
        for (int c = 0; c < g.width; ++c) out.set(r, c, g.at(r / 2, c));
    return out;
}

// Rows OR-ed in pairs from the top; an odd last row stays on its own.
inline PixelGrid halvedHeight(const PixelGrid& g) {
    PixelGrid out(g.width, (g.height + 1) / 2);
    for (int r = 0; r < g.height; ++r)
        for (int c = 0; c < g.width; ++c)
            if (g.at(r, c)) out.set(r / 2, c, true);
    return out;
}

// The Object menu's letters: R everse, r O tate, E xpand, C ontract, L arge, S mall.
inline PixelGrid afterLetters(PixelGrid g, const std::string& letters) {
    for (char l : letters) switch (l) {
            case 'R': g = mirrored(g); break;
            case 'O': g = turned(g); break;
            case 'E': g = doubledWidth(g); break;
            case 'C': g = halvedWidth(g); break;
            case 'L': g = doubledHeight(g); break;
            case 'S': g = halvedHeight(g); break;
        }
    return g;
}

}  // namespace kesto::test
