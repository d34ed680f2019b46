/*
 * Holds the dots of a print preview page while it grows, and the grid of steps it is drawn on.
 * cover() has to succeed before dots go into an area, because dot() finds its row from the top
 * that cover() sets. endPage() stores the page as an image and leaves an empty one; pages() adds
 * the open page to those stored.
 */
#include "print/preview_page.h"

#include <algorithm>
#include <numeric>

#include "print/page_limits.h"

namespace kesto {

void PreviewGrid::notePass(int64_t y, int64_t pinPitch, int64_t columnStep, bool image) {
    if (!anyPass) firstY = y;
    anyPass = true;
    // The first pass gives the pin pitch itself, and later ones can only make it finer: pins 24
    // apart with passes at 0 and 40 give gcd(40, 24) = 8.
    rowGcd = std::gcd(std::gcd(rowGcd, y - firstY), pinPitch);
    int64_t& step = image ? finestStep : textStep;
    step = step ? std::min(step, columnStep) : columnStep;
}

void PreviewGrid::settle(int64_t defaultRow, int64_t defaultColumn) {
    rowPitch = anyPass && rowGcd > 0 ? rowGcd : defaultRow;
    columnPitch = finestStep ? finestStep : textStep ? textStep : defaultColumn;
    measuring = false;
}

bool PreviewPage::cover(int64_t row, int64_t rows, int64_t xEnd) {
    if (failed()) return false;
    if (row < 0) row = 0;
    if (rows < 1) rows = 1;
    const int64_t top = rows_.empty() ? row : std::min(top_, row);
    const int64_t bottom = std::max(rows_.empty() ? row + rows : top_ + int64_t(rows_.size()),
                                    row + rows);
    const int64_t width = std::max(width_, xEnd);
    // Checked before anything changes, so a refused page keeps its rows and width.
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

void PreviewPage::endPage() {
    if (empty()) return;
    done_.push_back(image());
    rows_.clear();
    width_ = 0;
    top_ = 0;
}

std::vector<OneBitImage> PreviewPage::pages() const {
    std::vector<OneBitImage> all = done_;
    if (!empty()) all.push_back(image());
    return all;
}

}  // namespace kesto
