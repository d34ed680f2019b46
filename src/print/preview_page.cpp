#include "print/preview_page.h"

#include <algorithm>

#include "print/page_limits.h"

namespace kesto {

bool PreviewPage::cover(int64_t row, int64_t rows, int64_t xEnd) {
    if (failed()) return false;
    if (row < 0) row = 0;
    if (rows < 1) rows = 1;
    const int64_t top = rows_.empty() ? row : std::min(top_, row);
    const int64_t bottom = std::max(rows_.empty() ? row + rows : top_ + int64_t(rows_.size()),
                                    row + rows);
    const int64_t width = std::max(width_, xEnd);
    if (!pageSizeAllowed(width, bottom - top)) {
        error = "the page is " + pageTooLarge(width, bottom - top);
        return false;
    }
    if (rows_.empty()) top_ = top;
    if (top < top_) {
        rows_.insert(rows_.begin(), size_t(top_ - top), {});
        top_ = top;
    }
    rows_.resize(size_t(bottom - top_));
    width_ = width;
    return true;
}

OneBitImage PreviewPage::image() const {
    OneBitImage image(int(width_), int(rows_.size()));
    for (size_t y = 0; y < rows_.size(); ++y)
        std::copy(rows_[y].begin(), rows_[y].end(), image.pixels.begin() + long(y * size_t(width_)));
    return image;
}

}  // namespace kesto
