// The paper a print preview draws on: dot rows counted from the top of the paper, dot
// columns from the left margin. The page is what the dots and the head's passes cover,
// from the first row the stream prints on down to the last.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "screen/images.h"

namespace kesto {

class PreviewPage {
public:
    // Makes rows [row, row + rows) and columns [0, xEnd) part of the page; false (and the
    // error set) when the page would grow past its limit.
    bool cover(int64_t row, int64_t rows, int64_t xEnd);
    // A dot inside what was covered.
    void dot(int64_t row, int64_t x) {
        std::vector<uint8_t>& r = rows_[size_t(row - top_)];
        if (r.size() <= size_t(x)) r.resize(size_t(x) + 1, 0);
        r[size_t(x)] = 1;
    }
    bool empty() const { return rows_.empty() || width_ == 0; }
    bool failed() const { return !error.empty(); }
    OneBitImage image() const;

    std::string error;

private:
    int64_t top_ = 0;
    int64_t width_ = 0;
    std::vector<std::vector<uint8_t>> rows_;
};

}  // namespace kesto
